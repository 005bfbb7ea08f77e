/*
 * Sorts features into ranges of a numeric field and keeps each range's numbers apart from its
 * looks: the breaks sit in a vector, while symbols, labels and descriptions live in the classes of
 * a legend group. An index of one list is turned into an index of the other by Paired, which
 * matters once the legend runs downwards. The number of classes has to be set first, since the
 * setters for a single class refuse an index beyond the breaks. Bounds are held in normalized
 * units, and the where clause converts them back. An update collects its findings in a Rebuild,
 * and Adopt then stores them mostly through the setters that hosts call.
 */
#pragma once

#include <optional>
#include <vector>

#include "orlan/class_breaks.h"
#include "orlan/data_exclusion.h"
#include "orlan/normalization.h"
#include "plotra/class_breaks_renderer.h"
#include "plotra/host/color.h"
#include "plotra/host/field_info.h"
#include "renderers/feature_renderer.h"

namespace quor::plotra {

/// Draws each feature with the symbol of the range that the value of a numeric field falls in.
class ClassBreaksRenderer final
    : public Object<ClassBreaksRenderer, IClassBreaksRenderer, IClassBreaksUIProperties, IClassBreaksUIProperties2,
                    FeatureRenderer, IFeatureRendererUpdate, IRendererClasses, DataExclusion, IDataSampling,
                    ILookupLegendClass, IBarrierProperties2, IFeatureSortRenderer> {
 public:
  static constexpr const wchar_t* kClassName = L"ClassBreaksRenderer";
  static constexpr CLSID kClassID = CLSID_ClassBreaksRenderer;

  // Resets the held objects by hand, those of the bases included. A new field that holds a host
  // object and is left out of that list would be released only after the objects of the bases.
  ~ClassBreaksRenderer() override;

  // IClassBreaksRenderer
  HRESULT get_BreakCount(LONG* count) override { return Answer(count, BreakCount()); }
  // New legend classes start without a symbol, so the sizes at both ends are read before the
  // resize and spread again after it. Going from two graduated classes of sizes 6 and 12 to four
  // gives 6, 8, 10 and 12; shrinking keeps the largest size too, although its class is removed.
  HRESULT put_BreakCount(LONG count) override;
  HRESULT get_Field(BSTR* name) override { return Answer(name, field_); }
  // Puts the bare name in the heading, so the words for a ratio, logarithm or percentage are gone
  // until the normalization is set again. The order that keeps them all is field, normalization
  // field, type.
  HRESULT put_Field(BSTR name) override;
  HRESULT get_NormalizationField(BSTR* name) override { return Answer(name, normalization_.field); }
  HRESULT put_NormalizationField(BSTR name) override { return normalization_.NormalizeBy(name); }
  // Hands out a clone, so changes made by the caller reach the legend only through put_Symbol. A
  // class without a symbol gives E_INVALIDARG and a null result.
  HRESULT get_Symbol(LONG index, ISymbol** symbol) override;
  HRESULT put_Symbol(LONG index, ISymbol* symbol) override;
  HRESULT get_Label(LONG index, BSTR* label) override;
  HRESULT put_Label(LONG index, BSTR label) override;
  HRESULT get_Description(LONG index, BSTR* description) override;
  HRESULT put_Description(LONG index, BSTR description) override;
  HRESULT get_Break(LONG index, double* value) override;
  // Overwrites the label of the class at the same index, so a label of the caller's own has to be
  // set afterwards. With a first break of 10 and the field POP, setting break 1 to 25 writes ">
  // 10.000000 AND POP <= 25.000000".
  HRESULT put_Break(LONG index, double value) override;
  HRESULT get_MinimumValue(double* value) override { return Answer(value, minimum_); }
  HRESULT put_MinimumValue(double value) override { return Store(minimum_, value); }
  HRESULT get_ClassesAscending(VARIANT_BOOL* ascending) override { return Answer(ascending, ascending_); }
  // Changes the pairing and nothing else: breaks, labels and symbols stay at their indexes, so
  // legend class 0 then stands for the last break.
  HRESULT put_ClassesAscending(VARIANT_BOOL ascending) override { return Store(ascending_, ascending); }
  HRESULT get_BackgroundSymbol(IFillSymbol** symbol) override { return CloneAsInterface(background_, symbol); }
  HRESULT putref_BackgroundSymbol(IFillSymbol* symbol) override;

  // IClassBreaksUIProperties and IClassBreaksUIProperties2
  HRESULT get_ClassMinimum(LONG index, double* value) override;
  HRESULT put_ClassMinimum(LONG index, double value) override;
  HRESULT get_ColorRampName(BSTR* name) override { return Answer(name, color_ramp_name_); }
  HRESULT put_ColorRampName(BSTR name) override { return Store(color_ramp_name_, name); }
  HRESULT get_ClassificationMethod(IUID** method) override { return Answer(method, method_); }
  HRESULT putref_ClassificationMethod(IUID* method) override { return Store(method_, method); }
  HRESULT get_NumberFormat(INumberFormat** format) override { return Answer(format, number_format_); }
  HRESULT putref_NumberFormat(INumberFormat* format) override { return Store(number_format_, format); }
  HRESULT get_MethodOption(short* option) override { return Answer(option, method_option_); }
  HRESULT put_MethodOption(short option) override { return Store(method_option_, option); }
  HRESULT get_DeviationInterval(double* interval) override { return Answer(interval, deviation_interval_); }
  // The range test is also false for NaN, which is therefore refused. A refused value leaves the
  // old interval in place.
  HRESULT put_DeviationInterval(double interval) override {
    return interval >= 0 && interval <= 1 ? Store(deviation_interval_, interval) : E_INVALIDARG;
  }
  HRESULT get_ColorRamp(IColorRamp** ramp) override { return Answer(ramp, color_ramp_); }
  // A null ramp is refused because an update of a renderer without graduated sizes fails when it
  // has no ramp.
  HRESULT putref_ColorRamp(IColorRamp* ramp) override { return ramp ? Store(color_ramp_, ramp) : E_INVALIDARG; }
  HRESULT get_ReverseColors(VARIANT_BOOL* reverse) override { return Answer(reverse, reverse_colors_); }
  HRESULT put_ReverseColors(VARIANT_BOOL reverse) override { return Store(reverse_colors_, reverse); }

  // IDataSampling
  HRESULT get_MaxSampleSize(LONG* size) override { return Answer(size, sample_size_); }
  HRESULT put_MaxSampleSize(LONG size) override { return Store(sample_size_, size); }
  HRESULT get_SamplingOption(LONG* option) override { return Answer(option, sampling_option_); }
  HRESULT put_SamplingOption(LONG option) override { return Store(sampling_option_, option); }

  // ILegendInfo
  HRESULT get_LegendGroupCount(LONG* count) override { return Answer(count, ListsExclusionClass() ? 2 : 1); }
  // Index 1 is valid under the same condition that makes get_LegendGroupCount answer 2, so the two
  // must change together.
  HRESULT get_LegendGroup(LONG index, ILegendGroup** group) override;

  // IRendererClasses
  HRESULT get_ClassCount(LONG* count) override { return get_BreakCount(count); }
  HRESULT get_Class(LONG index, BSTR* label) override { return get_Label(index, label); }
  // The index is that of a legend class and goes through Paired first. For percentages of a total
  // of 200, the bounds 10 and 25 become 20 and 50; for a logarithm, a bound of 2 becomes 100.
  // Division by a field is undone in the text instead, by multiplying each bound by the divisor
  // field. Answers S_FALSE when the table lacks the field or a bound is NaN.
  HRESULT get_WhereClause(LONG index, ITable* table, BSTR* clause) override;

  // IFeatureSortRenderer
  HRESULT get_SortFeatures(VARIANT_BOOL* sort) override { return Answer(sort, graduated_ && !background_); }
  HRESULT get_SortField(BSTR* name) override { return get_Field(name); }
  HRESULT get_SortNormalizationField(BSTR* name) override { return get_NormalizationField(name); }
  HRESULT get_SortNormalizationType(quorDataNormalization* type) override { return Answer(type, normalization_.type); }

  // IFeatureRenderer, IDynamicLegendRenderer, the two lookups and IBarrierProperties2: class_breaks_drawing.cpp
  HRESULT PrepareFilter(IFeatureClass* feature_class, IQueryFilter* filter) override;
  HRESULT Draw(IFeatureCursor* cursor, quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel) override;
  HRESULT get_SymbolByFeature(IFeature* feature, ISymbol** symbol) override;
  HRESULT get_RenderPhase(quorDrawPhase phase, VARIANT_BOOL* draws) override { return Answer(draws, DrawsIn(phase)); }
  HRESULT get_DynamicLegendFlags(LONG* phases) override;
  HRESULT LookupSymbol(VARIANT_BOOL first_pass, IFeature* feature, ISymbol** symbol) override;
  HRESULT LookupLegendClass(IFeature* feature, LONG* group_index, LONG* class_index) override;
  HRESULT get_FieldCount(LONG* count) override { return Answer(count, 1); }
  HRESULT get_Field(LONG index, BSTR* name) override;
  HRESULT get_BarrierProperty(LONG* weight) override { return Answer(weight, barrier_weight_); }
  HRESULT put_BarrierProperty(LONG weight) override { return Store(barrier_weight_, weight); }
  HRESULT GetBarriers(IDisplay* display, IGeometryCollection* barriers, IGeometry* extent,
                      ITrackCancel* cancel) override;

  // IPersistStream and IXMLSerialize: class_breaks_persistence.cpp
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;
  HRESULT Load(IStream* stream) override;
  HRESULT Serialize(IXMLSerializeData* data) override;
  HRESULT Deserialize(IXMLSerializeData* data) override;

  // IFeatureRendererUpdate: class_breaks_update.cpp
  HRESULT Update(IUnknown* layer) override;

 private:
  // Finite, so it can be written into a where clause. Under a logarithm, 10 to this power comes
  // out as 0, which is why the clause then leaves the lower bound itself out.
  static constexpr double kNoMinimum = -1.7e308;
  static constexpr double kFirstTotal = 1;

  /// Keeps the heading of the legend in step with the settings.
  class Normalization final : public DataNormalization {
   public:
    explicit Normalization(ClassBreaksRenderer& owner) : DataNormalization(owner, kFirstTotal), renderer_(owner) {}

    // With the field POP, the name AREA gives the heading "POP / AREA", and an empty name gives
    // "POP".
    HRESULT put_NormalizationField(BSTR name) override;
    HRESULT put_NormalizationType(quorDataNormalization value) override;
    // A total of 0 would turn every percentage bound into 0 when it is converted back to a field
    // value.
    HRESULT put_NormalizationTotal(double value) override { return value == 0 ? E_INVALIDARG : Store(total, value); }

    /// `heading` with the words for a logarithm or a percentage.
    String Decorated(const String& heading) const;
    static String Ratio(const String& name, const String& divisor_name) { return name + L" / " + divisor_name; }
    /// The finite value of the field, or its ratio, that is normalized to `bound`.
    double Unnormalized(double bound) const;

   private:
    ClassBreaksRenderer& renderer_;
  };

  // Only the upper bound is stored for classifying; the lower one is the maximum of the preceding
  // break. Moving one maximum therefore shifts two classes.
  struct Break {
    double maximum = 0;
    double shown_minimum = 0;  ///< for the user interface only
  };

  // DescribeLayer fills in the formats and aliases, then Relabel or Reclassify the class records,
  // which are never empty on success.
  struct Rebuild;

  // ILevelRenderer is refused while a background symbol is set, so the answer depends on
  // background_.
  IUnknown* FindInterface(REFIID iid) override;
  StringArray ClassifyingFields() const override { return {field_, normalization_.field}; }
  std::set<LONG> SymbolLevels() override;

  LONG BreakCount() const { return static_cast<LONG>(breaks_.size()); }
  /// The legend class of a break, and the break of a legend class.
  LONG Paired(LONG index) const { return ascending_ ? index : BreakCount() - 1 - index; }
  // Takes the index of a break, not of a legend class, and needs it in range. With a minimum of 0
  // and maxima of 10, 25 and 60, break 2 starts at 25.
  double LowerBound(LONG break_index) const { return break_index == 0 ? minimum_ : breaks_[break_index - 1].maximum; }
  // Gives the legend class's symbol without cloning it; SpreadSizes resizes it in place and does
  // not put it back. Null when the class has none.
  ComPtr<ISymbol> SymbolAt(LONG index) const { return Get(LegendClassAt(group_, index), &ILegendClass::get_Symbol); }
  bool ListsExclusionClass() const { return ShowsExclusionClass() == VARIANT_TRUE; }
  /// Calls a method of a legend class. E_FAIL when a host has taken that class out of the group.
  template <class Argument>
  HRESULT OnClass(LONG index, HRESULT (ILegendClass::*method)(Argument), Argument argument) const;
  void SetHeading(const String& heading) const;
  /// Adds or removes legend classes at the end.
  HRESULT ResizeLegend(LONG count) const;
  /// Sizes the classes evenly. One without a symbol gets a copy of `model`.
  void SpreadSizes(double first, double last, ISymbol* model) const;

  // Drawing
  bool DrawsIn(quorDrawPhase phase) const;
  // An empty clause excludes nothing, so the class may be listed in the legend and still not be
  // drawn.
  bool DrawsExclusionClass() const { return ShowsExclusionClass() && !ExclusionClause().empty(); }
  std::optional<double> GetFeatureValue(IFeature* feature) const;
  std::optional<LONG> FindBreak(double value) const;
  /// The class of a value and its symbol; both null when it has none.
  LegendMatch FindClass(double value) const;
  ComPtr<ISymbol> FindClassSymbol(IFeature* feature) const;
  void DrawFeatures(IFeatureCursor* cursor, quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel);
  void DrawBackground(IFeature* feature, IDisplay* display) const;
  void DrawOverBackground(FeaturePainter& painter, IFeature* feature, IDisplay* display, const LegendMatch& match);
  void CountFeature(IFeature* feature, ILegendClass* legend_class) const;
  void AddBarrierEnvelope(IFeature* feature, IDisplay* display, ISymbol* symbol);

  // Persistence
  void SaveClasses(StreamWriter& out) const;
  void LoadClasses(StreamReader& in);
  void SaveMethod(StreamWriter& out) const;
  void LoadMethod(StreamReader& in);
  void LoadSettings(StreamReader& in);
  HRESULT MoveLastClassToExclusion() const;
  void SerializeClasses(XmlWriter& out) const;
  void DeserializeClasses(XmlReader& in);
  void DeserializeNormalization(XmlReader& in);
  HRESULT ResetForXml();

  // Update
  HRESULT DescribeLayer(IUnknown* layer, Rebuild& rebuild);
  // Used when there is no classification method: the bounds stay, and only records and labels are
  // made anew. Three breaks give four bounds, the minimum first.
  HRESULT Relabel(Rebuild& rebuild) const;
  // The helper may return another number of classes than asked for. The breaks and the legend are
  // resized at once, since the later steps index them by the new count, and that resize stays even
  // if a later step fails.
  HRESULT Reclassify(ITable* table, Rebuild& rebuild);
  // The end sizes come from the present symbols of the lowest and highest break if they suit the
  // geometry, otherwise from the usual range: five new marker classes get 4, 7.5, 11, 14.5 and 18.
  // Equal ends make the step 1, so three classes from 6 get 6, 7 and 8.
  HRESULT MakeSizedSymbols(const Rebuild& rebuild, std::vector<ComPtr<ISymbol>>& symbols) const;
  // For maxima of 10 to 50 in tens and a mean of 15, a centred ramp has 9 colours and skips 3,
  // which puts its middle on the second class. Reversed, it skips 1, because AssignClassSymbols
  // turns the symbols round afterwards.
  HRESULT MakeColoredSymbols(const Rebuild& rebuild, std::vector<ComPtr<ISymbol>>& symbols) const;
  HRESULT AssignClassSymbols(const Rebuild& rebuild) const;
  // The minimum goes in before the breaks.
  HRESULT Adopt(const Rebuild& rebuild);

  String field_;
  // Built before group_ exists, so its constructor may keep the reference to the renderer but must
  // not touch the legend.
  Normalization normalization_{*this};
  LONG field_index_ = kNoField;
  LONG divisor_index_ = kNoField;

  double minimum_ = kNoMinimum;
  std::vector<Break> breaks_;  // in the order given, which need not ascend
  ComPtr<ILegendGroup> group_ = Create<ILegendGroup>(CLSID_LegendGroup);
  VARIANT_BOOL ascending_ = VARIANT_TRUE;
  // While set, it also turns off the sorting of features by size.
  ComPtr<IFillSymbol> background_;

  ComPtr<IUID> method_;
  short method_option_ = 0;
  LONG sample_size_ = kUsualSampleSize;
  LONG sampling_option_ = 0;
  double deviation_interval_ = 0;
  // An update stores the format of the labels here, and the next update starts from it instead of
  // the field's own.
  ComPtr<INumberFormat> number_format_;
  ComPtr<IColorRamp> color_ramp_;
  String color_ramp_name_;
  VARIANT_BOOL reverse_colors_ = VARIANT_FALSE;
  ComPtr<ISymbol> extra_symbol_;  // only carried from one stream to the next

  LONG barrier_weight_ = 0;
  std::vector<WKSEnvelope> barriers_;
  ComPtr<IPolygon> boundary_ = Create<IPolygon>(CLSID_Polygon);
};

}  // namespace quor::plotra
