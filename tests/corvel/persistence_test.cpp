#include <climits>

#include "host/system/makers.h"
#include "plotra/display_expression.h"
#include "plotra/host/data_errors.h"
#include "plotra/host/expression.h"
#include "plotra/hyperlink.h"
#include "plotra/layer_drawing.h"
#include "plotra/layer_links.h"
#include "plotra/layer_time.h"
#include "plotra/selection_environment.h"
#include "tests/support/byte_search.h"
#include "tests/support/display.h"
#include "tests/support/layers.h"

namespace quor::test {
namespace {

constexpr SHORT kNewestVersion = 34;
constexpr LONG kMacro = static_cast<LONG>(quorHyperlinkType::Macro);

/// A layer's stream, written out by hand. No two neighbouring fields hold the same value.
struct HandBuilt {
  SHORT version = kNewestVersion;
  ComPtr<IUnknown> name{};
  /// The count, then the values.
  std::vector<LONG> selection{0};

  Bytes Build() const {
    return BytesOf([this](StreamWriter& out) {
      WriteFirstVersion(out);
      WriteUpToVersion17(out);
      WriteLaterVersions(out);
    });
  }

  void WriteFirstVersion(StreamWriter& out) const {
    const auto info = Create<IFieldInfo>(CLSID_FieldInfo);
    info->put_Alias(BString{L"First"});
    out.Short(version).Text(L"Cities").Text(L"Kind").Bool(true).Bool(false).Bool(true).Object(name);
    out.Object(nullptr).Guid(CLSID_Corvel).Text(L"SHEET").Double(9000).Double(10).Bool(true);
    out.Long(1).Object(Create<IUnknown>(CLSID_FeatureHyperlink)).Object(host::MakeColor(kRed));
    out.Text(L"POP > 5").Text(L"NAME").Long(1).Long(1);
    if (version >= 6) out.Text(L"OBJECTID");
    out.Object(info).Object(nullptr).Bool(true).Object(Create<IUnknown>(CLSID_FeatureIDSet));
    out.Long(2).Long(1).Long(3).Bool(false);
  }

  void WriteUpToVersion17(StreamWriter& out) const {
    if (version >= 2) out.Object(host::MakeTransparency(153));
    if (version >= 3) out.Short(40).Short(7).Short(8);
    if (version >= 12) out.Long(quorJoinOption::Inner);
    if (version >= 4) out.Object(nullptr);
    if (version >= 5 && version <= 15) out.Text(L"dropped");
    if (version >= 7) out.Long(0);
    if (version >= 8) out.Text(L"Macro");
    if (version >= 9) out.Object(MakeEnvelope({1, 2, 3, 4}));
    if (version >= 10) {
      for (const LONG value : selection) out.Long(value);
    }
    if (version >= 11) out.Long(0);
    if (version >= 13) out.Double(42);
    if (version >= 14) out.Object(host::MakeMarker(kBlue, 5));
    if (version >= 15) out.Bool(true).Long(quorGeometryType::Point).Object(MakeEnvelope({5, 6, 7, 8}));
    if (version >= 17) out.Object(host::MakeUID(CLSID_LabelClass));
  }

  void WriteLaterVersions(StreamWriter& out) const {
    if (version >= 18) out.Text(L"About");
    if (version == 18 || version == 19) out.Bool(false);
    if (version >= 19) out.Bool(true);
    if (version >= 20) out.Double(8000).Double(20);
    if (version >= 21) out.Bool(false);
    if (version >= 22) out.Long(2);
    if (version >= 23) out.Bool(false);
    if (version >= 24) out.Long(1).Text(L"join").Text(L"POP > 1");
    if (version >= 25) out.Long(1).Bool(false).Bool(true).Bool(false).Text(L"F").Text(L"P").Text(L"S").Text(L"X");
    if (version >= 26) out.Object(nullptr);
    if (version >= 27) out.Bool(true).Text(L"SHEET").Text(L"<>").Text(L"North");
    if (version >= 28 && version <= 31) {
      out.Bool(true).Text(L"FOUNDED").Text(L"").Text(L"").Text(L"").Bool(true).Double(1.5).Long(quorTimeUnits::Hours);
      if (version >= 29) out.Object(Create<IUnknown>(CLSID_TimeReference));
      if (version >= 30) out.Object(host::MakeTimeExtent(1, 2));
    }
    if (version >= 32) {
      out.Short(1).Bool(true).Bool(false).Object(nullptr);
      out.Short(1).Text(L"FOUNDED").Text(L"").Text(L"").Text(L"").Object(nullptr);
      out.Short(1).Text(L"").Short(1).Bool(true).Double(1.5).Long(quorTimeUnits::Hours);
    }
    if (version == 31 || version >= 33) out.Object(Create<IUnknown>(CLSID_ExpressionProperties));
    if (version >= 34) out.Bool(true);
  }
};

/// A selection whose source is lost while its IDs are listed.
class LostSelection final : public Object<LostSelection, ISelectionSet, IEnumIDs> {
 public:
  HRESULT EnumerateIds(IEnumIDs** ids) override { return Answer(ids, this); }
  HRESULT Next(ObjectID*) override { return E_FAIL; }
  HRESULT get_Count(LONGLONG* count) override { return Answer(count, 1); }

  HRESULT Reset() override { return E_NOTIMPL; }
  HRESULT get_Target(ITable**) override { return E_NOTIMPL; }
  HRESULT Add(ObjectID) override { return E_NOTIMPL; }
  HRESULT AddIds(LONGLONG, const ObjectID*) override { return E_NOTIMPL; }
  HRESULT Combine(ISelectionSet*, quorSetOperation, ISelectionSet**) override { return E_NOTIMPL; }
  HRESULT Search(IQueryFilter*, VARIANT_BOOL, ICursor**) override { return E_NOTIMPL; }
  HRESULT Select(IQueryFilter*, quorSelectionType, quorSelectionOption, IWorkspace*, ISelectionSet**) override {
    return E_NOTIMPL;
  }
  HRESULT RemoveIds(LONGLONG, const ObjectID*) override { return E_NOTIMPL; }
};

class CorvelPersistence : public CityLayerTest {
 protected:
  HRESULT LoadNew(const Bytes& bytes) {
    layer_ = Create<IGeoCorvel>(CLSID_Corvel);
    return Load(layer_, bytes);
  }

  /// Something of each kind that the stream carries.
  void Furnish() {
    ASSERT_OK(JoinCensus());
    ASSERT_OK(Layer<IRelationshipClassCollectionEdit>()->AddRelationshipClass(RelateToCensus(cities_)));
    ASSERT_OK(Define(L"cities.POP > 1"));
    RestrictTo({1, 2});
    ASSERT_OK(Select(L"census.MAYOR = 'Ames'"));
    ASSERT_OK(Layer<IHyperlinkContainer>()->AddHyperlink(Create<IHyperlink>(CLSID_FeatureHyperlink)));
    FieldInfoOf(layer_, L"census.MAYOR")->put_Alias(BString{L"Head"});
    Layer<ILayerEffects>()->put_Transparency(30);
    Layer<ITimeTableDefinition>()->put_StartTimeFieldName(BString{L"cities.FOUNDED"});
    Layer<IPageDefinition>()->put_PageDefinitionEnabled(VARIANT_TRUE);
    ASSERT_TRUE(Get(layer_, &IGeoCorvel::get_AnnotationProperties));
    ASSERT_TRUE(Get(Layer<IDisplayString>(), &IDisplayString::get_ExpressionProperties));
    ASSERT_TRUE(Get(Layer<IGeoDataset>(), &IGeoDataset::get_Extent));
  }

  void SetSelection(const std::vector<ObjectID>& ids) {
    ASSERT_OK(Layer<IFeatureSelection>()->putref_SelectionSet(SelectionOf(cities_, ids)));
  }

  ComPtr<host::ImageDisplay> Picture() const {
    auto image = Make<host::ImageDisplay>(host::View{100, 50});
    for (const auto phase : {quorDrawPhase::Geography, quorDrawPhase::Selection}) layer_->Draw(phase, image, nullptr);
    return image;
  }
};

TEST_F(CorvelPersistence, SavesTheSameBytesAndDrawsTheSameAfterALoadAtEveryDocumentVersion) {
  Furnish();
  const auto original = layer_;
  const auto picture = Picture();
  for (LONG number = quorTelvarVersion0; number <= quorTelvarVersionCurrent; ++number) {
    SCOPED_TRACE(number);
    const auto version = static_cast<quorTelvarVersion>(number);
    layer_ = As<IGeoCorvel>(Reload(original, version));
    EXPECT_FALSE(TakeChanged(layer_));
    EXPECT_EQ(Save(layer_, version), Save(original, version));
    EXPECT_THAT(ShownIds(layer_), ElementsAre(1, 2));
    EXPECT_THAT(SelectedIds(layer_), ElementsAre(1));
    EXPECT_EQ(AliasesOf(layer_), AliasesOf(original));
    EXPECT_TRUE(SamePixels(Picture(), picture));
  }
}

TEST_F(CorvelPersistence, ConnectingALoadedLayerChangesNothing) {
  Furnish();
  const Bytes bytes = Save(layer_);
  ASSERT_OK(LoadNew(bytes));
  EXPECT_TRUE(Get(Layer<IDataLayer>(), &IDataLayer::ConnectStoredName, nullptr));
  EXPECT_EQ(Save(layer_), bytes);
}

TEST_F(CorvelPersistence, WritesEachDocumentVersionInItsOwnLayout) {
  const SHORT versions[] = {17, 22, 23, 25, 34, 34, 34};
  ASSERT_OK(LoadNew(HandBuilt{}.Build()));
  for (LONG document = quorTelvarVersion0; document <= quorTelvarVersionCurrent; ++document) {
    EXPECT_EQ(Save(layer_, static_cast<quorTelvarVersion>(document)), HandBuilt{versions[document]}.Build())
        << document;
  }
}

TEST_F(CorvelPersistence, ReadsEveryStreamVersion) {
  for (SHORT version = 1; version <= kNewestVersion; ++version) {
    SCOPED_TRACE(version);
    const auto stream = Make<TestStream>(HandBuilt{version, NameOf(cities_), {1, 3}}.Build());
    layer_ = Create<IGeoCorvel>(CLSID_Corvel);
    ASSERT_OK(Layer<IPersistStream>()->Load(stream));
    EXPECT_EQ(stream->Position(), stream->Content().size());

    EXPECT_FALSE(TakeChanged(layer_));
    EXPECT_FALSE(Get(layer_, &IGeoCorvel::get_Renderer));
    EXPECT_THAT(ShownIds(layer_), ElementsAre(3));
    EXPECT_THAT(AliasesOf(layer_), ElementsAre(L"First", L"Shape", L"NAME", L"POP", L"SHEET", L"FOUNDED"));
    EXPECT_EQ(Get(layer_, &ILayer::get_MinimumScale), 9000);
    EXPECT_EQ(Get(Layer<ILayerEffects>(), &ILayerEffects::get_Transparency), version >= 2 ? 40 : 0);
    EXPECT_EQ(Get(Layer<ILayerEffects>(), &ILayerEffects::get_EffectB), version >= 3 ? 8 : 100);
    EXPECT_EQ(SelectedIds(layer_).size(), version >= 10 ? 1u : 0u);
    EXPECT_EQ(host::ColorOf(Get(Layer<IFeatureSelection>(), &IFeatureSelection::get_SelectionSymbol)) == kBlue,
              version >= 14);
    EXPECT_EQ(Get(Layer<ISymbolLevels>(), &ISymbolLevels::get_UseSymbolLevels) != 0, version >= 19);
    EXPECT_EQ(Get(Layer<IHTMLPopupInfo>(), &IHTMLPopupInfo::get_LinkPrefix), version >= 25 ? L"P" : L"");
    EXPECT_EQ(Get(Layer<ITimeDataDisplay>(), &ITimeDataDisplay::get_TimeOffset), version >= 28 ? 1.5 : 0);
  }
  for (const SHORT too_new : {SHORT{kNewestVersion + 1}, static_cast<SHORT>(USHRT_MAX)}) {
    EXPECT_HR(LoadNew(HandBuilt{too_new}.Build()), E_FAIL);
    EXPECT_EQ(Get(layer_, &ILayer::get_Name), L"");
  }
}

TEST_F(CorvelPersistence, LeavesOutWhatOlderDocumentsDoNotKnow) {
  Layer<IHotlinkContainer>()->put_HotlinkField(BString{L"NAME"});
  Layer<IHotlinkContainer>()->put_HotlinkType(kMacro);
  ASSERT_OK(layer_->putref_AnnotationPropertiesID(host::MakeUID(CLSID_AdvancedLabelClass)));
  for (const auto version : {quorTelvarVersion0, quorTelvarVersion3, quorTelvarVersion4}) {
    const auto loaded = As<IGeoCorvel>(Reload(layer_, version));
    const bool has_macro = version == quorTelvarVersion4;
    EXPECT_EQ(Get(As<IHotlinkContainer>(loaded), &IHotlinkContainer::get_HotlinkField), has_macro ? L"NAME" : L"");
    EXPECT_EQ(Get(As<IHotlinkContainer>(loaded), &IHotlinkContainer::get_HotlinkType), has_macro ? kMacro : 0);
    const auto expected = host::MakeUID(version == quorTelvarVersion0 ? CLSID_LabelClass : CLSID_AdvancedLabelClass);
    EXPECT_TRUE(Get(Get(loaded, &IGeoCorvel::get_AnnotationPropertiesID), &IUID::Compare, expected));
  }
}

TEST_F(CorvelPersistence, SavesTheSelectionInRuns) {
  const struct {
    std::vector<ObjectID> ids;
    std::vector<LONG> values;
  } cases[] = {{{0, 1, 2, 5, 9, 10}, {6, 0, -2, 5, 9, -10}},
               {{1, 2, 3, 4, 7}, {5, 1, -4, 7}},
               {{5}, {1, 5}},
               {{INT_MAX - 1, INT_MAX}, {2, INT_MAX - 1, -INT_MAX}}};
  for (const auto& c : cases) {
    SetSelection(c.ids);
    const Bytes values =
        BytesOf([&](StreamWriter& out) { out.Bytes(c.values.data(), c.values.size() * sizeof(LONG)); });
    EXPECT_TRUE(FindBytes(Save(layer_), values));
    EXPECT_EQ(SelectedIds(Reload(layer_)), c.ids);
  }

  const auto environment = Create<ISelectionEnvironmentStorage>(CLSID_SelectionEnvironment);
  environment->put_StorageFlag(VARIANT_FALSE);
  EXPECT_THAT(SelectedIds(Reload(layer_)), IsEmpty());
}

TEST_F(CorvelPersistence, RefusesToSaveIdsThatWouldNotReadBack) {
  const RecordedServices services;
  const auto save = [&] { return Layer<IPersistStream>()->Save(Make<TestStream>(), FALSE); };
  SetSelection({-1, 2});
  EXPECT_HR(save(), kDataErrorIdOutOfRange);
  SetSelection({ObjectID{INT_MAX}, ObjectID{INT_MAX} + 1});
  EXPECT_HR(save(), kDataErrorIdOutOfRange);
  SetSelection({});
  RestrictTo({-1});
  EXPECT_OK(save());
  RestrictTo({ObjectID{INT_MAX} + 1});
  EXPECT_HR(save(), kDataErrorIdOutOfRange);
  EXPECT_EQ(services.log.size(), 2u);
  Layer<ICorvelDefinitionAdmin>()->putref_DefinitionSelectionSet(Make<LostSelection>());
  EXPECT_HR(save(), E_FAIL);
}

TEST_F(CorvelPersistence, RefusesRunsThatMakeNoSense) {
  const std::vector<LONG> bad[] = {{2, 1, -5}, {2, -2}, {3, 5, -4}, {2, 5, -5}, {2, INT_MAX, INT_MIN}};
  for (const auto& values : bad) EXPECT_HR(LoadNew(HandBuilt{kNewestVersion, NameOf(cities_), values}.Build()), E_FAIL);

  const std::vector<LONG> huge{2'000'000'000, 1, -2'000'000'000};
  EXPECT_HR(LoadNew(HandBuilt{kNewestVersion, NameOf(cities_), huge}.Build()), E_OUTOFMEMORY);
  EXPECT_OK(LoadNew(HandBuilt{kNewestVersion, nullptr, huge}.Build()));
}

TEST_F(CorvelPersistence, PassesOverAnUnknownNameButNotAnUnknownRenderer) {
  const auto without_class = [bytes = Save(layer_)](const CLSID& class_id) {
    Bytes changed = bytes;
    ++changed[FindBytes(bytes, BytesOf([&](StreamWriter& out) { out.Guid(class_id); })).value()];
    return changed;
  };
  ASSERT_OK(LoadNew(without_class(CLSID_FeatureClassName)));
  EXPECT_FALSE(Get(layer_, &ILayer::get_Valid));
  EXPECT_EQ(Get(layer_, &ICorvel::get_DisplayField), L"NAME");

  EXPECT_HR(LoadNew(without_class(CLSID_SimpleRenderer)), E_FAIL);
  EXPECT_TRUE(Get(layer_, &IGeoCorvel::get_Renderer));
}

TEST_F(CorvelPersistence, ALoadThatFailsAtTheRendererKeepsTheLayersOwnChangesToBeDrawn) {
  const Bytes bytes = Save(layer_);
  const auto renderer_at = FindBytes(bytes, BytesOf([](StreamWriter& out) { out.Guid(CLSID_SimpleRenderer); }));
  const auto name_at = FindBytes(bytes, BytesOf([](StreamWriter& out) { out.Guid(CLSID_FeatureClassName); }));
  ASSERT_TRUE(renderer_at && name_at);
  Bytes unknown_renderer = bytes;
  ++unknown_renderer[*renderer_at];
  const Bytes cut_name(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(*name_at + 24));
  for (const Bytes& broken : {unknown_renderer, cut_name}) {
    layer_ = Create<IGeoCorvel>(CLSID_Corvel);
    ASSERT_OK(Layer<ILayerDrawingProperties>()->put_DrawingPropertiesChanged(VARIANT_TRUE));
    EXPECT_HR(Load(layer_, broken), E_FAIL);
    EXPECT_TRUE(Get(Layer<ILayerDrawingProperties>(), &ILayerDrawingProperties::get_DrawingPropertiesChanged));
  }
}

TEST_F(CorvelPersistence, ALoadReplacesTheJoinRelatesRestrictionAndSelection) {
  const Bytes plain = Save(layer_);
  Furnish();
  ASSERT_OK(Load(layer_, plain));
  EXPECT_THAT(ShownIds(layer_), ElementsAre(1, 2, 3));
  EXPECT_THAT(SelectedIds(layer_), IsEmpty());
  EXPECT_FALSE(Get(Layer<IDataSourceHelperJoins>(), &IDataSourceHelperJoins::get_HasJoins));
  EXPECT_FALSE(Get(Layer<IDataSourceHelperRelates>(), &IDataSourceHelperRelates::get_HasRelates));
}

TEST_F(CorvelPersistence, AStreamThatFailsAtAnyByteGivesAnErrorAndAUsableLayer) {
  Furnish();
  const Bytes absolute = Save(layer_);
  const auto original = layer_;
  Layer<IDataLayer>()->put_RelativeBasePath(BString{L"/elsewhere"});
  const size_t relative_size = Save(original).size();
  for (size_t size = 0; size < relative_size; ++size) {
    const auto stream = Make<TestStream>();
    stream->FailAt(size);
    ASSERT_TRUE(FAILED(Layer<IPersistStream>()->Save(stream, FALSE))) << size;
  }
  Layer<IDataLayer>()->put_RelativeBasePath(nullptr);
  EXPECT_EQ(Save(layer_), absolute);

  const auto display = Make<DiscardingDisplay>(host::View{100, 50});
  for (size_t size = 0; size < absolute.size(); ++size) {
    ASSERT_TRUE(FAILED(LoadNew({absolute.begin(), absolute.begin() + static_cast<ptrdiff_t>(size)}))) << size;
    if (size % 16 != 0) continue;  // most neighbouring bytes belong to one field
    layer_->Draw(quorDrawPhase::Geography, display, nullptr);
    ASSERT_OK(Layer<IPersistStream>()->Save(Make<TestStream>(), FALSE));
  }
  ASSERT_OK(Load(layer_, absolute));
  EXPECT_THAT(ShownIds(layer_), ElementsAre(1, 2));
}

}  // namespace
}  // namespace quor::test
