/*
 * Builds one class-breaks renderer with three filled classes and holds it through several of its
 * interfaces, so that a setting made through one shows in what another answers. The constructor
 * writes the breaks and symbols, and the helpers read them back from the object as lists in class
 * order, for the tests to compare. The helpers start from `breaks`, so they follow a test that
 * puts another renderer there.
 */
#pragma once

#include "plotra/class_breaks_renderer.h"
#include "tests/renderers/fixture.h"

namespace quor::test {

/// A renderer of the field V, whose red, green and blue markers stand for 0 to 10, to 20 and to 30.
struct ClassBreaksTest : testing::Test {
  ClassBreaksTest() {
    breaks->put_Field(BString{L"V"});
    breaks->put_MinimumValue(0);
    breaks->put_BreakCount(3);
    LONG index = 0;
    for (const COLORREF color : {kRed, kGreen, kBlue}) {
      breaks->put_Break(index, 10 * (index + 1));
      breaks->put_Symbol(index++, host::MakeMarker(color));
    }
  }

  /// The rows give V and then N.
  static ComPtr<IFeatureClass> Points(const RowList& rows) {
    return PointsWith({{L"V", quorFieldType::Double}, {L"N", quorFieldType::Double}}, rows);
  }

  /// What `getter` answers for each class.
  template <class I, class Out>
  auto Each(HRESULT (I::*getter)(LONG, Out*)) const {
    // The getter may belong to another interface than `breaks` has, such as the class minimums of
    // IClassBreaksUIProperties, so that interface is asked for first. With no classes the list is
    // empty.
    const auto source = As<I>(breaks);
    std::vector<decltype(Get(source, getter, 0))> values;
    for (LONG index = 0; index < Get(breaks, &IClassBreaksRenderer::get_BreakCount); ++index) {
      values.push_back(Get(source, getter, index));
    }
    return values;
  }
  StringArray Labels() const { return Each(&IClassBreaksRenderer::get_Label); }
  std::vector<COLORREF> Colors() const {
    std::vector<COLORREF> colors;
    for (const auto& symbol : Each(&IClassBreaksRenderer::get_Symbol)) colors.push_back(host::ColorOf(symbol));
    return colors;
  }
  std::vector<double> Sizes() const {
    std::vector<double> sizes;
    for (const auto& symbol : Each(&IClassBreaksRenderer::get_Symbol)) {
      sizes.push_back(Get(As<IMarkerSymbol>(symbol), &IMarkerSymbol::get_Size));
    }
    return sizes;
  }

  ComPtr<ILegendGroup> Group(LONG index = 0) const {
    return Get(As<ILegendInfo>(breaks), &ILegendInfo::get_LegendGroup, index);
  }
  String Heading() const { return Get(Group(), &ILegendGroup::get_Heading); }
  void Graduate() const { As<ILegendInfo>(breaks)->put_SymbolsAreGraduated(VARIANT_TRUE); }
  void SetBackground() const { breaks->putref_BackgroundSymbol(As<IFillSymbol>(host::MakeFill(kWhite))); }

  /// Shows the features of `clause` in black.
  void Exclude(const wchar_t* clause) const {
    exclusion->put_ExclusionClause(BString{clause});
    exclusion->put_ShowExclusionClass(VARIANT_TRUE);
    exclusion->putref_ExclusionSymbol(host::MakeMarker(kBlack));
  }

  // Has to stay the first member, because the ones below are queried from it as they are
  // initialised in order of declaration. They keep pointing at this renderer when a test assigns
  // another to `breaks`, which is why such tests query again.
  ComPtr<IClassBreaksRenderer> breaks = Create<IClassBreaksRenderer>(CLSID_ClassBreaksRenderer);
  ComPtr<IFeatureRenderer> renderer = As<IFeatureRenderer>(breaks);
  ComPtr<IClassBreaksUIProperties> settings = As<IClassBreaksUIProperties>(breaks);
  ComPtr<IClassBreaksUIProperties2> ramp_settings = As<IClassBreaksUIProperties2>(breaks);
  ComPtr<IDataNormalization> normalization = As<IDataNormalization>(breaks);
  ComPtr<IDataExclusion> exclusion = As<IDataExclusion>(breaks);
};

}  // namespace quor::test
