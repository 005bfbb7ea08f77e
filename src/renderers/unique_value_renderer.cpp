// The fields, values and classes of the unique-value renderer.
#include "renderers/unique_value_renderer.h"

#include "renderers/value_clause_writer.h"

namespace quor::plotra {
namespace {

// COM lets a null BSTR stand for an empty string, but a view cannot be built from a null pointer.
// The view ends at the first null character, even if the BSTR is longer.
std::wstring_view ViewOf(BSTR text) { return text ? text : L""; }

}  // namespace

// Fields

HRESULT UniqueValueRenderer::get_Field(LONG index, BSTR* name) {
  RETURN_IF_NULL(name);
  // The index is checked against the counted names, not against kMaxFields: with a field count of
  // 1, index 1 is refused although the array has a place for it.
  return HasIndex(Fields(), index) ? Answer(name, field_names_[index]) : E_INVALIDARG;
}

HRESULT UniqueValueRenderer::put_Field(LONG index, BSTR name) {
  // Giving a field a name also sets its flag. This call comes first because it checks the index,
  // so that field_names_ is not touched with a bad one.
  RETURN_IF_FAILED(put_FieldFlag(index, VARIANT_TRUE));
  return Store(field_names_[index], name);
}

HRESULT UniqueValueRenderer::put_FieldFlag(LONG index, VARIANT_BOOL flag) {
  // VARIANT_TRUE, which is -1, stores 1, and every other value stores 0.
  return HasIndex(Fields(), index) ? Store(field_flags_[index], flag == VARIANT_TRUE) : E_INVALIDARG;
}

HRESULT UniqueValueRenderer::put_FieldCount(LONG count) {
  // A lower count hides the later names but does not clear them; raising it again brings them
  // back.
  return count >= 0 && count <= kMaxFields ? Store(field_count_, count) : E_INVALIDARG;
}

// The class of all other values

ISymbol* UniqueValueRenderer::DefaultSymbol() {
  // The legend class can be changed without this renderer being told, so its symbol is copied back
  // before use. The pointer returned is borrowed from default_symbol_, and a caller that keeps it
  // must add its own reference.
  if (const auto legend_class = DefaultClass()) default_symbol_ = Get(legend_class, &ILegendClass::get_Symbol);
  return default_symbol_;
}

const String& UniqueValueRenderer::DefaultLabel() {
  // An empty label in the legend does not replace the one held here.
  if (String shown = Get(DefaultClass(), &ILegendClass::get_Label); !shown.empty()) default_label_ = std::move(shown);
  return default_label_;
}

HRESULT UniqueValueRenderer::putref_DefaultSymbol(ISymbol* symbol) {
  default_symbol_ = symbol;
  // The default class cannot be in use without a symbol, so taking the symbol away removes the
  // class too.
  return symbol ? S_OK : put_UseDefaultSymbol(VARIANT_FALSE);
}

HRESULT UniqueValueRenderer::get_DefaultSymbol(ISymbol** symbol) {
  RETURN_IF_NULL(symbol);
  return Answer(symbol, DefaultSymbol());
}

HRESULT UniqueValueRenderer::get_DefaultLabel(BSTR* label) try {
  RETURN_IF_NULL(label);
  return Answer(label, DefaultLabel());
}
CATCH_RETURN()

HRESULT UniqueValueRenderer::put_DefaultLabel(BSTR label) {
  // DefaultLabel() reads the label back from the class, so without this call the next read would
  // bring the old text back.
  if (const auto legend_class = DefaultClass()) legend_class->put_Label(label);
  return Store(default_label_, label);
}

HRESULT UniqueValueRenderer::put_UseDefaultSymbol(VARIANT_BOOL use) try {
  if (use == VARIANT_TRUE && !default_symbol_) return E_INVALIDARG;
  // The class is inserted only on the change from off to on and removed only on the change back,
  // so a repeated call does not add a second one. The flag is stored last, and a failed insertion
  // leaves it off.
  if (use && !use_default_) RETURN_IF_FAILED(values_.InsertDefaultClass(default_symbol_, default_label_));
  if (!use && use_default_) values_.RemoveDefaultClass();
  return Store(use_default_, use);
}
CATCH_RETURN()

// Values

HRESULT UniqueValueRenderer::get_Value(LONG index, BSTR* value) {
  RETURN_IF_NULL(value);
  return values_.HasValueAt(index) ? Answer(value, values_.ValueAt(index)) : E_INVALIDARG;
}

HRESULT UniqueValueRenderer::put_Value(LONG index, BSTR value) try { return values_.Rename(index, value); }
CATCH_RETURN()

bool UniqueValueRenderer::Refers(BSTR value) const {
  const auto* record = values_.Find(ViewOf(value));
  // False for a value that is not in the table as well as for one with a class of its own.
  return record && record->referenced;
}

HRESULT UniqueValueRenderer::get_ReferenceValue(BSTR value, BSTR* referenced) {
  RETURN_IF_NULL(referenced);
  // Refers has just found the record and its reference, so the second lookup can be dereferenced
  // without a test.
  return Refers(value) ? Answer(referenced, *values_.Find(ViewOf(value))->referenced) : E_INVALIDARG;
}

HRESULT UniqueValueRenderer::put_ReferenceValue(BSTR value, BSTR referenced) try {
  return values_.Refer(value, referenced);
}
CATCH_RETURN()

template <class Argument>
HRESULT UniqueValueRenderer::OnClassOf(BSTR value, HRESULT (ILegendClass::*method)(Argument), Argument argument) {
  ComPtr<ILegendClass> legend_class;
  RETURN_IF_FAILED(values_.FindClass(ViewOf(value), legend_class));
  return PassOn(legend_class, method, argument);
}

HRESULT UniqueValueRenderer::get_Symbol(BSTR value, ISymbol** symbol) {
  RETURN_IF_FAILED(Answer(symbol, nullptr));
  // A referring value answers S_OK with a null symbol, and get_ReferenceValue tells whose symbol
  // it shares. Update relies on this: it finds no old symbol for such a value and makes a new one.
  return Refers(value) ? S_OK : OnClassOf(value, &ILegendClass::get_Symbol, symbol);
}

HRESULT UniqueValueRenderer::put_Symbol(BSTR value, ISymbol* symbol) {
  if (Refers(value)) return E_INVALIDARG;
  // The cache was built from the symbols as they stood; dropping it makes the next lookup build
  // one that knows the new symbol.
  symbol_cache_.reset();
  return OnClassOf(value, &ILegendClass::putref_Symbol, symbol);
}

HRESULT UniqueValueRenderer::get_Label(BSTR value, BSTR* label) {
  RETURN_IF_NULL(label);
  return OnClassOf(value, &ILegendClass::get_Label, label);
}

HRESULT UniqueValueRenderer::put_Label(BSTR value, BSTR label) {
  return OnClassOf(value, &ILegendClass::put_Label, label);
}

HRESULT UniqueValueRenderer::get_Description(BSTR value, BSTR* description) {
  RETURN_IF_NULL(description);
  return OnClassOf(value, &ILegendClass::get_Description, description);
}

HRESULT UniqueValueRenderer::put_Description(BSTR value, BSTR description) {
  return OnClassOf(value, &ILegendClass::put_Description, description);
}

HRESULT UniqueValueRenderer::get_Heading(BSTR value, BSTR* heading) {
  RETURN_IF_NULL(heading);
  // The heading is the group's, even when the host has taken the class out of it.
  LegendPlace place;
  RETURN_IF_FAILED(values_.PlaceOf(ViewOf(value), place));
  // The place may lie outside the groups, for instance with a group of -1, and then E_FAIL is the
  // answer.
  return HasIndex(values_.Groups(), place.group) ? values_.Groups()[place.group]->get_Heading(heading) : E_FAIL;
}

HRESULT UniqueValueRenderer::put_Heading(BSTR value, BSTR heading) try {
  return values_.MoveUnderHeading(ViewOf(value), heading);
}
CATCH_RETURN()

HRESULT UniqueValueRenderer::AddValue(BSTR value, BSTR heading, ISymbol* symbol) try {
  // Adding a value that is already there only gives it the new symbol; the heading passed in is
  // not used.
  if (const auto* record = values_.Find(ViewOf(value))) {
    if (record->referenced) return E_INVALIDARG;
    put_Symbol(value, symbol);  // what the legend class answers is its own affair
    return S_OK;
  }
  // Without a symbol the value gets the default symbol, which may itself be null.
  return values_.Add(value, heading, symbol ? symbol : default_symbol_.Get());
}
CATCH_RETURN()

HRESULT UniqueValueRenderer::RemoveValue(BSTR value) { return values_.Remove(ViewOf(value)); }

HRESULT UniqueValueRenderer::RemoveAllValues() {
  values_ = values_.Emptied();
  // The default class went with the values, so its flag must follow. The default symbol and label
  // stay, and put_UseDefaultSymbol can build the class again from them.
  return Store(use_default_, VARIANT_FALSE);
}

HRESULT UniqueValueRenderer::get_ColorRamp(IColorRamp** ramp) {
  RETURN_IF_FAILED(Answer(ramp, color_ramp_));
  return color_ramp_ ? S_OK : E_FAIL;
}

// The legend

HRESULT UniqueValueRenderer::LookupClassIndex(BSTR value, LONG* group_index, LONG* class_index) {
  RETURN_IF_NULL(group_index, class_index);
  LegendPlace place;
  // The two results are written only after the lookup has succeeded, so a failure leaves the
  // caller's variables alone.
  RETURN_IF_FAILED(values_.Resolve(ViewOf(value), place));
  *group_index = place.group;
  *class_index = place.index;
  return S_OK;
}

HRESULT UniqueValueRenderer::get_LegendGroup(LONG index, ILegendGroup** group) {
  RETURN_IF_NULL(group);
  return HasIndex(values_.Groups(), index) ? Answer(group, values_.Groups()[index]) : E_INVALIDARG;
}

// The flat list of classes, in which the default class comes last

HRESULT UniqueValueRenderer::get_ClassCount(LONG* count) try { return Answer(count, ClassCount()); }
CATCH_RETURN()

HRESULT UniqueValueRenderer::get_Class(LONG index, BSTR* label) try {
  RETURN_IF_NULL(label);
  if (index < 0 || index >= ClassCount()) return E_INVALIDARG;
  const auto& classes = values_.Classes();
  // With two classes and the default class in use the count is 3: indexes 0 and 1 are in the list,
  // and 2, which passed the check above but is not in it, means the default class. A listed class
  // is shown by the label of its first value, so its list of values must not be empty.
  return HasIndex(classes, index) ? get_Label(BString{classes[index].front()}, label) : get_DefaultLabel(label);
}
CATCH_RETURN()

HRESULT UniqueValueRenderer::get_WhereClause(LONG index, ITable* table, BSTR* clause) try {
  if (!table || index < 0 || index >= ClassCount()) return E_INVALIDARG;
  RETURN_IF_NULL(clause);
  ValueClauseWriter writer{table, delimiter_};
  RETURN_IF_FAILED(writer.PrepareWhereFields(Fields()));
  const auto& classes = values_.Classes();
  // The default class has no values to name, so its clause excludes those of all the other
  // classes.
  const String text = HasIndex(classes, index) ? writer.AnyOf(classes[index]) : writer.NoneOf(values_.Values());
  RETURN_IF_FAILED(Answer(clause, text));
  // S_FALSE tells the caller that the call succeeded but the clause is empty.
  return text.empty() ? S_FALSE : S_OK;
}
CATCH_RETURN()

}  // namespace quor::plotra
