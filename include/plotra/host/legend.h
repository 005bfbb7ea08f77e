// The legend objects in which renderers keep their symbols and labels. Every class here clones deeply and persists.
#pragma once

#include "plotra/com.h"

struct ISymbol;

/// One line of a legend. Its class also answers IDynamicLegendClass.
struct COM_INTERFACE(ILegendClass, IUnknown, "167C5E9E-AF20-11D1-8817-080009EC732A") {
  /// The symbol itself, not a copy; S_OK and null when there is none.
  virtual HRESULT get_Symbol(ISymbol** symbol) = 0;
  virtual HRESULT putref_Symbol(ISymbol* symbol) = 0;
  virtual HRESULT get_Label(BSTR* label) = 0;
  virtual HRESULT put_Label(BSTR label) = 0;
  virtual HRESULT get_Description(BSTR* description) = 0;
  virtual HRESULT put_Description(BSTR description) = 0;
};

/// The number of features of a legend class in the area last counted: -1 until counted, and never persisted.
struct COM_INTERFACE(IDynamicLegendClass, IUnknown, "19479DCB-5EC5-4F51-82AC-8083EE14BA23") {
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT put_Count(LONG count) = 0;
};

COM_CLASS(LegendClass, "167C5EA3-AF20-11D1-8817-080009EC732A");

/// Legend classes under one heading. An index outside the group answers E_INVALIDARG, a null class E_POINTER.
struct COM_INTERFACE(ILegendGroup, IUnknown, "167C5E9F-AF20-11D1-8817-080009EC732A") {
  virtual HRESULT get_Heading(BSTR* heading) = 0;
  virtual HRESULT put_Heading(BSTR heading) = 0;
  /// Whether a legend shows the group's classes. True in a new group.
  virtual HRESULT get_GroupFlag(VARIANT_BOOL* flag) = 0;
  virtual HRESULT put_GroupFlag(VARIANT_BOOL flag) = 0;
  virtual HRESULT get_ClassCount(LONG* count) = 0;
  virtual HRESULT get_Class(LONG index, ILegendClass** legend_class) = 0;
  virtual HRESULT AddClass(ILegendClass* legend_class) = 0;
  /// `index` may equal the count, which appends.
  virtual HRESULT InsertClass(LONG index, ILegendClass* legend_class) = 0;
  virtual HRESULT RemoveClass(LONG index) = 0;
  virtual HRESULT ClearClasses() = 0;
};

COM_CLASS(LegendGroup, "167C5EA2-AF20-11D1-8817-080009EC732A");

/// How a map's legend lays out one layer. Renderers only keep it, hand it out and persist it.
struct COM_INTERFACE(ILegendItem, IUnknown, "52AA5BC0-CB21-11D0-87F9-080009EC732A") {
  virtual HRESULT get_Title(BSTR* title) = 0;
  virtual HRESULT put_Title(BSTR title) = 0;
};

COM_CLASS(LegendItem, "58A34996-7CAD-41EC-8622-07B1CA1C1AB9");
