#pragma once

#include "plotra/object.h"
#include "qvcore/com_ptr.h"

namespace quor {

/// How an event connection goes beyond listening to a source that is there and lets it be heard.
struct ConnectionOptions {
  /// The connector is made and asked even for a null source, which is then its own to refuse.
  bool ask_for_null = false;
  /// The connector is asked to leave the source later whatever it answered to the connection.
  bool leave_whatever = false;
};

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

  /// Leaves the previous source. Without options a source that is null, or lacks the events, is not listened to.
  void Connect(IUnknown* client, IUnknown* source, ConnectionOptions options = {}) {
    Disconnect();
    if (source || options.ask_for_null) Advise(client, source, options.leave_whatever);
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
