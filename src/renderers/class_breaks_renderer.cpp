// The classes of the class-breaks renderer, their texts and their where clauses.
#include "renderers/class_breaks_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "renderers/field_delimiters.h"
#include "renderers/symbol_style.h"

namespace quor::plotra {
namespace {

HRESULT OkUnlessFailed(HRESULT result) { return FAILED(result) ? result : S_OK; }

}  // namespace

// The host's objects go from the last of the renderer's fields to the first, the frame's among them, and then those of
// the bases: the dynamic legend's, the sizes', the exclusion's and last the export's.
ClassBreaksRenderer::~ClassBreaksRenderer() {
  ReleaseTransparencyFilter();
  extra_symbol_.Reset();
  color_ramp_.Reset();
  boundary_.Reset();
  ReleaseExclusionSet();
  number_format_.Reset();
  background_.Reset();
  method_.Reset();
  legend_item_.Reset();
  group_.Reset();
  ReleaseLegendCounter();
  ReleaseSizeObjects();
  ReleaseExclusionObjects();
}

IUnknown* ClassBreaksRenderer::FindInterface(REFIID iid) {
  // This renderer answers the transparency field under an ID of its own.
  if (iid == IID_ITransparencyRendererImpl) return FindOwnInterface(IID_ITransparencyRenderer);
  if (iid == IID_ITransparencyRenderer || (iid == IID_ILevelRenderer && background_)) return nullptr;
  return FindInterfaceIn(iid, *this, normalization_);
}

// The field, its normalization and the heading that names them

void ClassBreaksRenderer::SetHeading(const String& heading) const {
  if (group_) group_->put_Heading(BString{heading});
}

HRESULT ClassBreaksRenderer::put_Field(BSTR name) try {
  field_ = name;
  SetHeading(field_);
  return S_OK;
}
CATCH_RETURN()

HRESULT ClassBreaksRenderer::get_Field(LONG index, BSTR* name) {
  RETURN_IF_NULL(name);
  return index == 0 ? get_Field(name) : E_FAIL;
}

// The heading is made afresh, whatever the user made of it; it is still read first.
HRESULT ClassBreaksRenderer::Normalization::put_NormalizationField(BSTR name) try {
  field = name;
  Get(renderer_.group_, &ILegendGroup::get_Heading);
  renderer_.SetHeading(field.empty() ? renderer_.field_ : Ratio(renderer_.field_, field));
  return S_OK;
}
CATCH_RETURN()

// The heading may be the user's own, so it is decorated as it stands, and once more on every call.
HRESULT ClassBreaksRenderer::Normalization::put_NormalizationType(quorDataNormalization value) try {
  type = value;
  renderer_.SetHeading(Decorated(Get(renderer_.group_, &ILegendGroup::get_Heading)));
  return S_OK;
}
CATCH_RETURN()

String ClassBreaksRenderer::Normalization::Decorated(const String& heading) const {
  if (type == quorDataNormalization::Logarithm) return Text(StringId::LogPrefix) + heading;
  if (type == quorDataNormalization::PercentOfTotal) return heading + Text(StringId::PercentOfTotalSuffix);
  return heading;
}

double ClassBreaksRenderer::Normalization::Unnormalized(double bound) const {
  constexpr double kLogarithmBase = 10;
  if (TakesLogarithm()) bound = std::pow(kLogarithmBase, bound);
  if (TakesPercentage()) bound = bound * total / kWholeInPercent;
  return std::clamp(bound, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
}

// The number of classes

HRESULT ClassBreaksRenderer::put_BreakCount(LONG count) try {
  if (count < 0) return E_INVALIDARG;
  double first_size = 0;
  double last_size = 0;
  ComPtr<ISymbol> model;  // for the classes that have no symbol
  if (graduated_ && BreakCount() > 1) {
    const auto first = SymbolAt(0);
    first_size = SymbolSize(first);
    last_size = SymbolSize(SymbolAt(BreakCount() - 1));
    model = CloneOf(first);
  }

  breaks_.resize(count);
  RETURN_IF_FAILED(ResizeLegend(count));
  if (first_size != 0 && last_size != 0) SpreadSizes(first_size, last_size, model);
  return S_OK;
}
CATCH_RETURN()

HRESULT ClassBreaksRenderer::ResizeLegend(LONG count) const {
  if (!group_) return E_FAIL;
  LONG held = Get(group_, &ILegendGroup::get_ClassCount);
  while (held > count) RETURN_IF_FAILED(group_->RemoveClass(--held));
  while (held < count) RETURN_IF_FAILED(group_->InsertClass(held++, Create<ILegendClass>(CLSID_LegendClass)));
  return S_OK;
}

void ClassBreaksRenderer::SpreadSizes(double first, double last, ISymbol* model) const {
  const double step = (last - first) / std::max<LONG>(BreakCount() - 1, 1);
  for (LONG index = 0; index < BreakCount(); ++index) {
    auto symbol = SymbolAt(index);
    if (!symbol) {
      symbol = CloneOf(model);
      OnClass(index, &ILegendClass::putref_Symbol, symbol.Get());
    }
    SetSymbolSize(symbol, first + index * step);
  }
}

// One class

template <class Argument>
HRESULT ClassBreaksRenderer::OnClass(LONG index, HRESULT (ILegendClass::*method)(Argument), Argument argument) const {
  return HasIndex(breaks_, index) ? PassOn(LegendClassAt(group_, index), method, argument) : E_INVALIDARG;
}

HRESULT ClassBreaksRenderer::get_Symbol(LONG index, ISymbol** symbol) {
  if (!HasIndex(breaks_, index)) return E_INVALIDARG;
  RETURN_IF_NULL(symbol);
  *symbol = nullptr;
  ComPtr<ISymbol> own;
  RETURN_IF_FAILED(OnClass(index, &ILegendClass::get_Symbol, own.Put()));
  return own ? CloneAsInterface(own, symbol) : E_INVALIDARG;
}

HRESULT ClassBreaksRenderer::put_Symbol(LONG index, ISymbol* symbol) {
  if (!HasIndex(breaks_, index) || !Is<IClone>(symbol)) return E_INVALIDARG;
  ComPtr<ISymbol> copy;
  RETURN_IF_FAILED(CloneAsInterface(symbol, copy.Put()));
  return OnClass(index, &ILegendClass::putref_Symbol, copy.Get());
}

// A legend class may answer S_FALSE for an empty text; the renderer's texts are there all the same.
HRESULT ClassBreaksRenderer::get_Label(LONG index, BSTR* label) {
  RETURN_IF_NULL(label);
  return OkUnlessFailed(OnClass(index, &ILegendClass::get_Label, label));
}

HRESULT ClassBreaksRenderer::put_Label(LONG index, BSTR label) {
  return OkUnlessFailed(OnClass(index, &ILegendClass::put_Label, label));
}

HRESULT ClassBreaksRenderer::get_Description(LONG index, BSTR* description) {
  RETURN_IF_NULL(description);
  return OkUnlessFailed(OnClass(index, &ILegendClass::get_Description, description));
}

HRESULT ClassBreaksRenderer::put_Description(LONG index, BSTR description) {
  return OkUnlessFailed(OnClass(index, &ILegendClass::put_Description, description));
}

HRESULT ClassBreaksRenderer::get_Break(LONG index, double* value) {
  RETURN_IF_NULL(value);
  return HasIndex(breaks_, index) ? Answer(value, breaks_[index].maximum) : E_INVALIDARG;
}

// The next class keeps its label, though its lower bound has moved too.
HRESULT ClassBreaksRenderer::put_Break(LONG index, double value) try {
  if (!HasIndex(breaks_, index)) return E_INVALIDARG;
  breaks_[index].maximum = value;
  put_Label(index, BString{index == 0 ? String::Format(L"<= %f", value)
                                      : String::Format(L"> %f AND %s <= %f", LowerBound(index), field_, value)});
  return S_OK;
}
CATCH_RETURN()

HRESULT ClassBreaksRenderer::get_ClassMinimum(LONG index, double* value) {
  RETURN_IF_NULL(value);
  return HasIndex(breaks_, index) ? Answer(value, breaks_[index].shown_minimum) : E_INVALIDARG;
}

HRESULT ClassBreaksRenderer::put_ClassMinimum(LONG index, double value) {
  return HasIndex(breaks_, index) ? Store(breaks_[index].shown_minimum, value) : E_INVALIDARG;
}

HRESULT ClassBreaksRenderer::get_WhereClause(LONG index, ITable* table, BSTR* clause) try {
  if (!table || !HasIndex(breaks_, index)) return E_INVALIDARG;
  RETURN_IF_NULL(clause);
  FieldDelimiters delimiters;
  RETURN_IF_FAILED(delimiters.Read(table));
  const LONG break_index = Paired(index);
  const double lower = normalization_.Unnormalized(LowerBound(break_index));
  const double upper = normalization_.Unnormalized(breaks_[break_index].maximum);
  LONG found = kNoField;
  if (!GetFieldIndex(table, field_, found) || std::isunordered(lower, upper)) return S_FALSE;

  const String field = delimiters.Enclose(field_);
  String factor;
  if (normalization_.DividesByField() && GetFieldIndex(table, normalization_.field, found)) {
    factor = L"*" + delimiters.Enclose(normalization_.field);
  }
  // The lowest class holds its lower bound, unless that is 0, which has no logarithm.
  const bool holds_lower = break_index == 0 && !(normalization_.TakesLogarithm() && lower == 0);
  return Answer(clause, String::Format(L"%s %s %lf %s AND %s <= %lf %s", field, holds_lower ? L">=" : L">", lower,
                                       factor, field, upper, factor));
}
CATCH_RETURN()

// Beside the classes

HRESULT ClassBreaksRenderer::putref_BackgroundSymbol(IFillSymbol* symbol) {
  ComPtr<IUnknown> copy;
  RETURN_IF_FAILED(CloneAsInterface(symbol, copy.Put()));
  return Store(background_, As<IFillSymbol>(copy));
}

HRESULT ClassBreaksRenderer::get_LegendGroup(LONG index, ILegendGroup** group) {
  RETURN_IF_NULL(group);
  if (index == 0) return Answer(group, group_);
  return index == 1 && ListsExclusionClass() ? Answer(group, ExclusionGroup()) : E_INVALIDARG;
}

}  // namespace quor::plotra
