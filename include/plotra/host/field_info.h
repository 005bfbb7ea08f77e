// How a layer presents its fields: aliases, visibility and number formats, and the results of a find.
#pragma once

#include "plotra/com.h"

struct IFeature;
struct ILayer;

/// Turns numbers into text. Its class clones and persists.
struct COM_INTERFACE(INumberFormat, IUnknown, "7E4F470D-8E54-11D2-AAD8-000000000000") {
  virtual HRESULT ValueToString(double value, BSTR* text) = 0;
};

/// What the precision of a number format counts.
enum class quorRoundingOption : LONG { Decimals = 0, SignificantDigits = 1 };

/// The settings of a number format. A new format rounds to six decimals and leaves out trailing zeros.
struct COM_INTERFACE(INumberFormatOptions, IUnknown, "7E4F4710-8E54-11D2-AAD8-000000000000") {
  /// The rounding option.
  virtual HRESULT get_OptionA(quorRoundingOption* option) = 0;
  virtual HRESULT put_OptionA(quorRoundingOption option) = 0;
  virtual HRESULT get_Precision(LONG* digits) = 0;
  /// From 0 to 15, else E_INVALIDARG.
  virtual HRESULT put_Precision(LONG digits) = 0;
  /// The text that follows every number, such as "%".
  virtual HRESULT get_Suffix(BSTR* suffix) = 0;
  virtual HRESULT put_Suffix(BSTR suffix) = 0;
};

struct COM_INTERFACE(INumberFormatValue, IUnknown, "5EF43B7E-3BC1-4B25-A5C0-08218C75BE06") {
  /// The next number that the format shows as greater than `value`: where a class begins that follows a break.
  virtual HRESULT AdjustValue(double value, double* adjusted) = 0;
};

COM_CLASS(NumberFormat, "7E4F4719-8E54-11D2-AAD8-000000000000");

/// How a layer shows one field. A new info is visible and has no alias or format. Its class clones and persists.
struct COM_INTERFACE(IFieldInfo, IUnknown, "A2BAAE2C-969B-11D2-AE77-080009EC732A") {
  virtual HRESULT get_Visible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT put_Visible(VARIANT_BOOL visible) = 0;
  virtual HRESULT get_Alias(BSTR* alias) = 0;
  virtual HRESULT put_Alias(BSTR alias) = 0;
  /// S_OK and null when there is none.
  virtual HRESULT get_NumberFormat(INumberFormat** format) = 0;
  virtual HRESULT putref_NumberFormat(INumberFormat* format) = 0;
  /// A value as text: numbers through the number format when there is one, a null value as the empty text.
  virtual HRESULT FormatValue(VARIANT value, BSTR* text) = 0;
};

COM_CLASS(FieldInfo, "A2BAAE2D-969B-11D2-AE77-080009EC732A");

/// Where a find met its text. Its class also answers IFindResultText.
struct COM_INTERFACE(IFindResult, IUnknown, "35467434-9D21-4DF8-833E-9AF2E66241BA") {
  virtual HRESULT get_Feature(IFeature** feature) = 0;
  virtual HRESULT get_Layer(ILayer** layer) = 0;
  virtual HRESULT putref_Feature(IFeature* feature) = 0;
  virtual HRESULT putref_Layer(ILayer* layer) = 0;
};

/// The texts that list a find result.
struct COM_INTERFACE(IFindResultText, IUnknown, "FA4D443A-DE20-4C9F-A576-7F466A85C961") {
  virtual HRESULT put_Value(BSTR value) = 0;
  virtual HRESULT get_Value(BSTR* value) = 0;
  virtual HRESULT put_FieldName(BSTR name) = 0;
  virtual HRESULT get_FieldName(BSTR* name) = 0;
  virtual HRESULT put_LayerName(BSTR name) = 0;
  virtual HRESULT get_LayerName(BSTR* name) = 0;
};

COM_CLASS(FindResult, "FB8FF070-5CA5-11D3-9F6C-00C04F6BC886");
