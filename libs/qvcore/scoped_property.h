#pragma once

#include <optional>
#include <type_traits>

#include "qvcore/com_ptr.h"
#include "qvcore/property.h"

namespace quor {

/// Gives a property a value, if there is one, and puts the earlier value back at the end of the scope. It does nothing
/// for an object that is null or lacks the interface.
template <class I, class T>
class [[nodiscard]] ScopedProperty {
 public:
  ScopedProperty(IUnknown* object, HRESULT (I::*get)(T*), HRESULT (I::*put)(T),
                 std::type_identity_t<std::optional<T>> value)
      : object_(As<I>(object)), put_(put), earlier_(Get(object_, get)) {
    if (value) Put(*value);
  }
  ScopedProperty(const ScopedProperty&) = delete;
  ScopedProperty& operator=(const ScopedProperty&) = delete;
  ~ScopedProperty() { Put(earlier_); }

 private:
  void Put(T value) {
    if (object_) (object_.Get()->*put_)(value);
  }

  ComPtr<I> object_;
  HRESULT (I::*put_)(T);
  T earlier_;
};

}  // namespace quor
