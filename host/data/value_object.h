#pragma once

#include "qvcore/object.h"

namespace quor::host::data {

/// The body of IClone::IsIdentical.
inline HRESULT AnswerIdentical(IClone* self, IClone* other, VARIANT_BOOL* identical) {
  RETURN_IF_FAILED(Answer(identical, other == self));
  return other == self ? S_OK : S_FALSE;
}

/// IClone for a class that is no more than a `State`, which can be copied and compared, and is constructed from one.
template <class Self, class State>
class ValueObject : public Implements<IClone> {
 public:
  HRESULT Clone(IClone** copy) override try { return Answer(copy, Make<Self>(state_)); }
  CATCH_RETURN()

  HRESULT Assign(IClone* source) override {
    const auto* other = dynamic_cast<ValueObject*>(source);
    return other ? Store(state_, other->state_) : E_INVALIDARG;
  }

  HRESULT IsEqual(IClone* other, VARIANT_BOOL* equal) override {
    const auto* alike = dynamic_cast<ValueObject*>(other);
    return Answer(equal, alike && alike->state_ == state_);
  }

  HRESULT IsIdentical(IClone* other, VARIANT_BOOL* identical) override {
    return AnswerIdentical(this, other, identical);
  }

 protected:
  State state_{};
};

}  // namespace quor::host::data
