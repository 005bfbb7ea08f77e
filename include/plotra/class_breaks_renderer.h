#pragma once

#include "plotra/com.h"
#include "plotra/renderer.h"

struct IColorRamp;
struct IFillSymbol;
struct INumberFormat;
struct IUID;

/// Sorts features into classes by the value of a numeric field. A break is the inclusive upper bound of its class, and
/// the minimum value the inclusive lower bound of the first. A feature whose value is no number, or lies in no class,
/// is not drawn. An index outside the classes answers E_INVALIDARG.
struct COM_INTERFACE(IClassBreaksRenderer, IUnknown, "AE5F7EA1-8B48-11D0-8356-080009B996CC") {
  /// The number of classes; a new renderer has none.
  virtual HRESULT get_BreakCount(LONG* count) = 0;
  /// New classes have the break 0 and no symbol. Graduated symbols are spread anew between the first and last size.
  virtual HRESULT put_BreakCount(LONG count) = 0;
  /// The field whose value is classified.
  virtual HRESULT get_Field(BSTR* name) = 0;
  /// Also becomes the heading of the legend.
  virtual HRESULT put_Field(BSTR name) = 0;
  virtual HRESULT get_NormalizationField(BSTR* name) = 0;
  /// Also makes the normalization type `ByField`.
  virtual HRESULT put_NormalizationField(BSTR name) = 0;
  /// Symbols are copied on the way in and out. E_INVALIDARG for a class without one.
  virtual HRESULT get_Symbol(LONG index, ISymbol** symbol) = 0;
  virtual HRESULT put_Symbol(LONG index, ISymbol* symbol) = 0;
  /// The texts of legend class `index`.
  virtual HRESULT get_Label(LONG index, BSTR* label) = 0;
  virtual HRESULT put_Label(LONG index, BSTR label) = 0;
  virtual HRESULT get_Description(LONG index, BSTR* description) = 0;
  virtual HRESULT put_Description(LONG index, BSTR description) = 0;
  /// Nothing sorts the breaks: a value belongs to the first one that is not below it.
  virtual HRESULT get_Break(LONG index, double* value) = 0;
  /// Also relabels legend class `index`, as in "> 10.000000 AND POP <= 20.000000".
  virtual HRESULT put_Break(LONG index, double value) = 0;
  /// -1.7e308 at first. It is compared with the normalized value, as the breaks are.
  virtual HRESULT get_MinimumValue(double* value) = 0;
  virtual HRESULT put_MinimumValue(double value) = 0;
  /// When false, the first legend class draws the last break. Symbols and texts are indexed by legend class, breaks and
  /// class minima by break.
  virtual HRESULT get_ClassesAscending(VARIANT_BOOL* ascending) = 0;
  virtual HRESULT put_ClassesAscending(VARIANT_BOOL ascending) = 0;
  /// A fill for the geography phase, over which the class symbols are drawn in the annotation phase. It is copied on
  /// the way in and out; null for none. While one is set, the renderer does not answer ILevelRenderer.
  virtual HRESULT get_BackgroundSymbol(IFillSymbol** symbol) = 0;
  virtual HRESULT putref_BackgroundSymbol(IFillSymbol* symbol) = 0;
};

/// The settings by which a user interface, or IFeatureRendererUpdate, classifies the data again.
struct COM_INTERFACE(IClassBreaksUIProperties, IUnknown, "427788F2-31FE-11D2-AAF0-00C04FA334B3") {
  /// The lower value shown for a class. It plays no part in drawing.
  virtual HRESULT get_ClassMinimum(LONG index, double* value) = 0;
  virtual HRESULT put_ClassMinimum(LONG index, double value) = 0;
  /// Kept and persisted for the host.
  virtual HRESULT get_ColorRampName(BSTR* name) = 0;
  virtual HRESULT put_ColorRampName(BSTR name) = 0;
  /// The class ID of an IClassify object. Without one, an update keeps the breaks.
  virtual HRESULT get_ClassificationMethod(IUID** method) = 0;
  virtual HRESULT putref_ClassificationMethod(IUID* method) = 0;
  /// Writes the labels of an update, which replaces it by the format that it used. Null takes the field's format.
  virtual HRESULT get_NumberFormat(INumberFormat** format) = 0;
  virtual HRESULT putref_NumberFormat(INumberFormat* format) = 0;
  /// The `option` of IAttributeClassHelper::ComputeClassBreaks.
  virtual HRESULT get_MethodOption(short* option) = 0;
  virtual HRESULT put_MethodOption(short option) = 0;
  /// The width of a class in standard deviations; 0 lets the method choose. E_INVALIDARG outside 0 to 1.
  virtual HRESULT get_DeviationInterval(double* interval) = 0;
  virtual HRESULT put_DeviationInterval(double interval) = 0;
};

/// The colours that IFeatureRendererUpdate gives the classes, unless their symbols are graduated.
struct COM_INTERFACE(IClassBreaksUIProperties2, IUnknown, "9E4F9561-AF25-4C61-BF8A-9C5477E4437B") {
  /// Null while none is set.
  virtual HRESULT get_ColorRamp(IColorRamp** ramp) = 0;
  /// E_INVALIDARG for null.
  virtual HRESULT putref_ColorRamp(IColorRamp* ramp) = 0;
  /// Whether the highest class gets the first colour, or the first size.
  virtual HRESULT get_ReverseColors(VARIANT_BOOL* reverse) = 0;
  virtual HRESULT put_ReverseColors(VARIANT_BOOL reverse) = 0;
};

/// Keeps the features that match a where clause out of the classes. They can be shown as a class of their own.
struct COM_INTERFACE(IDataExclusion, IUnknown, "3D961D65-FC94-11D1-AACA-00C04FA334B3") {
  /// SQL for the layer's table; empty for none. A feature for which a null leaves it undecided is not excluded. An
  /// update leaves the excluded features out of the classification.
  virtual HRESULT get_ExclusionClause(BSTR* clause) = 0;
  virtual HRESULT put_ExclusionClause(BSTR clause) = 0;
  /// Whether the excluded features are drawn, and their class is listed as a second legend group.
  virtual HRESULT get_ShowExclusionClass(VARIANT_BOOL* show) = 0;
  virtual HRESULT put_ShowExclusionClass(VARIANT_BOOL show) = 0;
  /// The symbol, which is not copied, and the texts of that class.
  virtual HRESULT get_ExclusionSymbol(ISymbol** symbol) = 0;
  virtual HRESULT putref_ExclusionSymbol(ISymbol* symbol) = 0;
  virtual HRESULT get_ExclusionLabel(BSTR* label) = 0;
  virtual HRESULT put_ExclusionLabel(BSTR label) = 0;
  virtual HRESULT get_ExclusionDescription(BSTR* description) = 0;
  virtual HRESULT put_ExclusionDescription(BSTR description) = 0;
};

/// For a layer that is giving up its data.
struct COM_INTERFACE(IDataExclusion2, IUnknown, "765A9A92-F6FA-4501-A888-A793AD33E023") {
  /// Lets go of the feature class that the last `PrepareFilter` kept for drawing the excluded features.
  virtual HRESULT Disconnect() = 0;
};

/// How much of a table a classification reads.
struct COM_INTERFACE(IDataSampling, IUnknown, "4EAB5690-8F9C-11D2-AB21-00C04FA334B3") {
  /// The most values that are collected, from the first row on; 10,000 at first.
  virtual HRESULT get_MaxSampleSize(LONG* size) = 0;
  virtual HRESULT put_MaxSampleSize(LONG size) = 0;
  /// Kept and persisted for the host.
  virtual HRESULT get_SamplingOption(LONG* option) = 0;
  virtual HRESULT put_SamplingOption(LONG option) = 0;
};

/// How values are normalized before they are classified. A renderer keeps its legend's heading in step with it.
struct COM_INTERFACE(IDataNormalization, IUnknown, "678D02A5-E3FA-11D3-9F7B-00C04F6BC709") {
  /// The divisor for `ByField`. A row whose divisor is 0 or no number has no value.
  virtual HRESULT get_NormalizationField(BSTR* name) = 0;
  /// Leaves the normalization type as it is.
  virtual HRESULT put_NormalizationField(BSTR name) = 0;
  /// Two slots that are not in use: E_NOTIMPL.
  virtual HRESULT get_Reserved(BSTR* text) = 0;
  virtual HRESULT put_Reserved(BSTR text) = 0;
  virtual HRESULT get_NormalizationType(quorDataNormalization* type) = 0;
  /// A renderer adds the words for a logarithm or a percentage to its heading, once more on every call. A histogram
  /// applies the type when it next reads the table.
  virtual HRESULT put_NormalizationType(quorDataNormalization type) = 0;
  /// The value that counts as 100 percent. A renderer refuses 0 with E_INVALIDARG; a histogram sums it up as it reads.
  virtual HRESULT get_NormalizationTotal(double* total) = 0;
  virtual HRESULT put_NormalizationTotal(double total) = 0;
};

/// One class of a classification outside a renderer. Nothing is checked, and the symbol is not copied.
struct COM_INTERFACE(IClassBreakInfo, IUnknown, "C7065E3C-C37D-41F9-9AED-04564F5069D5") {
  /// The lower value shown for the class.
  virtual HRESULT get_ClassMinimumValue(double* value) = 0;
  virtual HRESULT put_ClassMinimumValue(double value) = 0;
  /// The break.
  virtual HRESULT get_ClassMaximumValue(double* value) = 0;
  virtual HRESULT put_ClassMaximumValue(double value) = 0;
  virtual HRESULT get_Label(BSTR* label) = 0;
  virtual HRESULT put_Label(BSTR label) = 0;
  virtual HRESULT get_Description(BSTR* description) = 0;
  virtual HRESULT put_Description(BSTR description) = 0;
  virtual HRESULT get_Symbol(ISymbol** symbol) = 0;
  virtual HRESULT putref_Symbol(ISymbol* symbol) = 0;
};

/// Answered by every IClassBreakInfo of this library.
struct COM_INTERFACE(IClassBreakInfoImpl, IUnknown, "4FDF9C7B-4E6E-41C5-8603-C0ABEB80E765") {
  /// A number for the caller's own use. It is not persisted.
  virtual HRESULT get_Tag(LONG* tag) = 0;
  virtual HRESULT put_Tag(LONG tag) = 0;
};

/// An ordered array of classes, which holds a reference on each. An index outside it answers E_INVALIDARG.
struct COM_INTERFACE(IClassBreakInfos, IUnknown, "5514A065-FFD6-4FB6-AC43-0D6CB9D8E1FB") {
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT get_Element(LONG index, IClassBreakInfo** element) = 0;
  virtual HRESULT Remove(LONG index) = 0;
  virtual HRESULT RemoveAll() = 0;
  virtual HRESULT Add(IClassBreakInfo* element) = 0;
  /// An index of -1 appends.
  virtual HRESULT Insert(LONG index, IClassBreakInfo* element) = 0;
};
