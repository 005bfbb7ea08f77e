/*
 * Holds the content of a legend as COM properties: a group keeps an ordered list of classes, each
 * with a symbol and texts, and an item keeps a title. Most getters and setters only pass a field
 * to Answer or Store. No method here draws or counts anything; the count of a class is whatever a
 * caller put.
 */
#pragma once

#include <vector>

#include "plotra/host/legend.h"
#include "plotra/host/symbol.h"
#include "qvcore/clone.h"

namespace quor::host {

class LegendClass final : public Object<LegendClass, ILegendClass, IDynamicLegendClass, QVClone> {
 public:
  static constexpr CLSID kClassID = CLSID_LegendClass;

  HRESULT get_Symbol(ISymbol** symbol) override { return Answer(symbol, symbol_); }
  HRESULT putref_Symbol(ISymbol* symbol) override { return Store(symbol_, symbol); }
  HRESULT get_Label(BSTR* label) override { return Answer(label, label_); }
  HRESULT put_Label(BSTR label) override { return Store(label_, label); }
  HRESULT get_Description(BSTR* description) override { return Answer(description, description_); }
  HRESULT put_Description(BSTR description) override { return Store(description_, description); }

  HRESULT get_Count(LONG* count) override { return Answer(count, count_); }
  HRESULT put_Count(LONG count) override { return Store(count_, count); }

  HRESULT Save(IStream* stream, BOOL clear_dirty) override;
  HRESULT Load(IStream* stream) override;

 private:
  // What get_Count answers until put_Count is called, and again after a Load. It tells an unknown
  // count from a count of 0.
  static constexpr LONG kNotCounted = -1;

  ComPtr<ISymbol> symbol_;
  String label_;
  String description_;
  LONG count_ = kNotCounted;
};

class LegendGroup final : public Object<LegendGroup, ILegendGroup, QVClone> {
 public:
  static constexpr CLSID kClassID = CLSID_LegendGroup;

  HRESULT get_Heading(BSTR* heading) override { return Answer(heading, heading_); }
  HRESULT put_Heading(BSTR heading) override { return Store(heading_, heading); }
  HRESULT get_GroupFlag(VARIANT_BOOL* flag) override { return Answer(flag, shown_); }
  // Every value but VARIANT_FALSE turns the flag on, so 1 works as well as VARIANT_TRUE, which is
  // -1.
  HRESULT put_GroupFlag(VARIANT_BOOL flag) override { return Store(shown_, flag != VARIANT_FALSE); }
  HRESULT get_ClassCount(LONG* count) override { return Answer(count, classes_.size()); }
  HRESULT get_Class(LONG index, ILegendClass** legend_class) override;
  HRESULT AddClass(ILegendClass* legend_class) override;
  HRESULT InsertClass(LONG index, ILegendClass* legend_class) override;
  HRESULT RemoveClass(LONG index) override;
  HRESULT ClearClasses() override;

  HRESULT Save(IStream* stream, BOOL clear_dirty) override;
  HRESULT Load(IStream* stream) override;

 private:
  String heading_;
  bool shown_ = true;
  // The position is the index that callers use, so an insertion or removal shifts the classes
  // behind it. No entry is null, because InsertClass, the one way in, refuses null.
  std::vector<ComPtr<ILegendClass>> classes_;
};

class LegendItem final : public Object<LegendItem, ILegendItem, QVClone> {
 public:
  static constexpr CLSID kClassID = CLSID_LegendItem;

  HRESULT get_Title(BSTR* title) override { return Answer(title, title_); }
  HRESULT put_Title(BSTR title) override { return Store(title_, title); }

  HRESULT Save(IStream* stream, BOOL clear_dirty) override;
  HRESULT Load(IStream* stream) override;

 private:
  String title_;
};

}  // namespace quor::host
