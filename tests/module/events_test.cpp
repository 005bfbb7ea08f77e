#include "plotra/events.h"

#include <functional>
#include <stdexcept>

#include "qvcore/connection_point.h"
#include "tests/support/aggregator.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

class Source final : public Object<Source, ConnectionPointContainer> {
 public:
  Source() {
    AddConnectionPoint(IID_ILayerEvents);
    AddConnectionPoint(IID_ICorvelSelectionEvents);
  }
  void Raise() { Fire(&ICorvelSelectionEvents::SelectionChanged); }
};

class Sink final : public Object<Sink, ICorvelSelectionEvents> {
 public:
  HRESULT SelectionChanged() override {
    ++calls;
    if (action) action();
    return E_FAIL;
  }

  int calls = 0;
  std::function<void()> action;
};

class Events : public testing::Test {
 protected:
  DWORD Advise(Sink* sink) { return Get(point_, &IConnectionPoint::Advise, sink); }

  ComPtr<Source> source_ = Make<Source>();
  ComPtr<IConnectionPoint> point_ =
      Get(source_, &IConnectionPointContainer::FindConnectionPoint, IID_ICorvelSelectionEvents);
  ComPtr<Sink> a_ = Make<Sink>(), b_ = Make<Sink>(), c_ = Make<Sink>();
};

TEST_F(Events, ReachEverySinkThoughOthersThrowAdviseAndUnadvise) {
  const auto late = Make<Sink>();
  EXPECT_EQ(Advise(a_), 100U);
  const DWORD b_cookie = Advise(b_);
  Advise(c_);
  a_->action = [&] {
    EXPECT_OK(point_->Unadvise(b_cookie));
    for (int i = 0; i < 20; ++i) Advise(late);  // moves the records
    throw std::runtime_error("a sink's own trouble");
  };
  source_->Raise();
  EXPECT_THAT((std::vector{a_->calls, b_->calls, c_->calls, late->calls}), ElementsAre(1, 0, 1, 20));
  EXPECT_HR(point_->Unadvise(b_cookie), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(b_->ReferenceCount(), 1U);
}

TEST_F(Events, ASinkThatAnswersItsInterfaceWithNullIsNeitherHandedOutNorCalled) {
  // Claims the interface, but hands out nothing.
  struct Hollow final : Object<Hollow, ILayerEvents> {
    HRESULT VisibilityChanged(VARIANT_BOOL) override { return S_OK; }
    HRESULT InternalQueryInterface(REFIID iid, void** out) override {
      if (iid != IID_ICorvelSelectionEvents) return Unknown::InternalQueryInterface(iid, out);
      *out = nullptr;
      return S_OK;
    }
  };
  EXPECT_EQ(Get(point_, &IConnectionPoint::Advise, Make<Hollow>()->Inner()), 100U);
  Advise(a_);
  CONNECTDATA data[2] = {};
  ULONG fetched = 0;
  EXPECT_HR(Get(point_, &IConnectionPoint::EnumConnections)->Next(2, data, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 1U);
  EXPECT_EQ(ComPtr<IUnknown>::Adopt(data[0].pUnk).Get(), static_cast<ICorvelSelectionEvents*>(a_.Get()));
  source_->Raise();
  EXPECT_EQ(a_->calls, 1);
}

TEST_F(Events, ASinkIsHeldForItsOwnCallEvenWhenItUnadvisesItself) {
  const DWORD cookie = Advise(a_);
  ULONG during = 0;
  a_->action = [&] {
    EXPECT_OK(point_->Unadvise(cookie));
    during = a_->ReferenceCount();
  };
  source_->Raise();
  EXPECT_EQ(during, 3U);  // the test's, the record's and the call's own
  EXPECT_EQ(a_->ReferenceCount(), 1U);
}

TEST_F(Events, APointRefusesMisuseAndOutlivesItsContainer) {
  DWORD cookie = 7;
  ComPtr<IEnumConnections> connections;
  EXPECT_HR(point_->Advise(source_, &cookie), CONNECT_E_CANNOTCONNECT);
  EXPECT_EQ(cookie, 0U);
  EXPECT_HR(point_->Unadvise(0), E_INVALIDARG);
  EXPECT_HR(point_->EnumConnections(connections.Put()), OLE_E_NOCONNECTION);
  source_.Reset();
  ComPtr<IConnectionPointContainer> container;
  EXPECT_HR(point_->GetConnectionPointContainer(container.Put()), E_UNEXPECTED);
}

TEST_F(Events, APointOfAnAggregatedLayerAnswersTheAggregate) {
  const auto outer = Make<Aggregator<IPersist>>(CLSID_GroupLayer);
  const auto point = Get(As<IConnectionPointContainer>(outer->Aggregated()),
                         &IConnectionPointContainer::FindConnectionPoint, IID_ILayerEvents);
  const auto container = Get(point, &IConnectionPoint::GetConnectionPointContainer);
  EXPECT_TRUE(SameObject(container, outer));
}

TEST_F(Events, ARemovedSinkIsHiddenAtOnceAndReleasedWithTheLastEnumerator) {
  const DWORD removed = Advise(a_);
  Advise(b_);
  auto first = Get(point_, &IConnectionPoint::EnumConnections);
  auto second = Get(first, &IEnumConnections::Clone);
  EXPECT_OK(point_->Unadvise(removed));

  CONNECTDATA data[2] = {};
  ULONG fetched = 0;
  EXPECT_HR(first->Next(2, data, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 1U);
  EXPECT_TRUE(SameObject(ComPtr<IUnknown>::Adopt(data[0].pUnk), b_));
  EXPECT_HR(second->Skip(0xFFFFFFFF), S_FALSE);
  first.Reset();
  EXPECT_EQ(a_->ReferenceCount(), 2U);
  second.Reset();
  EXPECT_EQ(a_->ReferenceCount(), 1U);
}

TEST_F(Events, PointsAreEnumeratedInOrderAndSkipDoesNotWrap) {
  const auto points = Get(source_, &IConnectionPointContainer::EnumConnectionPoints);
  IConnectionPoint* found[3] = {};
  ULONG fetched = 0;
  EXPECT_OK(points->Next(3, found, &fetched));
  ASSERT_EQ(fetched, 2U);
  EXPECT_TRUE(Get(ComPtr<IConnectionPoint>::Adopt(found[0]), &IConnectionPoint::GetConnectionInterface) ==
              IID_ILayerEvents);
  EXPECT_EQ(ComPtr<IConnectionPoint>::Adopt(found[1]).Get(), point_.Get());
  EXPECT_HR(points->Skip(0xFFFFFFFF), S_FALSE);
  EXPECT_HR(points->Next(1, found, &fetched), S_FALSE);
}

TEST_F(Events, AHelperForwardsWithoutHoldingItsClient) {
  const auto helper = Create<IConnectionHelper>(CLSID_CorvelSelectionEventsHelper);
  EXPECT_FALSE(Is<ICorvelSelectionEvents>(helper));
  EXPECT_HR(helper->Connect(a_, IID_ICorvelSelectionEvents, b_), E_UNEXPECTED);
  EXPECT_HR(helper->Connect(a_, IID_ILayerEvents, source_), E_NOINTERFACE);
  ASSERT_OK(helper->Connect(a_, IID_ICorvelSelectionEvents, source_));
  EXPECT_HR(helper->Connect(b_, IID_ICorvelSelectionEvents, source_), E_UNEXPECTED);
  source_->Raise();
  EXPECT_EQ(a_->calls, 1);
  EXPECT_EQ(a_->ReferenceCount(), 1U);

  EXPECT_HR(helper->Disconnect(b_), E_POINTER);
  EXPECT_OK(helper->Disconnect(As<IUnknown>(source_)));
  source_->Raise();
  EXPECT_EQ(a_->calls, 1);

  ASSERT_OK(helper->Connect(a_, IID_ICorvelSelectionEvents, source_));
  EXPECT_OK(helper->DetachClient());
  EXPECT_OK(As<ICorvelSelectionEvents>(helper)->SelectionChanged());
  EXPECT_HR(helper->Disconnect(source_), E_UNEXPECTED);
}

TEST_F(Events, AHelperStaysUnconnectedWhenTheSourceRefusesIt) {
  // Its one point takes only sinks of another interface.
  struct Refusing final : Object<Refusing, IConnectionPointContainer> {
    HRESULT EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    HRESULT FindConnectionPoint(REFIID, IConnectionPoint** point) override {
      return source->FindConnectionPoint(IID_ILayerEvents, point);
    }
    ComPtr<Source> source = Make<Source>();
  };
  const auto helper = Create<IConnectionHelper>(CLSID_CorvelSelectionEventsHelper);
  EXPECT_HR(helper->Connect(a_, IID_ICorvelSelectionEvents, Make<Refusing>()), CONNECT_E_CANNOTCONNECT);
  EXPECT_OK(helper->Connect(a_, IID_ICorvelSelectionEvents, source_));
}

TEST_F(Events, AHelperPassesOnWhatTheSourceTellsWhileAdvisingItAndNeedsACookie) {
  // Tells a new sink the state at once, and advises under the cookie it is given.
  struct Telling final : Object<Telling, IConnectionPointContainer, IConnectionPoint> {
    HRESULT EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    HRESULT FindConnectionPoint(REFIID, IConnectionPoint** found) override {
      return Answer(found, static_cast<IConnectionPoint*>(this));
    }
    HRESULT GetConnectionInterface(IID*) override { return E_NOTIMPL; }
    HRESULT GetConnectionPointContainer(IConnectionPointContainer**) override { return E_NOTIMPL; }
    HRESULT Advise(IUnknown* sink, DWORD* given) override {
      As<ICorvelSelectionEvents>(sink)->SelectionChanged();
      *given = cookie;
      return S_OK;
    }
    HRESULT Unadvise(DWORD) override {
      ++unadvised;
      return S_OK;
    }
    HRESULT EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

    DWORD cookie = 0;
    int unadvised = 0;
  };
  for (const DWORD cookie : {0U, 100U}) {
    const auto telling = Make<Telling>();
    telling->cookie = cookie;
    const auto client = Make<Sink>();
    const auto helper = Create<IConnectionHelper>(CLSID_CorvelSelectionEventsHelper);
    ASSERT_OK(helper->Connect(client, IID_ICorvelSelectionEvents, static_cast<IConnectionPoint*>(telling.Get())));
    EXPECT_EQ(client->calls, 1);
    EXPECT_HR(helper->Disconnect(static_cast<IConnectionPoint*>(telling.Get())), cookie ? S_OK : E_UNEXPECTED);
    EXPECT_EQ(telling->unadvised, cookie ? 1 : 0);
  }
}

TEST_F(Events, AHelperLetsGoOfItsClientBeforeTheAdviseAndOfTheSourceAfterIt) {
  // Its point notes how many references the client and the container hold while it is advised.
  struct Watching final : Object<Watching, IConnectionPointContainer, IConnectionPoint> {
    HRESULT EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    HRESULT FindConnectionPoint(REFIID, IConnectionPoint** found) override {
      return Answer(found, static_cast<IConnectionPoint*>(this));
    }
    HRESULT GetConnectionInterface(IID*) override { return E_NOTIMPL; }
    HRESULT GetConnectionPointContainer(IConnectionPointContainer**) override { return E_NOTIMPL; }
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override {
      counts = {client->ReferenceCount(), ReferenceCount()};
      return point->Advise(sink, cookie);
    }
    HRESULT Unadvise(DWORD cookie) override { return point->Unadvise(cookie); }
    HRESULT EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

    Sink* client = nullptr;
    ComPtr<IConnectionPoint> point;
    std::pair<ULONG, ULONG> counts;
  };
  const auto watching = Make<Watching>();
  watching->client = a_;
  watching->point = point_;
  const auto helper = Create<IConnectionHelper>(CLSID_CorvelSelectionEventsHelper);
  ASSERT_OK(helper->Connect(a_, IID_ICorvelSelectionEvents, static_cast<IConnectionPoint*>(watching.Get())));
  EXPECT_EQ(watching->counts, (std::pair<ULONG, ULONG>(1, 3)));  // the container and the point are one object here
  EXPECT_EQ(watching->ReferenceCount(), 1U);
}

}  // namespace
}  // namespace quor::test
