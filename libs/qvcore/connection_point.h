#pragma once

#include "qvcore/base_array.h"
#include "qvcore/object.h"

namespace quor {

class ConnectionPoint;

/// The mix-in of an object that fires events.
class ConnectionPointContainer : public Implements<IConnectionPointContainer> {
 public:
  HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override;
  HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

  /// Calls `event` on every sink, in connection order. Their failures and exceptions are swallowed. A sink that
  /// unadvises meanwhile is passed over; one that advises meanwhile is called in its turn.
  template <class IEvents, class... Parameters, class... Arguments>
  void Fire(HRESULT (IEvents::*event)(Parameters...), const Arguments&... arguments) noexcept {
    const auto call = [&](IUnknown* sink) { (static_cast<IEvents*>(sink)->*event)(arguments...); };
    ForEachSink(IidOf<IEvents>(), &call,
                [](const void* context, IUnknown* sink) { (*static_cast<decltype(call)*>(context))(sink); });
  }

 protected:
  ConnectionPointContainer();
  ~ConnectionPointContainer();

  /// Called by the constructor, once for each outgoing interface.
  void AddConnectionPoint(REFIID iid);

 private:
  ConnectionPoint* PointFor(REFIID iid) const;
  void ForEachSink(REFIID iid, const void* context, void (*visit)(const void*, IUnknown*)) noexcept;

  BaseArray<ComPtr<ConnectionPoint>> points_;
};

}  // namespace quor
