#pragma once

#include <array>
#include <optional>

#include "plotra/host/color.h"
#include "plotra/unique_value_renderer.h"
#include "renderers/feature_renderer.h"
#include "renderers/symbol_cache.h"
#include "renderers/value_table.h"

namespace quor::plotra {

/// Draws each feature with the symbol of the value that up to three of its fields form.
class UniqueValueRenderer final
    : public Object<UniqueValueRenderer, IUniqueValueRenderer, IUniqueValueRenderer2, FeatureRenderer,
                    IFeatureRendererUpdate, IRendererClasses, ILookupLegendClass, IUniqueValueRendererAdmin> {
 public:
  static constexpr const wchar_t* kClassName = L"UniqueValueRenderer";
  static constexpr CLSID kClassID = CLSID_UniqueValueRenderer;

  UniqueValueRenderer() { MakeTransparencyFilterOnce(); }
  UniqueValueRenderer(const UniqueValueRenderer&) = delete;
  UniqueValueRenderer& operator=(const UniqueValueRenderer&) = delete;
  /// Lets go of the values as RemoveAllValues does, before the rest.
  ~UniqueValueRenderer() { RemoveAllValues(); }

  // IUniqueValueRenderer. Its two getters of fields also serve ILookupLegendClass.
  HRESULT get_Field(LONG index, BSTR* name) override;
  HRESULT put_Field(LONG index, BSTR name) override;
  HRESULT put_FieldFlag(LONG index, VARIANT_BOOL flag) override;
  HRESULT get_FieldDelimiter(BSTR* delimiter) override { return Answer(delimiter, delimiter_); }
  HRESULT put_FieldDelimiter(BSTR delimiter) override { return Store(delimiter_, delimiter); }
  HRESULT get_FieldCount(LONG* count) override { return Answer(count, field_count_); }
  HRESULT put_FieldCount(LONG count) override;
  HRESULT get_DefaultSymbol(ISymbol** symbol) override;
  HRESULT putref_DefaultSymbol(ISymbol* symbol) override;
  HRESULT get_DefaultLabel(BSTR* label) override;
  HRESULT put_DefaultLabel(BSTR label) override;
  HRESULT get_UseDefaultSymbol(VARIANT_BOOL* use) override { return Answer(use, use_default_); }
  HRESULT put_UseDefaultSymbol(VARIANT_BOOL use) override;
  HRESULT get_ValueCount(LONG* count) override { return Answer(count, values_.Count()); }
  HRESULT get_Value(LONG index, BSTR* value) override;
  HRESULT put_Value(LONG index, BSTR value) override;
  HRESULT get_ReferenceValue(BSTR value, BSTR* referenced) override;
  HRESULT put_ReferenceValue(BSTR value, BSTR referenced) override;
  HRESULT get_Symbol(BSTR value, ISymbol** symbol) override;
  HRESULT put_Symbol(BSTR value, ISymbol* symbol) override;
  HRESULT get_Label(BSTR value, BSTR* label) override;
  HRESULT put_Label(BSTR value, BSTR label) override;
  HRESULT get_Description(BSTR value, BSTR* description) override;
  HRESULT put_Description(BSTR value, BSTR description) override;
  HRESULT get_Heading(BSTR value, BSTR* heading) override;
  HRESULT put_Heading(BSTR value, BSTR heading) override;
  HRESULT AddValue(BSTR value, BSTR heading, ISymbol* symbol) override;
  HRESULT RemoveValue(BSTR value) override;
  HRESULT RemoveAllValues() override;
  HRESULT get_ColorSchemeName(BSTR* name) override { return Answer(name, color_scheme_name_); }
  HRESULT put_ColorSchemeName(BSTR name) override { return Store(color_scheme_name_, name); }
  HRESULT get_UserText(BSTR* text) override { return Answer(text, user_text_); }
  HRESULT put_UserText(BSTR text) override { return Store(user_text_, text); }

  // IUniqueValueRenderer2
  HRESULT get_ColorRamp(IColorRamp** ramp) override;
  HRESULT putref_ColorRamp(IColorRamp* ramp) override { return ramp ? Store(color_ramp_, ramp) : E_INVALIDARG; }
  HRESULT get_ValueQueryFlag(VARIANT_BOOL* flag) override { return Answer(flag, value_query_flag_); }
  HRESULT put_ValueQueryFlag(VARIANT_BOOL flag) override { return Store(value_query_flag_, flag); }
  HRESULT get_ReverseColors(VARIANT_BOOL* reverse) override { return Answer(reverse, reverse_colors_); }
  HRESULT put_ReverseColors(VARIANT_BOOL reverse) override { return Store(reverse_colors_, reverse); }

  // IUniqueValueRendererAdmin and ILegendInfo
  HRESULT LookupClassIndex(BSTR value, LONG* group_index, LONG* class_index) override;
  HRESULT get_LegendGroupCount(LONG* count) override { return Answer(count, values_.Groups().size()); }
  HRESULT get_LegendGroup(LONG index, ILegendGroup** group) override;

  // IRendererClasses
  HRESULT get_ClassCount(LONG* count) override;
  HRESULT get_Class(LONG index, BSTR* label) override;
  HRESULT get_WhereClause(LONG index, ITable* table, BSTR* clause) override;

  // IFeatureRenderer, ILookupSymbol and ILookupLegendClass: unique_value_drawing.cpp
  HRESULT CanRender(IFeatureClass* feature_class, IDisplay* display, VARIANT_BOOL* can_render) override;
  HRESULT PrepareFilter(IFeatureClass* feature_class, IQueryFilter* filter) override;
  HRESULT Draw(IFeatureCursor* cursor, quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel) override;
  HRESULT get_SymbolByFeature(IFeature* feature, ISymbol** symbol) override;
  HRESULT LookupSymbol(VARIANT_BOOL first_pass, IFeature* feature, ISymbol** symbol) override;
  HRESULT LookupLegendClass(IFeature* feature, LONG* group_index, LONG* class_index) override;

  // IPersistStream and IXMLSerialize: unique_value_persistence.cpp
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;
  HRESULT Load(IStream* stream) override;
  HRESULT Serialize(IXMLSerializeData* data) override;
  HRESULT Deserialize(IXMLSerializeData* data) override;

  // IFeatureRendererUpdate: unique_value_update.cpp
  HRESULT Update(IUnknown* layer) override;

 private:
  static constexpr LONG kMaxFields = 3;

  std::span<const String> Fields() const { return std::span{field_names_}.first(field_count_); }
  std::span<const LONG> FieldIndexes() const { return std::span{field_indexes_}.first(field_count_); }
  StringArray ClassifyingFields() const override { return {Fields().begin(), Fields().end()}; }

  ComPtr<ILegendClass> DefaultClass() const {
    return use_default_ ? values_.ClassAt(ValueTable::kDefaultPlace) : nullptr;
  }
  /// While the default class exists, these two take over what the legend shows for it.
  ISymbol* DefaultSymbol();
  const String& DefaultLabel();
  LONG ClassCount() { return static_cast<LONG>(values_.Classes().size()) + (use_default_ ? 1 : 0); }
  bool Refers(BSTR value) const;
  /// Calls a method of the legend class that draws `value`.
  template <class Argument>
  HRESULT OnClassOf(BSTR value, HRESULT (ILegendClass::*method)(Argument), Argument argument);

  // Drawing
  const SymbolCache& BuildSymbolCache() { return symbol_cache_.emplace(values_); }
  /// The cache that the last lookups built, or a new one when there is none or the values changed since.
  const SymbolCache& CurrentSymbolCache();
  /// Draws one feature with its class's symbol, or at a level the symbol's share of it.
  void DrawValueFeature(FeaturePainter& painter, IFeature* feature, ISymbol* symbol) const;
  /// The symbol of the cache and the class of the value that forms `key`, else the class of all other values. `place`,
  /// when given, gets where the class stands, or -1 and -1 for the class of all other values; it is left as it is for
  /// a value of no class.
  LegendMatch LookupValueSymbol(const SymbolCache& cache, std::optional<std::wstring_view> key,
                                LegendPlace* place = nullptr);

  // Persistence
  void SaveFields(StreamWriter& out) const;
  void LoadFields(StreamReader& in);
  void LoadUseDefault(StreamReader& in);
  void ResetForXml();
  ComPtr<IUniqueValueInfo> MakeValueInfo(LONG index) const;
  void SerializeValues(XmlWriter& out) const;
  void DeserializeValues(XmlReader& in);

  // Update
  ComPtr<IUniqueValueInfos> QueryValues(ITable* table) const;
  String Heading() const;
  ComPtr<ISymbol> ColoredCopy(ISymbol* model, LONG position) const;
  HRESULT FillTable(IUniqueValueInfos* found, ISymbol* model, const std::vector<ComPtr<ISymbol>>& old_symbols,
                    ValueTable& table) const;

  std::array<String, kMaxFields> field_names_;
  std::array<LONG, kMaxFields> field_indexes_{kNoField, kNoField, kNoField};
  std::array<BYTE, kMaxFields> field_flags_{};
  LONG field_count_ = 0;
  String delimiter_ = L", ";

  ValueTable values_;
  std::optional<SymbolCache> symbol_cache_;
  ComPtr<ISymbol> default_symbol_;
  String default_label_ = Text(StringId::AllOtherValues);
  VARIANT_BOOL use_default_ = VARIANT_FALSE;

  ComPtr<IColorRamp> color_ramp_;
  VARIANT_BOOL reverse_colors_ = VARIANT_FALSE;
  VARIANT_BOOL value_query_flag_ = VARIANT_FALSE;
  String color_scheme_name_;
  String user_text_;
};

}  // namespace quor::plotra
