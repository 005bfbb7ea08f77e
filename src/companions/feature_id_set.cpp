#include "companions/feature_id_set.h"

namespace quor::plotra {
namespace {

constexpr SHORT kStreamVersions[] = {1};

}  // namespace

HRESULT FeatureIDSet::Add(LONG id) try {
  ids_.Insert(id);
  return S_OK;
}
CATCH_RETURN()

HRESULT FeatureIDSet::RemoveAll() {
  ids_.RemoveAll();
  return S_OK;
}

HRESULT FeatureIDSet::get_IDs(VARIANT* ids) try {
  RETURN_IF_NULL(ids);
  *ids = ids_.Count() > 0 ? MakeVariantArray(ids_.Keys()).Detach() : VARIANT{};
  ids->vt = VT_ARRAY | VT_I4;
  return S_OK;
}
CATCH_RETURN()

HRESULT FeatureIDSet::Load(IStream* stream) {
  RETURN_IF_NULL(stream);
  ids_.RemoveAll();
  StreamReader in{stream, kStreamVersions};
  if (!in.Ok()) return E_FAIL;
  in.List([&] {
    LONG id = 0;
    in.Long(id).Then([&] { return Add(id); });
  });
  return in.Result();
}

HRESULT FeatureIDSet::Save(IStream* stream, BOOL /*clear_dirty*/) try {
  const std::vector<LONG> ids = ids_.Keys();
  StreamWriter out{stream, kStreamVersions};
  out.Count(ids.size());
  for (const LONG id : ids) out.Long(id);  // one write each: a stream that fills up keeps the IDs before it
  return out.Result();
}
CATCH_RETURN()

}  // namespace quor::plotra
