#pragma once

#include "plotra/object.h"
#include "qvcore/com_ptr.h"

namespace quor {

/// Listens to one source at a time through an event connector, which it makes on first use and keeps. It holds the
/// source, but not the client: the client owns it.
class EventConnection {
 public:
  EventConnection(REFCLSID connector_class, REFIID events) : connector_class_(connector_class), events_(events) {}
  EventConnection(const EventConnection&) = delete;
  EventConnection& operator=(const EventConnection&) = delete;
  ~EventConnection() { Disconnect(); }

  /// For an owner that makes the connector itself. Without one, the first connection makes it.
  void UseConnector(ComPtr<IConnectionHelper> connector) { connector_ = std::move(connector); }

  /// Leaves the previous source. A source that is null, or lacks the events, is not listened to.
  void Connect(IUnknown* client, IUnknown* source) { Connect(client, source, false); }

  /// As Connect, but the connector is asked to leave the source later whatever it answered to the connection.
  void ConnectWhatever(IUnknown* client, IUnknown* source) { Connect(client, source, true); }

  /// As Connect, but the connector is made and asked even for a null source, which is then its own to refuse.
  void ConnectAny(IUnknown* client, IUnknown* source) {
    Disconnect();
    Advise(client, source, false);
  }

  /// As ConnectAny, but a source that was given is left later whatever the connector answered to the connection.
  void ConnectAnyWhatever(IUnknown* client, IUnknown* source) {
    Disconnect();
    Advise(client, source, true);
  }

  void Disconnect() {
    if (!source_) return;
    // A connector that the source will not let go of must at least never reach the client again, and is not reused.
    // One that never got connected has nothing to let go of, whatever it answers.
    if (FAILED(connector_->Disconnect(source_)) && connected_) {
      connector_->DetachClient();
      connector_.Reset();
    }
    source_.Reset();
    connected_ = false;
  }

 private:
  void Connect(IUnknown* client, IUnknown* source, bool whatever) {
    Disconnect();
    if (source) Advise(client, source, whatever);
  }

  void Advise(IUnknown* client, IUnknown* source, bool whatever) {
    if (!connector_) connector_ = Create<IConnectionHelper>(connector_class_);
    if (!connector_) return;
    connected_ = SUCCEEDED(connector_->Connect(client, events_, source));
    if (whatever || connected_) source_ = source;
  }

  CLSID connector_class_;
  IID events_;
  ComPtr<IConnectionHelper> connector_;
  ComPtr<IUnknown> source_;
  bool connected_ = false;
};

}  // namespace quor
