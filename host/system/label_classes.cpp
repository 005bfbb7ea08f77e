/*
 * Saves and loads the label settings and manages the list of label classes. Loading goes through
 * Add, so a class from a stream meets the same null check as one from a caller.
 */
#include "host/system/label_classes.h"

#include "host/system/stream_versions.h"

namespace quor::host {

HRESULT LabelPlacement::Save(IStream* stream, BOOL /*clear_dirty*/) {
  return StreamWriter{stream, kOnlyStreamVersion}.Long(kind_).Long(polygon_option_).Result();
}

HRESULT LabelPlacement::Load(IStream* stream) {
  return StreamReader{stream, kOnlyStreamVersion}.Long(kind_).Long(polygon_option_).Result();
}

HRESULT LabelClass::Save(IStream* stream, BOOL clear_dirty) {
  StreamWriter out{stream, kOnlyStreamVersion, clear_dirty};
  // The owner is not written, so it has to be set again after loading.
  return out.Text(expression_).Bool(simple_).Object(placement_).Result();
}

HRESULT LabelClass::Load(IStream* stream) {
  return StreamReader{stream, kOnlyStreamVersion}.Text(expression_).Bool(simple_).Object(placement_).Result();
}

HRESULT LabelClassCollection::Add(ILabelClass* label_class) try {
  // Refusing null here lets the other methods use the entries without a check.
  RETURN_IF_NULL(label_class);
  classes_.emplace_back(label_class);
  return S_OK;
}
CATCH_RETURN()

HRESULT LabelClassCollection::QueryItem(LONG index, ILabelClass** label_class, IElementSet** placed,
                                        IElementSet** unplaced) {
  // This host places no labels.
  if (placed) *placed = nullptr;
  // Both sets are optional outputs and are cleared even when the index turns out to be wrong.
  if (unplaced) *unplaced = nullptr;
  return HasIndex(classes_, index) ? Answer(label_class, classes_[index]) : E_INVALIDARG;
}

HRESULT LabelClassCollection::Save(IStream* stream, BOOL clear_dirty) {
  StreamWriter out{stream, kOnlyStreamVersion, clear_dirty};
  // The count goes first, because Load has to know how many objects follow.
  out.Count(classes_.size());
  for (const auto& label_class : classes_) out.Object(label_class);
  return out.Result();
}

HRESULT LabelClassCollection::Load(IStream* stream) {
  // Without this, loading into a used collection would append to the old classes.
  classes_.clear();
  StreamReader in{stream, kOnlyStreamVersion};
  in.List([&] {
    ComPtr<ILabelClass> label_class;
    in.Object(label_class).Then([&] { return label_class ? Add(label_class) : E_FAIL; });
  });
  return in.Result();
}

}  // namespace quor::host
