#pragma once

#include "plotra/com.h"

struct IFeature;
struct ILayer;
struct IPropertySet;
struct IRow;

/// Classes that can stand for an identified row. A layer takes the first whose `CanIdentify` accepts it, and
/// `SimpleIdentifyObject` when none does.
COM_CATEGORY(IdentifyObjects, "997E7AC0-D353-11D2-8CD0-00C04F5B951E");

/// A class of that category which a host may have for all kinds of feature. It yields to any other that accepts the
/// layer.
COM_CLASS(GeneralIdentifyObject, "92B0C6D0-D361-11D2-8CD0-00C04F5B951E");

/// One result of an identify.
struct COM_INTERFACE(IIdentifyObj, IUnknown, "3947C520-D34A-11D2-8CD0-00C04F5B951E") {
  /// Whether the object can describe the rows of `layer`. If it can, it keeps the layer; if not, the answer is S_FALSE.
  virtual HRESULT CanIdentify(ILayer* layer, VARIANT_BOOL* can_identify) = 0;
  /// The reserved slots answer E_NOTIMPL.
  virtual HRESULT Reserved4() = 0;
  /// The text that stands for the row in a list of results.
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT get_Layer(ILayer** layer) = 0;
  virtual HRESULT Reserved7() = 0;
  virtual HRESULT Reserved8() = 0;
};

struct COM_INTERFACE(IFeatureIdentifyObj, IUnknown, "4E08D830-D361-11D2-8CD0-00C04F5B951E") {
  /// Sets the identified feature, and drops the name and the field values of the one before.
  virtual HRESULT putref_Feature(IFeature* feature) = 0;
};

struct COM_INTERFACE(IRowIdentifyObject, IUnknown, "061BDED1-1486-11D4-9FEC-00C04F6BC78E") {
  /// Sets the identified row, and drops the name and the field values of the one before.
  virtual HRESULT putref_Row(IRow* row) = 0;
  virtual HRESULT get_Row(IRow** row) = 0;
};

/// What an identify result shows. Both getters answer E_FAIL when nothing was put and there is no row.
struct COM_INTERFACE(IIdentifyObject, IUnknown, "EF0720EE-761E-4BED-A548-61596690E714") {
  /// The name that was put, else the layer's display text for the row, else the row's object ID.
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT put_Name(const wchar_t* name) = 0;
  /// The text of each visible field under its alias, in the layer's order. Built once for each row.
  virtual HRESULT get_FieldValues(IPropertySet** values) = 0;
  virtual HRESULT putref_FieldValues(IUnknown* values) = 0;
};
