#pragma once

#include "plotra/class_ids.h"
#include "plotra/feature_id_set.h"
#include "qvcore/clone.h"
#include "qvcore/hash_table.h"

namespace quor::plotra {

class FeatureIDSet final : public Object<FeatureIDSet, IFeatureIDSet, AlwaysDirty> {
 public:
  static constexpr CLSID kClassID = CLSID_FeatureIDSet;
  static constexpr const wchar_t* kClassName = L"FeatureIDSet";

  // IFeatureIDSet
  HRESULT Contains(LONG id, VARIANT_BOOL* found) override { return Answer(found, ids_.Contains(id)); }
  HRESULT get_Count(LONG* count) override { return Answer(count, ids_.Count()); }
  HRESULT Add(LONG id) override;
  HRESULT Remove(LONG id) override { return ids_.Remove(id) ? S_OK : S_FALSE; }
  HRESULT RemoveAll() override;
  HRESULT get_IDs(VARIANT* ids) override;

  // IPersistStream
  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;

 private:
  HashTable ids_;
};

}  // namespace quor::plotra
