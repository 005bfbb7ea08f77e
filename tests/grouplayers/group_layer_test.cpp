// The group by itself, over layers that only note what they are asked.
#include "plotra/group_layer.h"

#include <cstring>

#include "host/geometry/makers.h"
#include "orlan/layer_base.h"
#include "plotra/host/system.h"
#include "plotra/host/workspace.h"
#include "plotra/layer_query.h"
#include "qvcore/enumerator.h"
#include "qvcore/error_info.h"
#include "tests/support/display.h"
#include "tests/support/layers.h"
#include "tests/support/registered_class.h"

namespace quor::test {
namespace {

// A child that paints nothing and writes its name into a list owned by the test, so that the order
// of calls across several children can be compared. The list is held by reference and must outlive
// the layer.
class NotingLayer final
    : public Object<NotingLayer, LayerBase<ILayer>, IIdentify, IGeoDataset, ILayerSymbologyExtents> {
 public:
  NotingLayer(const wchar_t* name, StringArray& drawn) : drawn_(drawn) { settings_.name = name; }

  HRESULT get_Valid(VARIANT_BOOL* valid) override { return Answer(valid, true); }
  HRESULT get_AreaOfInterest(IEnvelope** area) override { return get_Extent(area); }
  HRESULT get_TipText(double, double, double, BSTR* text) override { return Answer(text, settings_.name); }
  HRESULT get_SupportedDrawPhases(LONG* phases) override { return Answer(phases, quorDrawPhase::Geography); }
  HRESULT putref_SpatialReference(ISpatialReference*) override { return S_OK; }
  HRESULT Draw(quorDrawPhase, IDisplay*, ITrackCancel*) override {
    drawn_.push_back(settings_.name);
    // With `explains` off the bare code is returned and no error text is set, so whatever text an
    // earlier child left behind is still there for the group to deal with.
    return FAILED(draw_result) && explains ? FailWith(draw_result, L"broken") : draw_result;
  }
  HRESULT Identify(IGeometry*, IArray** results) override {
    const auto found = Create<IArray>(CLSID_Array);
    found->Add(Controlling());
    return Answer(results, found);
  }
  HRESULT get_SpatialReference(ISpatialReference** reference) override { return Answer(reference, nullptr); }
  // A copy is handed out, so a caller that widens the envelope to form a union does not change
  // this layer's own extent.
  HRESULT get_Extent(IEnvelope** out) override { return Answer(out, CloneOf(extent)); }
  HRESULT ExpandRegionForSymbols(IDisplay*, IGeometry* region) override {
    // Growing is noted in the same list as drawing, with a prefix that keeps the two apart. The
    // region grows by 5 on each side, so its width and height gain 10.
    drawn_.push_back(L"grows " + settings_.name);
    return As<IEnvelope>(region)->Expand(5, 5, VARIANT_FALSE);
  }

  HRESULT draw_result = S_OK;
  bool explains = true;
  ComPtr<IEnvelope> extent = host::MakeEnvelope({0, 0, 100, 50});

 private:
  StringArray& drawn_;
};

ComPtr<IGroupLayer2> Group(const wchar_t* name, std::initializer_list<ILayer*> children = {}) {
  auto group = Create<IGroupLayer2>(CLSID_GroupLayer);
  group->put_Name(BString{name});
  for (ILayer* child : children) EXPECT_OK(group->Add(child));
  return group;
}

// Joins the children's names from index 0, the topmost. With names of one letter, the whole order
// can be checked as one short string.
String NamesIn(IUnknown* group) {
  const auto composite = As<ICompositeLayer>(group);
  String names;
  for (LONG i = 0; i < Get(composite, &ICompositeLayer::get_Count); ++i)
    names += Get(Get(composite, &ICompositeLayer::get_Layer, i), &ILayer::get_Name);
  return names;
}

SHORT TransparencyOf(IUnknown* layer) { return Get(As<ILayerEffects>(layer), &ILayerEffects::get_Transparency); }

// The layers keep a reference to `drawn_`, so it has to be declared before them: members are built
// in this order and destroyed in reverse. `a_` is the top child and `c_` the bottom one, which is
// therefore drawn first.
class GroupLayerTest : public testing::Test {
 protected:
  StringArray drawn_;
  ComPtr<NotingLayer> a_ = Make<NotingLayer>(L"a", drawn_);
  ComPtr<NotingLayer> b_ = Make<NotingLayer>(L"b", drawn_);
  ComPtr<NotingLayer> c_ = Make<NotingLayer>(L"c", drawn_);
  ComPtr<IGroupLayer2> group_ = Group(L"G", {a_, b_, c_});
  ComPtr<RecordingDisplay> display_ = Make<RecordingDisplay>(host::View{100, 50});
};

TEST_F(GroupLayerTest, InsertsMovesAndDeletesButNeverContainsItself) {
  // The target index counts positions before the layer is taken out. Moving a to 2 in "abc" puts
  // it in front of c, giving "bac"; moving b to 3 puts it at the end, giving "acb".
  EXPECT_OK(group_->MoveLayer(a_, 2));
  EXPECT_EQ(NamesIn(group_), L"bac");
  EXPECT_OK(group_->MoveLayer(b_, 3));
  EXPECT_OK(group_->MoveLayer(c_, 0));
  EXPECT_EQ(NamesIn(group_), L"cab");
  // With three children, 3 is the last position that a move accepts. `Insert` is more lenient:
  // index 9 below just means the end. It also takes a layer that the group already holds, so a and
  // b now occur twice.
  EXPECT_HR(group_->MoveLayer(a_, 4), E_INVALIDARG);
  EXPECT_OK(group_->Insert(a_, 9));
  EXPECT_OK(group_->Insert(b_, 0));
  EXPECT_EQ(NamesIn(group_), L"bcaba");

  const auto outer = Group(L"O", {Group(L"M", {group_})});
  // `outer` holds `group_` two levels down, so adding it would close a ring. The check has to look
  // through nested groups and not just at direct children.
  EXPECT_HR(group_->Add(outer), E_INVALIDARG);
  EXPECT_HR(group_->Add(As<ILayer2>(group_)), E_INVALIDARG);
  // Deleting reaches into nested groups, and takes out one occurrence only: "bcaba" loses its
  // first b and keeps the second.
  EXPECT_OK(outer->Delete(b_));
  EXPECT_EQ(NamesIn(group_), L"caba");
  EXPECT_HR(group_->Delete(outer), E_FAIL);
}

TEST_F(GroupLayerTest, DrawsWhatShowsFromTheBottomAndAnswersTheLastFailure) {
  const double scale = Get(Get(display_, &IDisplay::get_DisplayTransformation), &IDisplayTransformation::get_MapScale);
  // At the current scale b is beyond its limit and hidden. The limit of a is missed by one part in
  // 10^13, which has to count as rounding, so a still shows.
  b_->put_MinimumScale(scale / 2);
  a_->put_MinimumScale(scale * (1 - 1e-13));
  c_->draw_result = E_ABORT;
  a_->draw_result = E_UNEXPECTED;
  RecordedServices services;
  // c fails first, but a is drawn all the same, and the later of the two failures is the answer.
  EXPECT_HR(group_->Draw(quorDrawPhase::Geography, display_, nullptr), E_UNEXPECTED);
  EXPECT_THAT(drawn_, ElementsAre(L"c", L"a"));

  ComPtr<IErrorInfo> error;
  GetErrorInfo(0, error.Put());
  // The source is the child's name and a colon in front of the source that the child gave, which
  // is empty here.
  EXPECT_EQ(Get(error, &IErrorInfo::GetSource), L"a: ");
  EXPECT_EQ(Get(error, &IErrorInfo::GetDescription), L"broken");
  ASSERT_EQ(services.log.size(), 4U);
  EXPECT_EQ(services.log[0].text, L"Beginning of Layer Draw: c");
  EXPECT_EQ(services.log[3].code, 103001);

  // The children support only the geography phase, so another phase calls none of them: the list
  // keeps its two entries, and the failures they would return do not come up.
  EXPECT_OK(group_->Draw(quorDrawPhase::Selection, display_, nullptr));
  EXPECT_EQ(drawn_.size(), 2U);
}

TEST_F(GroupLayerTest, BlamesNoChildForTheErrorOfAnother) {
  c_->draw_result = E_ABORT;
  // c leaves an error text and b then fails without one. The text of c must be gone by then, or it
  // would be reported under the name of b. The success of a, drawn last, must not hide the
  // failure.
  b_->draw_result = E_UNEXPECTED;
  b_->explains = false;
  EXPECT_HR(group_->Draw(quorDrawPhase::Geography, display_, nullptr), E_UNEXPECTED);
  ComPtr<IErrorInfo> error;
  GetErrorInfo(0, error.Put());
  EXPECT_EQ(Get(error, &IErrorInfo::GetSource), L"b: ");
  EXPECT_EQ(Get(error, &IErrorInfo::GetDescription), L"");
}

TEST_F(GroupLayerTest, ReportsProgressAndClosesEveryLayerRecordEvenOnACancel) {
  struct Status final : Object<Status, IStatusSink> {
    HRESULT SetMessage(LONG, BSTR message) override { return Store(last, message); }
    String last;
  };
  const auto status = Make<Status>();
  const auto cancel = Make<CancelAfter>(1);
  cancel->putref_StatusSink(status);
  const auto metafile = Make<host::MetafileDisplay>();
  const Exporting exporting{{.groups = true, .layers = true}};
  As<ISymbolLevels>(group_)->put_UseSymbolLevels(VARIANT_TRUE);
  // A cancel is not a failure, so the draw still answers S_OK. c and b are reached before it takes
  // effect and a is not, which is why the last message names b.
  EXPECT_OK(group_->Draw(quorDrawPhase::Geography, metafile, cancel));
  EXPECT_EQ(status->last, L"Drawing b...");

  constexpr LONG kBeginLayer = 0x1005, kEndLayer = 0x1006, kBeginGroup = 0x1007;
  std::vector<LONG> kinds;
  // Each comment record starts with its kind as a LONG. `emplace_back` returns the new element,
  // and the copy fills it; a memcpy is used because the record is plain bytes with no promised
  // alignment.
  for (const auto& record : metafile->TakeComments()) std::memcpy(&kinds.emplace_back(), record.data(), sizeof(LONG));
  // The two layer records that were begun, for c and b, both have their end.
  EXPECT_THAT(kinds, ElementsAre(kBeginLayer, kBeginGroup, kBeginGroup, kEndLayer, kBeginLayer, kEndLayer));
}

TEST_F(GroupLayerTest, AnnouncesANewVisibilityBeforeStoringIt) {
  LayerEvents events{group_};
  // Runs while the event is being raised. The group must still answer the old value, true,
  // although it is being hidden.
  events.action = [this] { EXPECT_TRUE(Get(group_, &ILayer::get_Visible)); };
  // The group is visible already, so this call raises no event; the single entry expected below
  // belongs to the change to false.
  group_->put_Visible(VARIANT_TRUE);
  group_->put_Visible(VARIANT_FALSE);
  EXPECT_THAT(events.Take(), ElementsAre(L"visibility"));
}

TEST_F(GroupLayerTest, KeepsTransparencyAndFilterInStepAndAnswersForItsChildren) {
  const auto outer = Group(L"O", {group_});
  const auto filters = As<IDisplayFilterManager>(group_);
  const auto uses_filter = [&] { return Get(As<IDisplayAdmin2>(outer), &IDisplayAdmin2::get_UsesFilterB); };
  EXPECT_FALSE(uses_filter());

  const auto filter = Create<ITransparencyDisplayFilter>(CLSID_TransparencyDisplayFilter);
  filter->put_Transparency(128);
  EXPECT_OK(filters->putref_DisplayFilter(filter));
  // The group must have taken a copy, for changing the filter after handing it over has no effect
  // on what it answers.
  filter->put_Transparency(0);
  // The filter counts from 0 to 255 and the layer in percent: 128 / 255 is 50.2 percent, stored as
  // 50. The filter read back still says 128, so it is not rebuilt from the rounded percentage.
  EXPECT_EQ(TransparencyOf(group_), 50);
  EXPECT_EQ(Get(As<ITransparencyDisplayFilter>(Get(filters, &IDisplayFilterManager::get_DisplayFilter)),
                &ITransparencyDisplayFilter::get_Transparency),
            128);
  // `outer` has no transparency of its own; it answers yes because a group inside it has.
  EXPECT_TRUE(uses_filter());
  // Asking `outer` also settles the change for the groups below it, so `group_` has nothing left
  // to report. The order of these two lines matters.
  EXPECT_TRUE(TakeChanged(outer));
  EXPECT_FALSE(TakeChanged(group_));

  As<ILayerEffects>(group_)->put_Transparency(0);
  // Setting the percentage back to 0 does away with the need for a filter, so the two settings
  // stay in step in both directions.
  EXPECT_FALSE(uses_filter());
}

TEST_F(GroupLayerTest, TakesTheGreatestWeightOfItsChildrenOnce) {
  const auto heavy = Group(L"h");
  const auto outer = As<ILayerPosition>(Group(L"O", {heavy, group_}));
  As<ILayerPosition>(heavy)->put_LayerWeight(7);
  EXPECT_EQ(Get(outer, &ILayerPosition::get_LayerWeight), 7);
  As<ILayerPosition>(heavy)->put_LayerWeight(0.5);
  // The 7 was worked out at the first question and kept, so a child that becomes lighter later
  // does not change it.
  EXPECT_EQ(Get(outer, &ILayerPosition::get_LayerWeight), 7);
  // A negative weight makes the group work it out again from its children: the greater of 0.5 for
  // `heavy` and 1 for `group_`.
  outer->put_LayerWeight(-1);
  EXPECT_EQ(Get(outer, &ILayerPosition::get_LayerWeight), 1);  // that of a group whose children have none
}

TEST_F(GroupLayerTest, ACancelledDrawStillPopsItsFilter) {
  As<ILayerEffects>(group_)->put_Transparency(40);
  EXPECT_OK(group_->Draw(quorDrawPhase::Geography, display_, Make<CancelAfter>(1)));
  EXPECT_THAT(drawn_, ElementsAre(L"c", L"b"));
  // The children draw nothing on the display, so only the group's own calls are recorded. The pop
  // must come even though a was never reached, or the filter would stay on the display for
  // whatever is drawn next.
  EXPECT_THAT(display_->Kinds(), ElementsAre(DisplayCall::Kind::PushFilter, DisplayCall::Kind::PopFilter));
  // 40 percent transparency leaves 60 percent of 255, which is 153.
  EXPECT_EQ(display_->calls[0].alpha, 153);
}

TEST_F(GroupLayerTest, AsksOnlyTheChildrenThatShow) {
  a_->put_Visible(VARIANT_FALSE);
  c_->put_ShowTips(VARIANT_TRUE);
  const auto results = Get(As<IIdentify>(group_), &IIdentify::Identify, host::MakePoint(0, 0));
  // The hidden a is left out, and the others answer from the top down, b before c.
  ASSERT_EQ(Get(results, &IArray::get_Count), 2);
  EXPECT_TRUE(SameObject(Get(results, &IArray::get_Element, 0), b_));
  const auto cancelled =
      Get(As<IIdentify2>(group_), &IIdentify2::Identify, host::MakePoint(0, 0), Make<CancelAfter>(0));
  // A cancel before the first child still gives an array, an empty one, so a caller can count the
  // results without testing for null.
  EXPECT_TRUE(cancelled && Get(cancelled, &IArray::get_Count) == 0);
  // b is visible but has no tips switched on, so the tip comes from c, further down.
  EXPECT_EQ(Get(group_, &ILayer::get_TipText, 0, 0, 1), L"c");
}

TEST_F(GroupLayerTest, GrowsARegionAsItsChildrenWouldGrowItsExtent) {
  ComPtr<IEnvelope> area;
  EXPECT_HR(Group(L"")->get_AreaOfInterest(area.Put()), 21);
  b_->extent = host::MakeEnvelope({50, 0, 200, 100});
  // The union runs from 0, where a and c begin, to 200, where b ends.
  EXPECT_EQ(Get(Get(group_, &ILayer::get_AreaOfInterest), &IEnvelope::get_Width), 200);

  const auto region = host::MakeEnvelope({0, 0, 20, 20});
  {
    // While this object lives, each envelope made through its class id is noted among the
    // children's calls. The braces confine that to the one call under test.
    const RegisteredClass envelopes{CLSID_Envelope, [&] {
                                      drawn_.push_back(L"new envelope");
                                      const auto fresh = host::MakeEnvelope({0, 0, 0, 0});
                                      fresh->SetEmpty();
                                      return As<IUnknown>(fresh);
                                    }};
    EXPECT_OK(As<ILayerSymbologyExtents>(group_)->ExpandRegionForSymbols(display_, region));
  }
  // The children widen the group's extent from 200 by 100 to 210 by 110, which is 0.05 of its
  // width and 0.1 of its height. The region of 20 by 20 gains these shares on each side, 1 and 2,
  // and becomes 22 by 24.
  EXPECT_DOUBLE_EQ(Get(region, &IEnvelope::get_Width), 22);
  EXPECT_DOUBLE_EQ(Get(region, &IEnvelope::get_Height), 24);
  // The union begins after every child has grown its copy.
  EXPECT_THAT(drawn_, ElementsAre(L"new envelope", L"grows a", L"grows b", L"grows c", L"new envelope"));
}

TEST_F(GroupLayerTest, DescribesItsChildrenWithGrowingIndents) {
  // The caller's prefix stands in front of each line that has text. A nested group gets that
  // prefix with nine spaces added, so its "Layer" line, five deep in its own text, ends up
  // fourteen deep.
  EXPECT_EQ(Get(As<IPublishLayer>(Group(L"O", {Group(L"I", {a_})})), &IPublishLayer::GetDataDetails, BString{L">"}),
            L">Contained Layer Information\r\n"
            L"\r\n"
            L">     Layer: I\r\n"
            L">       Type: Group Layer\r\n"
            L">       Data Details: \r\n"
            L">         Contained Layer Information\r\n"
            L"\r\n"
            L">              Layer: a\r\n"
            L">                Type: Unknown\r\n"
            L"\r\n"
            L">   \r\n");
}

TEST(GroupLayerStream, OldDocumentsMoveTheTransparencyIntoTheChildren) {
  const auto child = Group(L"c");
  const auto group = Group(L"g", {child});
  As<ILayerEffects>(child)->put_Transparency(30);
  As<ILayerEffects>(group)->put_Transparency(30);
  const auto loaded = [&](quorTelvarVersion version) {
    const auto copy = As<ICompositeLayer>(Reload(group, version));
    return std::vector{TransparencyOf(copy), TransparencyOf(Get(copy, &ICompositeLayer::get_Layer, 0))};
  };
  // Up to version 3 the group is written as opaque and its share goes to the child: 0.7 of 0.7
  // lets 0.49 through, so the child gets 51. Version 4 keeps both values as they are.
  EXPECT_THAT(loaded(quorTelvarVersion3), ElementsAre(0, 51));
  EXPECT_THAT(loaded(quorTelvarVersion4), ElementsAre(30, 30));
  // Saving for an old version must not alter the live layers; the combined value goes only into
  // the stream.
  EXPECT_EQ(TransparencyOf(group), 30);
  EXPECT_EQ(TransparencyOf(child), 30);

  As<ILayerEffects>(child)->put_Transparency(0);
  As<ILayerEffects>(group)->put_Transparency(40);
  EXPECT_THAT(loaded(quorTelvarVersion2), ElementsAre(0, 39));  // 0.6F falls short of 0.6
}

/// A child that shows nothing.
class BlankLayer : public LayerBase<ILayer> {
 public:
  HRESULT get_Valid(VARIANT_BOOL* valid) override { return Answer(valid, true); }
  HRESULT get_AreaOfInterest(IEnvelope** area) override { return Answer(area, nullptr); }
  HRESULT get_TipText(double, double, double, BSTR* text) override { return Answer(text, L""); }
  HRESULT get_SupportedDrawPhases(LONG* phases) override { return Answer(phases, quorDrawPhase::Geography); }
  HRESULT putref_SpatialReference(ISpatialReference*) override { return S_OK; }
  HRESULT Draw(quorDrawPhase, IDisplay*, ITrackCancel*) override { return S_OK; }
};

/// A layer that keeps nothing but its transparency, and knows whether it was saved since it changed.
class DirtyLayer final : public Object<DirtyLayer, BlankLayer, ILayerEffects, QVCloneBase> {
 public:
  // A saved child is preceded by its class id, and loading creates the object from it. A test that
  // reloads this layer must therefore keep a `RegisteredClass` for the id alive.
  static constexpr CLSID kClassID{0xD1A7E5A1, 0x5A7E, 0x4C11, {0x9B, 1, 2, 3, 4, 5, 6, 8}};

  HRESULT get_SupportsTransparency(VARIANT_BOOL* supported) override { return Answer(supported, true); }
  HRESULT get_SupportsEffectB(VARIANT_BOOL* supported) override { return Answer(supported, false); }
  HRESULT get_SupportsEffectC(VARIANT_BOOL* supported) override { return Answer(supported, false); }
  HRESULT put_EffectA(SHORT) override { return S_OK; }
  HRESULT get_EffectA(SHORT* value) override { return Answer(value, 0); }
  HRESULT get_Transparency(SHORT* percent) override { return Answer(percent, transparency_); }
  HRESULT put_Transparency(SHORT percent) override {
    SetDirty();
    return Store(transparency_, percent);
  }
  HRESULT get_EffectB(SHORT* value) override { return Answer(value, 0); }
  HRESULT put_EffectB(SHORT) override { return S_OK; }
  HRESULT get_EffectC(SHORT* value) override { return Answer(value, 0); }
  HRESULT put_EffectC(SHORT) override { return S_OK; }

  HRESULT Load(IStream* stream) override { return StreamReader{stream}.Short(transparency_).Result(); }
  HRESULT Save(IStream* stream, BOOL clear_dirty) override {
    // The flag is cleared only if the caller asks for it. That lets a test see whether this very
    // object went through such a save.
    if (clear_dirty) SetDirty(false);
    return StreamWriter{stream}.Short(transparency_).Result();
  }

 private:
  SHORT transparency_ = 0;
};

TEST(GroupLayerStream, AnOldDocumentCombinesTransparenciesAsItsReadersDid) {
  const RegisteredClass layers{DirtyLayer::kClassID, [] { return As<IUnknown>(Make<DirtyLayer>()); }};
  // Opacities are multiplied, and the result is cut to a whole percent, not rounded. A group at 7
  // over an opaque child leaves 1 - 0.93F, just under 0.07, and is written as 6; at 1 percent
  // nothing remains.
  const struct {
    SHORT child, group, written;
  } cases[] = {{0, 50, 50}, {50, 50, 75}, {30, 30, 51}, {0, 1, 0}, {0, 7, 6}, {100, 0, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.child << " in " << c.group);
    const auto child = Make<DirtyLayer>();
    child->put_Transparency(c.child);
    const auto group = Group(L"g", {child});
    As<ILayerEffects>(group)->put_Transparency(c.group);
    const auto copy = As<ICompositeLayer>(Reload(group, quorTelvarVersion3));
    EXPECT_EQ(TransparencyOf(Get(copy, &ICompositeLayer::get_Layer, 0)), c.written);
    EXPECT_EQ(TransparencyOf(As<ILayer>(child)), c.child);
    // The layer was changed and is still unsaved as far as its owner knows. Had writing the old
    // version cleared the flag, a later save could pass over the change.
    EXPECT_HR(As<IPersistStream>(child)->IsDirty(), S_OK) << "the child itself was not saved";
  }
}

TEST(GroupLayerStream, SkipsAChildOfUnknownClassButNotTheEndOfTheStream) {
  const auto stream = [](LONG count) {
    return BytesOf([count](StreamWriter& out) {
      out.Short(11).Text(L"g").Bool(true).Bool(true).Bool(false).Double(0).Double(0).Long(count);
      // The middle child has a class id that nothing can be created from. The length after it, 2,
      // covers the Short, so the reader can step over those bytes and find the next child.
      out.Object(Group(L"a")).Guid(IID_IClone).Long(2).Short(0).Object(Group(L"c"));
      // What follows the children starts with the expanded state. The 2.5 is the weight and
      // "about" the description, both checked below to show that reading stayed in step after the
      // skipped child.
      out.Bool(false).Object(nullptr).Double(2.5).Count(0).Text(L"about").Bool(true).Double(0).Double(0).Bool(true);
      out.Short(0).Short(0).Short(0);
    });
  };
  // Loading adds to the children that are there already, hence x in front of the two that were
  // read.
  const auto group = Group(L"", {Group(L"x")});
  ASSERT_OK(Load(group, stream(3)));
  EXPECT_EQ(NamesIn(group), L"xac");
  EXPECT_EQ(Get(As<ILayerPosition>(group), &ILayerPosition::get_LayerWeight), 2.5);
  EXPECT_EQ(Get(As<ILayerGeneralProperties>(group), &ILayerGeneralProperties::get_LayerDescription), L"about");
  // The count promises far more children than the stream holds. Running out of bytes has to end
  // the load with a failure, and not be passed over as one more unreadable child, over two
  // thousand million times.
  EXPECT_TRUE(FAILED(Load(Group(L""), stream(0x7FFFFFFF))));
}

/// A layer whose stream reads back only in part: memory runs out on the way.
class HungryLayer final : public Object<HungryLayer, BlankLayer, AlwaysDirty> {
 public:
  static constexpr CLSID kClassID{0xD1A7E5A1, 0x5A7E, 0x4C11, {0x9B, 1, 2, 3, 4, 5, 6, 9}};

  // Reads four of the eight bytes that `Save` wrote and then fails, leaving the stream in the
  // middle of this child. The group has to move on to the child's recorded end before it reads the
  // next.
  HRESULT Load(IStream* stream) override {
    LONG first = 0;
    RETURN_IF_FAILED(StreamReader{stream}.Long(first).Result());
    return E_OUTOFMEMORY;
  }
  HRESULT Save(IStream* stream, BOOL) override { return StreamWriter{stream}.Long(1).Long(2).Result(); }
};

TEST(GroupLayerStream, PassesOverAChildThatRanOutOfMemory) {
  const RegisteredClass hungry{HungryLayer::kClassID, [] { return As<IUnknown>(Make<HungryLayer>()); }};
  const auto saved = Group(L"g", {Group(L"a"), Make<HungryLayer>(), Group(L"b")});
  saved->put_Expanded(VARIANT_FALSE);
  const auto group = Group(L"");
  EXPECT_OK(Load(group, Save(saved)));
  EXPECT_EQ(NamesIn(group), L"ab");
  EXPECT_FALSE(Get(group, &IGroupLayer::get_Expanded)) << "what follows the children is read";
}

TEST(GroupLayerStream, AStreamThatBreaksOffKeepsWhatWasReadBeforeIt) {
  const auto group = Group(L"");
  // Set to false beforehand, so that the check after the failed load shows the old value left
  // alone and not replaced by a default.
  group->put_Expanded(VARIANT_FALSE);
  const Bytes without_expanded = BytesOf([](StreamWriter& out) {
    out.Short(2).Text(L"g").Bool(true).Bool(true).Bool(false).Double(0).Double(0).Count(0);
  });
  EXPECT_TRUE(FAILED(Load(group, without_expanded)));
  EXPECT_EQ(Get(group, &ILayer::get_Name), L"g");
  EXPECT_FALSE(Get(group, &IGroupLayer::get_Expanded));

  const auto saved = Group(L"g");
  As<ILayerEffects>(saved)->put_EffectB(5);
  As<ILayerEffects>(saved)->put_EffectC(6);
  Bytes without_effect_c = Save(saved, quorTelvarVersion2);
  // At this version the last two bytes are effect C. Without them the load fails, but effect B,
  // read just before, has already been taken over.
  without_effect_c.resize(without_effect_c.size() - sizeof(SHORT));
  EXPECT_TRUE(FAILED(Load(group, without_effect_c)));
  EXPECT_EQ(Get(As<ILayerEffects>(group), &ILayerEffects::get_EffectB), 5);
  EXPECT_EQ(Get(As<ILayerEffects>(group), &ILayerEffects::get_EffectC), 0);
}

TEST(GroupLayerStream, ComesBackAlikeAtEveryDocumentVersion) {
  const auto group = Group(L"g", {Group(L"a"), Group(L"b")});
  group->put_MinimumScale(5000);
  group->put_Expanded(VARIANT_FALSE);
  As<ILayer2>(group)->put_AreaOfInterest(host::MakeEnvelope({0, 0, 1, 1}));
  // Each pair is a document version and the stream version that the group writes for it. Documents
  // 2 and 3 share stream version 11, and 4 and 6 share 12.
  for (const auto& [version, written] : {std::pair{0, 4}, {1, 9}, {2, 11}, {3, 11}, {4, 12}, {6, 12}}) {
    const auto document = static_cast<quorTelvarVersion>(version);
    // The stream begins with its version as a Short, low byte first, so one byte is enough for
    // numbers this small.
    EXPECT_EQ(Save(group, document)[0], written);
    EXPECT_EQ(Save(Reload(group, document), document), Save(group, document));
  }
  ExpectStreamFailuresReported(group);
}

/// An extension with no state of its own: it saves no bytes.
class Marker final : public Object<Marker, IPersistStream> {
 public:
  static constexpr CLSID kClassID = GuidFromText("5E7A1C2B-0D4F-4B6A-9C3E-7F1D2A4B6C8E");

  HRESULT IsDirty() override { return S_FALSE; }
  HRESULT Load(IStream*) override { return S_OK; }
  HRESULT Save(IStream*, BOOL) override { return S_OK; }
  // No size can be asked for in advance, so saving this extension must do without one.
  HRESULT GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
};

TEST(GroupLayerStream, KeepsAnExtensionThatSavesNoBytes) {
  const RegisteredClass markers{Marker::kClassID, [] { return As<IUnknown>(Make<Marker>()); }};
  const auto group = Group(L"g");
  ASSERT_OK(As<ILayerExtensions>(group)->AddExtension(Make<Marker>()));
  const auto copy = As<ILayerExtensions>(Reload(group));
  // An entry with a length of zero is a whole object and not a missing one. With no bytes to
  // compare, its class id is the proof that it came back.
  ASSERT_EQ(Get(copy, &ILayerExtensions::get_ExtensionCount), 1);
  EXPECT_TRUE(Get(As<IPersist>(Get(copy, &ILayerExtensions::get_Extension, 0)), &IPersist::GetClassID) ==
              Marker::kClassID);
}

TEST(GroupLayerImages, AreTheLibrarysPicturesSharedByEveryGroup) {
  const auto info = As<ILayerInfo>(Group(L"g"));
  const OLE_HANDLE small = Get(info, &ILayerInfo::get_SmallImage);
  // Both groups answer the same handle, so it does not belong to the caller: deleting it would
  // take the picture from every other group.
  EXPECT_EQ(Get(As<ILayerInfo>(Group(L"h")), &ILayerInfo::get_SmallImage2), small);
  for (const auto& [image, size] : {std::pair{small, 16}, {Get(info, &ILayerInfo::get_LargeImage), 32}}) {
    BITMAP bitmap{};
    ASSERT_NE(GetObjectW(FromOleHandle<HBITMAP>(image), sizeof bitmap, &bitmap), 0);
    EXPECT_EQ(bitmap.bmWidth, size);
    EXPECT_EQ(bitmap.bmHeight, size);
    const auto pixel = [&](int x, int y) {
      // Reads the bitmap as 32-bit pixels with no padding between rows. `bmBits` is filled in only
      // for a DIB section, so the pictures have to be of that kind. The top byte of a pixel is its
      // alpha.
      return static_cast<const uint32_t*>(bitmap.bmBits)[y * bitmap.bmWidth + x];
    };
    EXPECT_EQ(pixel(0, 0), 0U) << "a clear corner";
    EXPECT_EQ(pixel(size / 2, size / 2) >> 24, 0xFFU) << "an opaque middle";
  }
}

TEST(GroupLayerFactory, OffersOneNewGroup) {
  const auto layers = Drain(Get(Create<ILayerFactory>(CLSID_GroupLayerFactory), &ILayerFactory::get_NewLayers));
  // An ASSERT, because the next line indexes the first element.
  ASSERT_EQ(layers.size(), 1U);
  EXPECT_EQ(Get(layers[0], &ILayer::get_Name), L"New Group Layer");
}

}  // namespace
}  // namespace quor::test
