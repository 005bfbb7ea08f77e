#pragma once

#include "plotra/com.h"

struct ILayer;
struct IRow;

/// How the new features of one layer are made: a name, and default values by field. Field names may be given plain or
/// qualified; the defaults follow the layer as joins come and go.
struct COM_INTERFACE(IEditTemplate, IUnknown, "0952F6C1-5E9D-4E2E-BC99-ED55BCC4C6CE") {
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT put_Name(BSTR name) = 0;
  virtual HRESULT get_Description(BSTR* description) = 0;
  virtual HRESULT put_Description(BSTR description) = 0;
  virtual HRESULT get_Layer(ILayer** layer) = 0;
  /// Drops the defaults that no field of `layer` can carry. The layer is not persisted: put it again after a load.
  virtual HRESULT putref_Layer(ILayer* layer) = 0;
  virtual HRESULT get_GUID(GUID* id) = 0;
  virtual HRESULT put_GUID(GUID* id) = 0;
  virtual HRESULT ClearDefaultValues() = 0;
  /// S_FALSE and VT_EMPTY when the field has no default. `value` is cleared first, so it must be initialised.
  virtual HRESULT get_DefaultValue(BSTR field_name, VARIANT* value) = 0;
  /// Stores `value` as a row of the layer would hold it; VT_EMPTY removes the default. A text may name a coded value, a
  /// subtype or "<Null>". With `take_subtype_defaults`, setting the subtype also takes over that subtype's defaults and
  /// drops those its domains forbid. E_FAIL when the field cannot carry a default or refuses the value.
  virtual HRESULT SetDefaultValue(BSTR field_name, VARIANT* value, VARIANT_BOOL take_subtype_defaults) = 0;
  /// Gives a new row the defaults of its class, and then those of the template.
  virtual HRESULT ApplyDefaultValues(IRow* row) = 0;
  /// How often `ApplyDefaultValues` has succeeded.
  virtual HRESULT get_ApplyCount(LONG* count) = 0;
  virtual HRESULT get_TypeName(BSTR* type_name) = 0;
  virtual HRESULT put_TypeName(BSTR type_name) = 0;
  /// Two arrays of equal length, of VT_BSTR and of VT_VARIANT. Both are null when there are no defaults.
  virtual HRESULT GetDefaultValues(SAFEARRAY** field_keys, SAFEARRAY** values) = 0;
};

struct COM_INTERFACE(IEditTemplateFactory, IUnknown, "A423E23D-A43B-42B0-9815-1CB559F5A2E8") {
  /// A template with the defaults of a new feature of `layer` (which may be null), and the layer's kind as its type
  /// name.
  virtual HRESULT Generate(BSTR name, ILayer* layer, IEditTemplate** edit_template) = 0;
};

/// The edit templates of a document, in order.
struct COM_INTERFACE(IEditTemplateManager, IUnknown, "000F7E24-8470-40C7-B0C1-8D2E8C33A619") {
  virtual HRESULT get_Count(LONG* count) = 0;
  /// DISP_E_BADINDEX outside the list.
  virtual HRESULT get_Template(LONG index, IEditTemplate** edit_template) = 0;
};

struct COM_INTERFACE(IEditTemplateManagerAdmin, IUnknown, "D06CB85E-F42C-4B1C-9807-B796A5CCF069") {
  /// Appends the template, even when the list already holds it.
  virtual HRESULT Add(IEditTemplate* edit_template) = 0;
  /// Removes the template's first entry. E_FAIL when it has none.
  virtual HRESULT Remove(IEditTemplate* edit_template) = 0;
  /// Whether the list has been changed. Saving stores the flag and does not lower it.
  virtual HRESULT get_Modified(VARIANT_BOOL* modified) = 0;
};
