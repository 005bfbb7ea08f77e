#pragma once

#include "plotra/com.h"

/// What a field holds. The comment gives the VARIANT type of its values; a null is always VT_NULL.
enum class quorFieldType : LONG {
  SmallInteger = 0,  // VT_I2
  Integer = 1,       // VT_I4
  Single = 2,        // VT_R4
  Double = 3,        // VT_R8
  Text = 4,          // VT_BSTR
  Date = 5,          // VT_DATE
  ObjectId = 6,      // VT_I4, or VT_I8 where the ID needs it
  Geometry = 7,      // VT_UNKNOWN, an IGeometry
  Blob = 8,          // VT_ARRAY | VT_UI1
  Raster = 9,        // VT_ARRAY | VT_UI1, or VT_UNKNOWN
  Guid = 10,         // VT_BSTR, in braces
  GlobalId = 11,     // VT_BSTR, in braces
  Xml = 12,          // VT_BSTR
};

/// The values that a field may take.
struct COM_INTERFACE(IDomain, IUnknown, "491EFBF3-3B2E-4AEB-8004-C2861E5929B1") {
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT ContainsValue(VARIANT value, VARIANT_BOOL* contains) = 0;
};

/// A domain that lists its values, each with a name to show in its place. An index out of range is E_INVALIDARG.
struct COM_INTERFACE(ICodedValueDomain, IUnknown, "FCB6BF33-475D-11D2-9932-0000F80372B4") {
  virtual HRESULT get_CodeCount(LONG* count) = 0;
  virtual HRESULT get_CodeName(LONG index, BSTR* name) = 0;
  virtual HRESULT get_CodeValue(LONG index, VARIANT* value) = 0;
};

/// One column of a table. A field also answers IClone and IFieldEdit.
struct COM_INTERFACE(IField, IUnknown, "FCB01CB3-9F0B-11D0-BEC7-00805F7C4268") {
  virtual HRESULT get_Name(BSTR* name) = 0;
  /// The name to show to users; the field's name when it has no other.
  virtual HRESULT get_AliasName(BSTR* alias) = 0;
  virtual HRESULT get_Type(quorFieldType* type) = 0;
  /// Null when the field has none.
  virtual HRESULT get_Domain(IDomain** domain) = 0;
  /// S_FALSE and VT_NULL when the field has none.
  virtual HRESULT get_DefaultValue(VARIANT* value) = 0;
  /// The most characters that a text may have; 0 for no limit.
  virtual HRESULT get_Length(LONG* length) = 0;
  virtual HRESULT get_IsNullable(VARIANT_BOOL* nullable) = 0;
  virtual HRESULT get_Editable(VARIANT_BOOL* editable) = 0;
};

/// Changes a field that belongs to no table, such as a clone.
struct COM_INTERFACE(IFieldEdit, IUnknown, "300AA631-B207-11D0-BECA-00805F7C4268") {
  virtual HRESULT put_Name(BSTR name) = 0;
};

/// The fields of a table, as they were when asked for. Also answers IClone, whose IsEqual compares field by field.
struct COM_INTERFACE(IFields, IUnknown, "0CA12EFD-3A8B-41FF-8FD2-C5C9C735329F") {
  virtual HRESULT get_FieldCount(LONG* count) = 0;
  /// E_INVALIDARG for an index out of range.
  virtual HRESULT get_Field(LONG index, IField** field) = 0;
  /// Ignores case. A name that is not there gives -1 with S_OK.
  virtual HRESULT FindField(BSTR name, LONG* index) = 0;
};

struct COM_INTERFACE(IEnumSubtypeCode, IUnknown, "BB98AAEA-9066-4949-83BC-11BE9F6882B6") {
  /// S_FALSE at the end.
  virtual HRESULT Next(LONG* code, BSTR* name) = 0;
  virtual HRESULT Reset() = 0;
};

/// The subtypes of a table: an integer field sorts its rows into kinds, each with its own defaults and domains.
struct COM_INTERFACE(ISubtypeInfo, IUnknown, "AEF78514-848F-11D2-AABA-00C04FA37B82") {
  virtual HRESULT get_HasSubtype(VARIANT_BOOL* has_subtype) = 0;
  virtual HRESULT get_DefaultSubtypeCode(LONG* code) = 0;
  /// The domain of a field in rows of that subtype: the subtype's own, else the field's, else null.
  virtual HRESULT get_SubtypeDomain(LONG code, BSTR field_name, IDomain** domain) = 0;
  /// Empty without subtypes.
  virtual HRESULT get_SubtypeFieldName(BSTR* name) = 0;
  /// -1 without subtypes.
  virtual HRESULT get_SubtypeFieldIndex(LONG* index) = 0;
  /// E_INVALIDARG for a code that is no subtype's.
  virtual HRESULT get_SubtypeName(LONG code, BSTR* name) = 0;
  virtual HRESULT get_Subtypes(IEnumSubtypeCode** subtypes) = 0;
};

/// The subtype of a row.
struct COM_INTERFACE(IRowSubtype, IUnknown, "D3F18540-BF77-11D2-AAF2-00C04FA37B82") {
  /// Fails, leaving `code` alone, when the table has no subtypes or the row holds no code.
  virtual HRESULT get_SubtypeCode(LONG* code) = 0;
  /// Refuses a code that is no subtype's.
  virtual HRESULT put_SubtypeCode(LONG code) = 0;
  /// Gives each field that has one its default: that of the row's subtype, else its own.
  virtual HRESULT InitDefaultValues() = 0;
};
