/*
 * Saves and loads the legend objects and edits a group's list of classes. Save and Load of an
 * object must name the same fields in the same order, so a change to one needs the same change to
 * the other. The group adds classes through InsertClass alone, whether a caller or Load supplies
 * them.
 */
#include "host/legends/legend.h"

#include "host/system/stream_versions.h"

namespace quor::host {

HRESULT LegendClass::Save(IStream* stream, BOOL clear_dirty) {
  return StreamWriter{stream, kOnlyStreamVersion, clear_dirty}.Object(symbol_).Text(label_).Text(description_).Result();
}

HRESULT LegendClass::Load(IStream* stream) {
  // The count is not in the stream, so one from before the load must not survive beside the new
  // content.
  count_ = kNotCounted;
  return StreamReader{stream, kOnlyStreamVersion}.Object(symbol_).Text(label_).Text(description_).Result();
}

HRESULT LegendGroup::get_Class(LONG index, ILegendClass** legend_class) {
  RETURN_IF_NULL(legend_class);
  *legend_class = nullptr;
  return HasIndex(classes_, index) ? Answer(legend_class, classes_[index]) : E_INVALIDARG;
}

HRESULT LegendGroup::AddClass(ILegendClass* legend_class) {
  return InsertClass(static_cast<LONG>(classes_.size()), legend_class);
}

HRESULT LegendGroup::InsertClass(LONG index, ILegendClass* legend_class) try {
  RETURN_IF_NULL(legend_class);
  // An index equal to the size appends: with three classes, 3 is accepted and 4 refused.
  if (index < 0 || index > std::ssize(classes_)) return E_INVALIDARG;
  classes_.emplace(classes_.begin() + index, legend_class);
  return S_OK;
}
CATCH_RETURN()

HRESULT LegendGroup::RemoveClass(LONG index) {
  if (!HasIndex(classes_, index)) return E_INVALIDARG;
  classes_.erase(classes_.begin() + index);
  return S_OK;
}

HRESULT LegendGroup::ClearClasses() {
  classes_.clear();
  return S_OK;
}

HRESULT LegendGroup::Save(IStream* stream, BOOL clear_dirty) {
  StreamWriter out{stream, kOnlyStreamVersion, clear_dirty};
  out.Text(heading_).Bool(shown_).Count(classes_.size());
  for (const auto& legend_class : classes_) out.Object(legend_class);
  return out.Result();
}

HRESULT LegendGroup::Load(IStream* stream) {
  // Load adds through AddClass, which appends, so classes already held would otherwise stay ahead
  // of the loaded ones.
  classes_.clear();
  StreamReader in{stream, kOnlyStreamVersion};
  in.Text(heading_).Bool(shown_).List([&] {
    ComPtr<ILegendClass> legend_class;
    // A null class fails the load, which keeps null out of classes_.
    in.Object(legend_class).Then([&] { return legend_class ? AddClass(legend_class) : E_FAIL; });
  });
  return in.Result();
}

HRESULT LegendItem::Save(IStream* stream, BOOL /*clear_dirty*/) {
  return StreamWriter{stream, kOnlyStreamVersion}.Text(title_).Result();
}

HRESULT LegendItem::Load(IStream* stream) { return StreamReader{stream, kOnlyStreamVersion}.Text(title_).Result(); }

}  // namespace quor::host
