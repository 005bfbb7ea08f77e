/*
 * Covers what a layer does with its symbols: when a new renderer is a change, which symbols call
 * for a display filter or a whole redraw, where label classes and default renderers come from, and
 * how legend counts are kept. Small COM objects defined here act as symbols, extensions and
 * providers, so that a test can set their answers. Tests of changes call TakeChanged to drop
 * earlier ones, then act and call it again. A legend count lowers a pending flag when it finishes,
 * and leaves it up when it is cancelled or fails.
 */
#include "plotra/host/expression.h"
#include "plotra/unique_value_renderer.h"
#include "tests/corvel/draw_spy.h"
#include "tests/support/disguise.h"
#include "tests/support/registered_class.h"

namespace quor::test {
namespace {

using CorvelSymbology = CityLayerTest;

/// A symbol of the host's own that has one trait, and draws nothing.
template <class ITrait>
class SymbolWith final : public Object<SymbolWith<ITrait>, ISymbol, ITrait> {
 public:
  HRESULT SetupDC(OLE_HANDLE, IDisplayTransformation*) override { return S_OK; }
  HRESULT ResetDC() override { return S_OK; }
  HRESULT Draw(IGeometry*) override { return S_OK; }
  HRESULT QueryBoundary(OLE_HANDLE, IDisplayTransformation*, IGeometry*, IPolygon*) override { return E_INVALIDARG; }
};

TEST_F(CorvelSymbology, ANewRendererIsAChangeUnlessItSavesTheSameBytes) {
  // Drops earlier changes, gives the layer a new simple renderer and tells whether that was
  // noticed. The renderer object differs on each call, so a false answer means that contents were
  // compared, not objects.
  const auto changes = [&](ISymbol* symbol) {
    TakeChanged(layer_);
    EXPECT_EQ(Get(Symbolize(layer_, symbol), &ISimpleRenderer::get_Symbol), symbol);
    return TakeChanged(layer_);
  };
  layer_->put_Visible(VARIANT_FALSE);
  EXPECT_TRUE(changes(host::MakeMarker(kRed)));
  EXPECT_FALSE(changes(host::MakeMarker(kRed)));
  EXPECT_TRUE(changes(host::MakeMarker(kRed + 1)));

  const auto unsavable = Make<DrawSpy>();
  // With no saved bytes to compare, even setting the same object again is a change.
  for (int twice = 0; twice < 2; ++twice) {
    layer_->putref_Renderer(unsavable);
    EXPECT_TRUE(TakeChanged(layer_));
  }
  EXPECT_HR(layer_->putref_Renderer(nullptr), E_POINTER);
  EXPECT_TRUE(SameObject(Get(layer_, &IGeoCorvel::get_Renderer), unsavable));
}

TEST_F(CorvelSymbology, TheComparisonOfRenderersClearsTheirDirtyFlags) {
  const auto old_renderer = Make<PlainRenderer>();
  const auto new_renderer = Make<PlainRenderer>();
  ASSERT_OK(layer_->putref_Renderer(old_renderer));
  TakeChanged(layer_);
  ASSERT_OK(layer_->putref_Renderer(new_renderer));
  EXPECT_FALSE(TakeChanged(layer_));
  // Each list holds the clear-dirty argument of the saves made on that renderer. One TRUE in each
  // means that the comparison saved both once and had both forget their unsaved changes.
  EXPECT_THAT(old_renderer->saves, ElementsAre(TRUE));
  EXPECT_THAT(new_renderer->saves, ElementsAre(TRUE));
}

TEST_F(CorvelSymbology, SpecialSymbolsAreBackInTheLegendAfterTheComparison) {
  const auto values = Create<IUniqueValueRenderer>(CLSID_UniqueValueRenderer);
  const auto special = Make<SymbolWith<ISpecialSymbol>>();
  values->AddValue(BString{L"a"}, nullptr, special);
  TakeChanged(layer_);
  EXPECT_OK(layer_->putref_Renderer(As<IFeatureRenderer>(values)));
  EXPECT_TRUE(TakeChanged(layer_));
  // Asks for the same object, so a copy read back from saved bytes would not pass.
  EXPECT_TRUE(SameObject(Get(values, &IUniqueValueRenderer::get_Symbol, BString{L"a"}), special));
}

TEST_F(CorvelSymbology, ARendererThatNeedsACompanionHasOneForAsLongAsItIsTheLayers) {
  const auto extensions = [&] { return Get(Layer<ILayerExtensions>(), &ILayerExtensions::get_ExtensionCount); };
  const auto needy = Make<DrawSpy>();
  // The renderer itself goes in as an extension first, so the count starts at 1. Setting it twice
  // must add one companion, which gives 2, and the next renderer must take away that companion but
  // not the entry made by hand.
  Layer<ILayerExtensions>()->AddExtension(needy->Inner());
  needy->needs_companion = true;
  layer_->putref_Renderer(needy);
  layer_->putref_Renderer(needy);
  EXPECT_EQ(extensions(), 2);
  Symbolize(layer_, nullptr);
  EXPECT_EQ(extensions(), 1);
  EXPECT_TRUE(SameObject(Get(Layer<ILayerExtensions>(), &ILayerExtensions::get_Extension, 0), needy));
}

TEST_F(CorvelSymbology, TellsWhichSymbolsNeedAFilterOrAWholeRedraw) {
  const auto dashed = Create<IDecoratedLineSymbol>(CLSID_DecoratedLineSymbol);
  const auto dashes = Create<ILineTemplate>(CLSID_LineTemplate);
  // The pattern makes the difference: the decorated line without a template, in the second case,
  // needs no redraw. The third case puts the dashed line two levels deep, in a layered symbol that
  // is the outline of a fill.
  dashes->AddPatternElement(2, 1);
  dashes->put_Interval(3);
  dashed->putref_Template(dashes);
  const struct {
    ComPtr<ISymbol> symbol;
    bool filters;
    bool refreshes;
  } cases[] = {
      {nullptr, false, false},
      {host::MakeFill(kRed, Create<ISymbol>(CLSID_DecoratedLineSymbol)), false, false},
      {host::MakeFill(kRed, host::MakeLayered({host::MakeLine(kRed), As<ISymbol>(dashed)})), false, true},
      {Make<SymbolWith<IRefreshedSymbol>>(), false, true},
      {Make<SymbolWith<IFilteredSymbol>>(), true, false},
      {Make<SymbolWith<IBlendingSymbol>>(), true, false},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(&expected - cases);
    Symbolize(layer_, expected.symbol);
    EXPECT_EQ(Get(Layer<IDisplayAdmin>(), &IDisplayAdmin::get_UsesFilter) != 0, expected.filters);
    EXPECT_EQ(Get(Layer<ILayerRefreshAdmin>(), &ILayerRefreshAdmin::get_NeedsRefresh) != 0, expected.refreshes);
  }
}

/// The display question of a renderer, which writes its answer and then gives its result.
class FilterQuestion final : public Object<FilterQuestion, IDisplayAdmin> {
 public:
  FilterQuestion(VARIANT_BOOL uses, HRESULT result) : uses_(uses), result_(result) {}

  // The answer is written even when the result is a failure, so a caller that passes over the
  // result would read true in the E_FAIL case below.
  HRESULT get_UsesFilter(VARIANT_BOOL* uses) override {
    *uses = uses_;
    return result_;
  }

 private:
  VARIANT_BOOL uses_;
  HRESULT result_;
};

TEST_F(CorvelSymbology, ARendererNeedsTheFilterOnlyWhenItSaysSoAndSucceeds) {
  const auto renderer = Make<PlainRenderer>();
  ASSERT_OK(layer_->putref_Renderer(renderer));
  const struct {
    VARIANT_BOOL uses;
    HRESULT result;
    bool filters;
  } cases[] = {{VARIANT_TRUE, S_OK, true}, {VARIANT_TRUE, E_FAIL, false}, {VARIANT_FALSE, S_OK, false}};
  for (const auto& given : cases) {
    SCOPED_TRACE(&given - cases);
    // For as long as this object lives, the renderer answers for IDisplayAdmin with the question
    // made here, so it has to outlast the check.
    const Disguise answering{As<IFeatureRenderer>(renderer), IID_IDisplayAdmin,
                             Make<FilterQuestion>(given.uses, given.result)};
    EXPECT_EQ(Get(Layer<IDisplayAdmin>(), &IDisplayAdmin::get_UsesFilter) != 0, given.filters);
  }
}

/// A symbol of two blending kinds, which answers from a list whether it needs the display filter.
class TwoKinds final : public Object<TwoKinds, ISymbol, IBlendingSymbol, IBlendingSymbol2, ISymbolFilterQuery> {
 public:
  HRESULT SetupDC(OLE_HANDLE, IDisplayTransformation*) override { return S_OK; }
  HRESULT ResetDC() override { return S_OK; }
  HRESULT Draw(IGeometry*) override { return S_OK; }
  HRESULT QueryBoundary(OLE_HANDLE, IDisplayTransformation*, IGeometry*, IPolygon*) override { return E_INVALIDARG; }
  // Uses up one answer per question, so what is left in the list tells how many were asked. With
  // an empty list it fails and leaves the output alone.
  HRESULT get_UsesDisplayFilter(VARIANT_BOOL* uses) override {
    if (answers.empty()) return E_FAIL;
    *uses = answers.front();
    answers.erase(answers.begin());
    return S_OK;
  }

  std::vector<VARIANT_BOOL> answers;
};

TEST_F(CorvelSymbology, ASymbolOfSeveralKindsIsAskedForEachAndItsLastAnswerCounts) {
  const auto symbol = Make<TwoKinds>();
  Symbolize(layer_, symbol);
  // Filled in after Symbolize, so questions asked while the symbol is being set use up none. The
  // two blending kinds then take the first two answers, the false one replaces the true one before
  // it, and the third is left over.
  symbol->answers = {VARIANT_TRUE, VARIANT_FALSE, VARIANT_TRUE};
  EXPECT_FALSE(Get(Layer<IDisplayAdmin>(), &IDisplayAdmin::get_UsesFilter));
  EXPECT_THAT(symbol->answers, ElementsAre(VARIANT_TRUE));
}

TEST_F(CorvelSymbology, KeepsACopyOfItsDisplayFilterAndTakesTheTransparencyFromIt) {
  const auto filters = Layer<IDisplayFilterManager>();
  const auto filter = Create<ITransparencyDisplayFilter>(CLSID_TransparencyDisplayFilter);
  filter->put_Transparency(128);
  TakeChanged(layer_);
  EXPECT_OK(filters->putref_DisplayFilter(filter));
  // Alters the original after it was handed over, and the layer's copy must keep its 128. On a
  // scale to 255 that is 128 * 100 / 255 = 50.2, which the layer reports as 50 percent.
  filter->put_Transparency(0);
  EXPECT_TRUE(TakeChanged(layer_));
  EXPECT_TRUE(Get(filters, &IDisplayAdmin::get_UsesFilter));
  EXPECT_EQ(Get(Layer<ILayerEffects>(), &ILayerEffects::get_Transparency), 50);
  EXPECT_EQ(DrawnBy(layer_).at(0).alpha, 128);

  EXPECT_OK(filters->putref_DisplayFilter(nullptr));
  EXPECT_EQ(Get(filters, &IDisplayFilterManager::get_DisplayFilter), nullptr);
  EXPECT_FALSE(Get(filters, &IDisplayAdmin::get_UsesFilter));
}

TEST_F(CorvelSymbology, LabelClassesAreMadeOnDemandCopiedWhenSetAndDroppedWithTheirClassID) {
  const auto first_of = [](ILabelClassCollection* classes) {
    ComPtr<ILabelClass> first;
    classes->QueryItem(0, first.Put(), nullptr, nullptr);
    return As<ILabelExpressionClass>(first);
  };
  ComPtr<ILabelClassCollection> none;
  // A layer without a class has nothing to make label classes from, and says so with S_FALSE, not
  // with a failure.
  EXPECT_HR(Create<IGeoCorvel>(CLSID_Corvel)->get_AnnotationProperties(none.Put()), S_FALSE);

  layer_ = LayerOver(MakeFeatureClass(L"areas", {{L"NAME"}}, {{MakeBox(0, 0, 1, 1)}}));
  const auto made = Get(layer_, &IGeoCorvel::get_AnnotationProperties);
  const auto placement = Get(first_of(made), &ILabelExpressionClass::get_Placement);
  EXPECT_EQ(Get(first_of(made), &ILabelExpressionClass::get_Expression), L"[NAME]");
  EXPECT_EQ(Get(placement, &ILabelPlacement::get_PlacementKind), quorLabelPlacementKind::Polygon);
  EXPECT_EQ(Get(placement, &ILabelPlacement::get_PolygonOption), quorLabelPolygonOption::OnePerPart);

  // The layer copies the collection here, so the expression changed next does not reach it.
  EXPECT_OK(layer_->putref_AnnotationProperties(made));
  first_of(made)->put_Expression(BString{L"changed"});
  const auto kept = Get(layer_, &IGeoCorvel::get_AnnotationProperties);
  EXPECT_EQ(Get(first_of(kept), &ILabelExpressionClass::get_Expression), L"[NAME]");

  // The clone is another object with the same value, so the ids are compared by value and the
  // label classes stay. A different id drops them, and the next request makes new ones.
  EXPECT_OK(layer_->putref_AnnotationPropertiesID(CloneOf(Get(layer_, &IGeoCorvel::get_AnnotationPropertiesID))));
  EXPECT_EQ(Get(layer_, &IGeoCorvel::get_AnnotationProperties), kept);
  EXPECT_OK(layer_->putref_AnnotationPropertiesID(Create<IUID>(CLSID_UID)));
  EXPECT_NE(Get(layer_, &IGeoCorvel::get_AnnotationProperties), kept);
}

// Default renderers.

class DrawingExtension final : public Object<DrawingExtension, IClassExtensionDraw> {
 public:
  HRESULT get_RequiredFields(IFields** out) override { return Answer(out, fields); }
  HRESULT get_Renderer(VARIANT* out) override { return Answer(out, renderer->Inner()); }
  HRESULT get_RendererPropertyPage(IUID** out) override { return Answer(out, page); }
  HRESULT get_HasRenderer(VARIANT_BOOL* has_renderer) override { return Answer(has_renderer, true); }

  ComPtr<IFields> fields;
  ComPtr<DrawSpy> renderer = Make<DrawSpy>();
  ComPtr<IUID> page = Create<IUID>(CLSID_UID);
};

TEST_F(CorvelSymbology, TheExtensionOfAClassChoosesTheRendererAndAddsFields) {
  const auto extension = Make<DrawingExtension>();
  extension->fields = Get(MakeTable(L"needed", {{L"POP"}}), &IClass::get_Fields);
  As<IUIDValue>(extension->page)->SetGuid(&CLSID_Corvel, 0);
  cities_->putref_Extension(extension->Inner());
  // The extension has to be attached, with its fields and page set, before this layer is made,
  // because a layer takes its default renderer from the class it is made over.
  layer_ = LayerOver(cities_);
  EXPECT_TRUE(Get(extension->page, &IUID::Compare, Get(layer_, &IGeoCorvel::get_RendererPropertyPageClassID)));
  DrawnBy(layer_);
  EXPECT_EQ(Get(extension->renderer->filter, &IQueryFilter::get_FieldList), L"Shape,OBJECTID,POP");
}

/// A registered provider of renderers in one colour.
class Provider final : public Object<Provider, IDefaultRendererProvider> {
 public:
  Provider(double priority, COLORREF color) : priority_(priority), color_(color) {}

  /// Lasts as long as the result does.
  RegisteredClass Register() {
    // The colour goes into the class id, so providers registered at the same time need different
    // colours. The factory holds a reference, which keeps a provider alive after the temporary
    // that Make returned is gone.
    const CLSID class_id{color_, 0x5A7E, 0x4C11, {0x9B, 1, 2, 3, 4, 5, 6, 7}};
    return {class_id, [self = As<IUnknown>(this)] { return self; }, &CATID_DefaultRendererProviders};
  }

  HRESULT CanProvide(ICorvel*, VARIANT_BOOL* can) override { return Answer(can, true); }
  HRESULT get_Priority(double* priority) override { return Answer(priority, priority_); }
  // Puts the renderer on the layer itself and reports only whether that worked.
  HRESULT CreateRenderer(ICorvel* layer) override {
    return Symbolize(As<IGeoCorvel>(layer), host::MakeMarker(color_)) ? S_OK : E_FAIL;
  }

 private:
  double priority_;
  COLORREF color_;
};

TEST_F(CorvelSymbology, TheProviderOfHighestPriorityGivesTheDefaultRenderer) {
  // Makes a new layer on each call, since the choice of a default renderer is made anew for each
  // layer.
  const auto default_color = [&] { return DrawnBy(LayerOver(cities_)).at(0).Color(); };
  // A negative priority rules a provider out, even while the test has registered no other.
  const auto never = Make<Provider>(-1, kBlack)->Register();
  EXPECT_NE(default_color(), kBlack);
  const auto low = Make<Provider>(1, kRed)->Register();
  // Registered between the other two, so neither the first nor the last of them wins by its place.
  const auto high = Make<Provider>(2, kGreen)->Register();
  const auto lower = Make<Provider>(0, kBlue)->Register();
  EXPECT_EQ(default_color(), kGreen);
}

// The legend.

class CorvelLegend : public CityLayerTest {
 protected:
  HRESULT Count(ITrackCancel* cancel = nullptr) {
    return Layer<IDynamicLegendLayer>()->UpdateCounts(kLegendCountAll, display_, MakeEnvelope({0, 0, 50, 50}), cancel);
  }
  bool Pending() const { return Get(Layer<IDynamicLegendLayer>(), &IDynamicLegendLayer::get_UpdatePending); }

  ComPtr<RecordingImage> display_ = Make<RecordingImage>();
};

TEST_F(CorvelLegend, CountsEachVisibleFeatureOnceWhateverTheLevelsAndMasks) {
  // Two symbol levels can take a feature through more than one pass, yet it must count once. The
  // count must also leave the level and mask settings as they were, which the checks after it
  // confirm.
  Symbolize(layer_, host::MakeLayered({host::AtLevel(1, host::MakeMarker(kRed)), host::MakeMarker(kBlue)}));
  Layer<ISymbolLevels>()->put_UseSymbolLevels(VARIANT_TRUE);
  Layer<IAdvancedLayerDrawingAdmin>()->put_DrawAsMask(VARIANT_TRUE);
  EXPECT_OK(Count());
  EXPECT_EQ(FirstClassCount(layer_), 2);
  EXPECT_THAT(display_->Drawn(), IsEmpty());
  EXPECT_FALSE(Pending());
  EXPECT_TRUE(Get(Layer<ISymbolLevels>(), &ISymbolLevels::get_UseSymbolLevels));
  EXPECT_TRUE(Get(Layer<IAdvancedLayerDrawingAdmin>(), &IAdvancedLayerDrawingAdmin::get_DrawAsMask));

  Define(L"POP > 5");
  // Nothing is pending now, so the old count of 2 stays although the definition has changed. Once
  // the count is pending again it covers cities 2 and 3, of which one lies in the envelope.
  EXPECT_OK(Count());
  EXPECT_EQ(FirstClassCount(layer_), 2);
  Layer<IDynamicLegendLayer>()->SetUpdatePending();
  EXPECT_OK(Count());
  EXPECT_EQ(FirstClassCount(layer_), 1);
}

TEST_F(CorvelLegend, ACountThatDoesNotRunToItsEndStaysPending) {
  // A cancelled count still returns success, so the pending flag is what tells that the number is
  // not complete.
  EXPECT_OK(Count(Make<CancelAfter>(1)));
  EXPECT_TRUE(Pending());

  Define(L"NO_SUCH_FIELD = 1");
  EXPECT_TRUE(FAILED(Count()));
  EXPECT_TRUE(Pending());
  Define(L"");
  // The failed count must leave nothing behind: the three cities draw again once the definition is
  // cleared.
  EXPECT_EQ(DrawnBy(layer_).size(), 3u);

  layer_->putref_Renderer(Make<DrawSpy>());
  EXPECT_HR(Count(), E_NOTIMPL);
  EXPECT_TRUE(Pending());
  // Starts at a value other than 0 to show that the call clears its output even when it fails.
  LONG groups = 7;
  EXPECT_HR(Layer<ILegendInfo>()->get_LegendGroupCount(&groups), E_NOTIMPL);
  EXPECT_EQ(groups, 0);
}

}  // namespace
}  // namespace quor::test
