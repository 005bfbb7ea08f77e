/*
 * Implements the host's COM lists over one template that keeps its items in a vector. The derived
 * types choose the interface, the type that crosses it and the type that is kept, such as a ComPtr
 * for a raw IUnknown pointer. ObjectArray adds insertion and removal by index.
 */
#pragma once

#include <vector>

#include "plotra/host/system.h"
#include "qvcore/object.h"

namespace quor::host {

/// What all lists do alike. `Element` crosses interface `I`, and `Item` keeps it.
template <class I, class Element, class Item = Element>
class List : public Implements<I> {
 public:
  HRESULT get_Count(LONG* count) override { return Answer(count, items_.size()); }
  HRESULT get_Element(LONG index, Element* element) override {
    return HasIndex(items_, index) ? Answer(element, items_[index]) : E_INVALIDARG;
  }
  HRESULT Add(Element element) override try {
    // May throw when memory runs out; CATCH_RETURN turns that into an HRESULT, since no exception
    // may cross a COM call.
    items_.emplace_back(element);
    return S_OK;
  }
  CATCH_RETURN()
  HRESULT RemoveAll() override {
    items_.clear();
    return S_OK;
  }

 protected:
  std::vector<Item> items_;
};

class ObjectArray final : public Object<ObjectArray, List<IArray, IUnknown*, ComPtr<IUnknown>>> {
 public:
  static constexpr CLSID kClassID = CLSID_Array;

  HRESULT Insert(LONG index, IUnknown* element) override try {
    // An index equal to the size appends: with 3 items, 0 to 3 are accepted and 4 is refused.
    if (!HasIndex(items_, index) && index != std::ssize(items_)) return E_INVALIDARG;
    items_.emplace(items_.begin() + index, element);
    return S_OK;
  }
  CATCH_RETURN()

  HRESULT Remove(LONG index) override {
    if (!HasIndex(items_, index)) return E_INVALIDARG;
    // Later items move down by one, so a loop that removes several should run from the end.
    items_.erase(items_.begin() + index);
    return S_OK;
  }
};

struct TextArray final : Object<TextArray, List<IStringArray, BSTR, String>> {
  static constexpr CLSID kClassID = CLSID_StringArray;
};

struct DoubleArray final : Object<DoubleArray, List<IDoubleArray, double>> {
  static constexpr CLSID kClassID = CLSID_DoubleArray;
};

struct IntegerList final : Object<IntegerList, List<IIntegerList, LONG>> {
  static constexpr CLSID kClassID = CLSID_IntegerList;
};

struct ObjectIDArray final : Object<ObjectIDArray, List<IObjectIDArray, ObjectID>> {
  static constexpr CLSID kClassID = CLSID_ObjectIDArray;
};

struct IDList final : Object<IDList, List<IIDList, ObjectID>> {
  static constexpr CLSID kClassID = CLSID_IDList;
};

}  // namespace quor::host
