#pragma once

#include "qvcore/object.h"

namespace quor {

/// The mix-in of an event helper. The class implements each method of `IEvents` with Forward.
template <class IEvents>
class ConnectionHelper : public Implements<IConnectionHelper, IEvents> {
 public:
  HRESULT Connect(IUnknown* client, REFIID events, IUnknown* source) override {
    RETURN_IF_NULL(client, source);
    if (client_) return E_UNEXPECTED;
    // The container and the point are let go only when the advise is done.
    const auto container = As<IConnectionPointContainer>(source);
    if (!container) return E_UNEXPECTED;
    ComPtr<IConnectionPoint> point;
    RETURN_IF_FAILED(container->FindConnectionPoint(events, point.Put()));
    if (events != IidOf<IEvents>()) return E_NOINTERFACE;
    answers_events_ = true;
    client_ = As<IEvents>(client).Get();  // its reference goes at once: the client is not held
    if (!client_) return E_NOINTERFACE;
    // The client is in place first: a source may tell a new sink its state while it is being advised.
    if (const HRESULT advised = point->Advise(GetEventInterface(), &cookie_); FAILED(advised)) {
      client_ = nullptr;
      cookie_ = 0;
      return advised;
    }
    source_ = source;
    return S_OK;
  }

  HRESULT Disconnect(IUnknown* source) override {
    RETURN_IF_NULL(source);
    if (!client_ || cookie_ == 0 || !source_) return E_UNEXPECTED;
    if (!SameObject(source, source_)) return E_POINTER;
    ComPtr<IConnectionPoint> point;
    RETURN_IF_FAILED(FindPoint(source, IidOf<IEvents>(), point));
    const ComPtr<IEvents> keep_alive = GetEventInterface();
    RETURN_IF_FAILED(point->Unadvise(cookie_));
    client_ = nullptr;
    source_ = nullptr;
    cookie_ = 0;
    return S_OK;
  }

  /// The source's own answer for IUnknown, and nothing more.
  HRESULT get_Source(IUnknown** source) override {
    RETURN_IF_FAILED(Answer(source, nullptr));
    return source_ ? source_->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(source)) : S_OK;
  }
  HRESULT DetachClient() override { return Store(client_, nullptr); }

  /// The event interface is answered only from the first Connect on.
  IUnknown* FindOwnInterface(REFIID iid) {
    if (iid == IidOf<IEvents>()) return answers_events_ ? GetEventInterface() : nullptr;
    return iid == IID_IConnectionHelper ? static_cast<IConnectionHelper*>(this) : nullptr;
  }

 protected:
  /// Passes an event on. Without a client it is dropped.
  template <class... Parameters, class... Arguments>
  HRESULT Forward(HRESULT (IEvents::*event)(Parameters...), const Arguments&... arguments) try {
    return client_ ? (client_->*event)(arguments...) : S_OK;
  }
  CATCH_RETURN()

 private:
  IEvents* GetEventInterface() { return this; }

  static HRESULT FindPoint(IUnknown* source, REFIID events, ComPtr<IConnectionPoint>& point) {
    const auto container = As<IConnectionPointContainer>(source);
    return container ? container->FindConnectionPoint(events, point.Put()) : E_UNEXPECTED;
  }

  // Neither is counted: the client owns the helper, and the source holds it as a sink.
  IEvents* client_ = nullptr;
  IUnknown* source_ = nullptr;
  DWORD cookie_ = 0;
  bool answers_events_ = false;
};

}  // namespace quor
