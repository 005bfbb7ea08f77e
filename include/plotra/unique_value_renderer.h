#pragma once

#include "plotra/com.h"

struct IColorRamp;
struct ISymbol;

/// Draws each feature with the symbol of its value: the texts of up to three fields, joined by the delimiter, with
/// "<Null>" for a null. A value has a legend class of its own or refers to a value that has one.
///
/// Methods that take a value answer E_INVALIDARG for an unknown one, and E_FAIL when it refers to a value that is gone.
struct COM_INTERFACE(IUniqueValueRenderer, IUnknown, "C3346D2A-B2BC-11D1-8817-080009EC732A") {
  /// `index` lies below the field count, so set that first.
  virtual HRESULT get_Field(LONG index, BSTR* name) = 0;
  virtual HRESULT put_Field(LONG index, BSTR name) = 0;
  /// A flag that is only persisted. `put_Field` raises it.
  virtual HRESULT put_FieldFlag(LONG index, VARIANT_BOOL flag) = 0;
  /// ", " at first.
  virtual HRESULT get_FieldDelimiter(BSTR* delimiter) = 0;
  virtual HRESULT put_FieldDelimiter(BSTR delimiter) = 0;
  virtual HRESULT get_FieldCount(LONG* count) = 0;
  /// 0 to 3.
  virtual HRESULT put_FieldCount(LONG count) = 0;

  /// The symbol of all other values. While it is in use, the first class of the legend holds the one that counts.
  virtual HRESULT get_DefaultSymbol(ISymbol** symbol) = 0;
  /// Null also takes the default symbol out of use.
  virtual HRESULT putref_DefaultSymbol(ISymbol* symbol) = 0;
  virtual HRESULT get_DefaultLabel(BSTR* label) = 0;
  virtual HRESULT put_DefaultLabel(BSTR label) = 0;
  virtual HRESULT get_UseDefaultSymbol(VARIANT_BOOL* use) = 0;
  /// Adds or removes the default class. E_INVALIDARG for true without a default symbol.
  virtual HRESULT put_UseDefaultSymbol(VARIANT_BOOL use) = 0;

  /// The values stand in the order in which they were added.
  virtual HRESULT get_ValueCount(LONG* count) = 0;
  virtual HRESULT get_Value(LONG index, BSTR* value) = 0;
  /// Renames a value, but neither its label nor references to it. E_INVALIDARG when another value has that text.
  virtual HRESULT put_Value(LONG index, BSTR value) = 0;
  /// E_INVALIDARG for a value that has a class of its own.
  virtual HRESULT get_ReferenceValue(BSTR value, BSTR* referenced) = 0;
  /// Lets `value`, which is added if it is new, share the class that `referenced` owns.
  virtual HRESULT put_ReferenceValue(BSTR value, BSTR referenced) = 0;
  /// Null for a value that refers to another.
  virtual HRESULT get_Symbol(BSTR value, ISymbol** symbol) = 0;
  /// E_INVALIDARG for a value that refers to another.
  virtual HRESULT put_Symbol(BSTR value, ISymbol* symbol) = 0;
  /// The texts of the class that draws `value`, which may be another value's.
  virtual HRESULT get_Label(BSTR value, BSTR* label) = 0;
  virtual HRESULT put_Label(BSTR value, BSTR label) = 0;
  virtual HRESULT get_Description(BSTR value, BSTR* description) = 0;
  virtual HRESULT put_Description(BSTR value, BSTR description) = 0;
  virtual HRESULT get_Heading(BSTR value, BSTR* heading) = 0;
  /// Moves the value's class to the legend group with this heading, which is made if need be.
  virtual HRESULT put_Heading(BSTR value, BSTR heading) = 0;
  /// A null symbol stands for the default symbol. A value that is known already only gets the symbol.
  virtual HRESULT AddValue(BSTR value, BSTR heading, ISymbol* symbol) = 0;
  /// Takes the value's class out of its group, which stays. Values that referred to it are left without a class.
  virtual HRESULT RemoveValue(BSTR value) = 0;
  /// Empties the legend too, which takes the default symbol out of use.
  virtual HRESULT RemoveAllValues() = 0;

  /// Two texts that are kept and persisted for the host.
  virtual HRESULT get_ColorSchemeName(BSTR* name) = 0;
  virtual HRESULT put_ColorSchemeName(BSTR name) = 0;
  virtual HRESULT get_UserText(BSTR* text) = 0;
  virtual HRESULT put_UserText(BSTR text) = 0;
};

/// The settings by which IFeatureRendererUpdate finds and colours the values.
struct COM_INTERFACE(IUniqueValueRenderer2, IUnknown, "78B2E6FC-A027-4B63-A52D-3AD0BA2F2E81") {
  /// E_FAIL while none is set.
  virtual HRESULT get_ColorRamp(IColorRamp** ramp) = 0;
  /// E_INVALIDARG for null.
  virtual HRESULT putref_ColorRamp(IColorRamp* ramp) = 0;
  /// Whether labels show the names of coded values in place of the codes.
  virtual HRESULT get_ValueQueryFlag(VARIANT_BOOL* flag) = 0;
  virtual HRESULT put_ValueQueryFlag(VARIANT_BOOL flag) = 0;
  /// Whether the last value gets the first colour.
  virtual HRESULT get_ReverseColors(VARIANT_BOOL* reverse) = 0;
  virtual HRESULT put_ReverseColors(VARIANT_BOOL reverse) = 0;
};

/// For a host that edits the legend of a unique-value renderer.
struct COM_INTERFACE(IUniqueValueRendererAdmin, IUnknown, "5464692B-9C8A-4614-A0CF-992C97D40967") {
  /// Where in the legend the class stands that draws `value`.
  virtual HRESULT LookupClassIndex(BSTR value, LONG* group_index, LONG* class_index) = 0;
};

/// One unique value outside a renderer. Nothing is checked, and the symbol is not copied.
struct COM_INTERFACE(IUniqueValueInfo, IUnknown, "789E4C0D-560A-45DF-AB1F-467E19388B9B") {
  /// The number of features that have the value.
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT put_Count(LONG count) = 0;
  virtual HRESULT get_Value(BSTR* value) = 0;
  virtual HRESULT put_Value(BSTR value) = 0;
  virtual HRESULT get_Label(BSTR* label) = 0;
  virtual HRESULT put_Label(BSTR label) = 0;
  virtual HRESULT get_Description(BSTR* description) = 0;
  virtual HRESULT put_Description(BSTR description) = 0;
  virtual HRESULT get_Symbol(ISymbol** symbol) = 0;
  virtual HRESULT putref_Symbol(ISymbol* symbol) = 0;
  /// Leaves `object` as it was when there is none. Neither this nor the user data is persisted.
  virtual HRESULT get_UserObject(IUnknown** object) = 0;
  virtual HRESULT putref_UserObject(IUnknown* object) = 0;
  virtual HRESULT get_UserData(LONGLONG* data) = 0;
  virtual HRESULT put_UserData(LONGLONG data) = 0;
};

/// An ordered array of unique values, which holds a reference on each. An index outside it answers E_INVALIDARG.
struct COM_INTERFACE(IUniqueValueInfos, IUnknown, "D81C47C3-824E-4372-9E9D-AE4F9E545A94") {
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT get_Element(LONG index, IUniqueValueInfo** element) = 0;
  virtual HRESULT Remove(LONG index) = 0;
  virtual HRESULT RemoveAll() = 0;
  virtual HRESULT Add(IUniqueValueInfo* element) = 0;
  /// An index of -1 appends.
  virtual HRESULT Insert(LONG index, IUniqueValueInfo* element) = 0;
};
