#pragma once

#include "qvcore/object.h"

namespace quor::test {

/// An outer object that answers `Parts`, and passes every other request on to an aggregated one.
template <class... Parts>
class Aggregator : public Object<Aggregator<Parts...>, Parts...> {
 public:
  explicit Aggregator(REFCLSID inner) {
    QvCreateInstance(inner, this->Controlling(), kAnyContext, IID_IUnknown, aggregated_.PutVoid());
  }

  /// The inner object's non-delegating unknown; null when it refused to be aggregated.
  IUnknown* Aggregated() const { return aggregated_; }

  HRESULT InternalQueryInterface(REFIID iid, void** out) override {
    if (SUCCEEDED(Unknown::InternalQueryInterface(iid, out))) return S_OK;
    return aggregated_ ? aggregated_->QueryInterface(iid, out) : E_NOINTERFACE;
  }

 private:
  ComPtr<IUnknown> aggregated_;
};

}  // namespace quor::test
