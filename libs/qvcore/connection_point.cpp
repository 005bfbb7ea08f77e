#include "qvcore/connection_point.h"

#include <algorithm>
#include <vector>

namespace quor {

class ConnectionPoint final : public Object<ConnectionPoint, IConnectionPoint> {
 public:
  static constexpr const wchar_t* kClassName = L"ConnectionPoint";

  struct Sink {
    ComPtr<IUnknown> events;
    DWORD cookie = 0;
    bool removed = false;
  };

  /// While one exists, Unadvise only marks its record, so that the records do not move under a walk.
  class Walk {
   public:
    explicit Walk(ConnectionPoint* point) : point_(point) { ++point_->lock_count_; }
    Walk(const Walk& other) : Walk(other.point_) {}
    Walk& operator=(const Walk&) = delete;
    ~Walk() { point_->Unlock(); }  // NOLINT(bugprone-exception-escape): Remove throws only on a bad index

    const BaseArray<Sink>& Sinks() const { return point_->sinks_; }

   private:
    ComPtr<ConnectionPoint> point_;
  };

  ConnectionPoint(IConnectionPointContainer* container, REFIID iid) : container_(container), iid_(iid) {}

  REFIID Iid() const { return iid_; }
  void Orphan() { container_ = nullptr; }

  HRESULT GetConnectionInterface(IID* iid) override { return Answer(iid, iid_); }

  /// Asked through the container, so that the point of an aggregated object answers the aggregate's container.
  HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override {
    RETURN_IF_FAILED(Answer(container, nullptr));
    if (!container_) return E_UNEXPECTED;
    return container_->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(container));
  }

  HRESULT Advise(IUnknown* sink, DWORD* cookie) override {
    RETURN_IF_NULL(cookie);
    *cookie = 0;
    RETURN_IF_NULL(sink);
    ComPtr<IUnknown> events;
    if (FAILED(sink->QueryInterface(iid_, events.PutVoid()))) return CONNECT_E_CANNOTCONNECT;
    if (!sinks_.Add({std::move(events), next_cookie_})) return E_OUTOFMEMORY;  // the reference of the answer
    *cookie = next_cookie_++;
    return S_OK;
  }

  HRESULT Unadvise(DWORD cookie) override {
    if (cookie == 0) return E_INVALIDARG;
    const auto found = std::ranges::find(sinks_, cookie, &Sink::cookie);
    if (found == sinks_.end()) return CONNECT_E_NOCONNECTION;
    const Walk purge_afterwards{this};
    found->removed = true;
    return S_OK;
  }

  HRESULT EnumConnections(IEnumConnections** connections) override;

 private:
  static constexpr DWORD kFirstCookie = 100;

  void Unlock() {
    if (--lock_count_ > 0) return;
    // A sink's destructor may call back, so it runs only when its record is gone, and the search starts anew.
    for (auto found = sinks_.begin(); (found = std::ranges::find(sinks_, true, &Sink::removed)) != sinks_.end();) {
      const ComPtr<IUnknown> released = std::move(found->events);
      sinks_.Remove(static_cast<int>(found - sinks_.begin()));
    }
  }

  IConnectionPointContainer* container_;
  IID iid_;
  DWORD next_cookie_ = kFirstCookie;
  BaseArray<Sink> sinks_;
  ULONG lock_count_ = 0;
};

namespace {

class CEnumConnections_ final : public Object<CEnumConnections_, IEnumConnections> {
 public:
  static constexpr const wchar_t* kClassName = L"EnumConnections";

  CEnumConnections_(const ConnectionPoint::Walk& walk, int position) : walk_(walk), position_(position) {}

  HRESULT Next(ULONG count, CONNECTDATA* connections, ULONG* fetched) override {
    if (!connections || (!fetched && count > 1)) return E_POINTER;
    if (fetched) *fetched = 0;
    if (count == 0) return AtEnd() ? S_FALSE : S_OK;
    while (!AtEnd()) {
      const auto& sink = walk_.Sinks()[position_++];
      if (sink.removed || !sink.events) continue;  // a sink may have answered its interface with null
      *connections++ = {ComPtr{sink.events}.Detach(), sink.cookie};
      if (fetched) ++*fetched;
      if (--count == 0) return S_OK;
    }
    return S_FALSE;
  }

  // Stops on the count-th live record after the current one, so skipping the last record is S_FALSE.
  HRESULT Skip(ULONG count) override {
    while (count > 0 && !AtEnd()) {
      ++position_;
      if (!AtEnd() && !walk_.Sinks()[position_].removed) --count;
    }
    return AtEnd() ? S_FALSE : S_OK;
  }

  HRESULT Reset() override { return Store(position_, 0); }

  HRESULT Clone(IEnumConnections** copy) override try {
    return Answer(copy, Make<CEnumConnections_>(walk_, position_));
  }
  CATCH_RETURN()

 private:
  bool AtEnd() const { return position_ >= walk_.Sinks().Count(); }

  ConnectionPoint::Walk walk_;
  int position_;
};

class Enumerator final : public Object<Enumerator, IEnumConnectionPoints> {
 public:
  static constexpr const wchar_t* kClassName = L"ENUM_TYPE";

  /// The container keeps the points alive.
  Enumerator(IUnknown* container, std::vector<IConnectionPoint*> points, size_t position)
      : container_(container), points_(std::move(points)), position_(position) {}

  // Answers S_OK for a short batch too; callers go by `fetched`.
  HRESULT Next(ULONG count, IConnectionPoint** points, ULONG* fetched) override {
    RETURN_IF_NULL(points, fetched);
    std::fill_n(points, count, nullptr);
    *fetched = 0;
    if (position_ == points_.size()) return S_FALSE;
    while (*fetched < count && position_ < points_.size()) Answer(&points[(*fetched)++], points_[position_++]);
    return S_OK;
  }

  HRESULT Skip(ULONG count) override {
    position_ = std::min(position_ + count, points_.size());
    return position_ == points_.size() ? S_FALSE : S_OK;
  }

  HRESULT Reset() override { return Store(position_, 0U); }

  HRESULT Clone(IEnumConnectionPoints** copy) override try {
    return Answer(copy, Make<Enumerator>(container_, points_, position_));
  }
  CATCH_RETURN()

 private:
  ComPtr<IUnknown> container_;
  std::vector<IConnectionPoint*> points_;
  size_t position_;
};

}  // namespace

HRESULT ConnectionPoint::EnumConnections(IEnumConnections** connections) try {
  RETURN_IF_FAILED(Answer(connections, nullptr));
  if (sinks_.empty()) return OLE_E_NOCONNECTION;
  return Answer(connections, Make<CEnumConnections_>(Walk{this}, 0));
}
CATCH_RETURN()

ConnectionPointContainer::ConnectionPointContainer() = default;

ConnectionPointContainer::~ConnectionPointContainer() {
  for (const auto& point : points_) point->Orphan();
}

HRESULT ConnectionPointContainer::EnumConnectionPoints(IEnumConnectionPoints** points) try {
  RETURN_IF_FAILED(Answer(points, nullptr));
  if (points_.empty()) return OLE_E_NOCONNECTION;
  return Answer(points, Make<Enumerator>(this, std::vector<IConnectionPoint*>(points_.begin(), points_.end()), 0));
}
CATCH_RETURN()

HRESULT ConnectionPointContainer::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
  return AnswerAs(point, PointFor(iid));
}

void ConnectionPointContainer::AddConnectionPoint(REFIID iid) {
  if (!points_.Add(Make<ConnectionPoint>(this, iid))) throw std::bad_alloc();
}

ConnectionPoint* ConnectionPointContainer::PointFor(REFIID iid) const {
  const auto found = std::ranges::find_if(points_, [&](const auto& point) { return point->Iid() == iid; });
  return found == points_.end() ? nullptr : found->Get();
}

void ConnectionPointContainer::ForEachSink(REFIID iid, const void* context,
                                           void (*visit)(const void*, IUnknown*)) noexcept {
  ConnectionPoint* point = PointFor(iid);
  if (!point) return;
  const ConnectionPoint::Walk walk{point};
  for (int i = 0; i < walk.Sinks().Count(); ++i) {  // a sink advised meanwhile gets this event too
    try {
      if (walk.Sinks()[i].removed || !walk.Sinks()[i].events) continue;
      const ComPtr<IUnknown> sink = walk.Sinks()[i].events;  // held for its own call, as an enumerator hands it out
      visit(context, sink);
    } catch (...) {
      continue;  // one sink must not keep the event from the others
    }
  }
}

}  // namespace quor
