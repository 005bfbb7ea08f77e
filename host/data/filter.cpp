/*
 * Holds the parts of the query filter that depend on its kind or need more than storing a value.
 */
#include "host/data/filter.h"

#include "host/data/schema.h"

namespace quor::host::data {

HRESULT Filter::GetClassID(CLSID* class_id) { return Answer(class_id, ClassOf(state_.kind)); }

IUnknown* Filter::FindInterface(REFIID iid) {
  // The class implements the interfaces of all kinds, so those beyond the filter's own kind must
  // be denied here.
  if (iid == IID_ISpatialQueryFilter && state_.kind < FilterKind::Spatial) return nullptr;
  if (iid == IID_IQueryFilterTime && state_.kind < FilterKind::Time) return nullptr;
  return FindOwnInterface(iid);
}

HRESULT Filter::AddField(BSTR name) try {
  // A blank list stays blank. Otherwise, with "A,B" listed, adding "b" changes nothing and adding
  // "C" gives "A,B,C"; a "*" already covers any name.
  if (SysStringLen(name) == 0 || Trim(state_.fields).empty()) return S_OK;
  for (const String& item : Split(state_.fields, L",")) {
    if (const String listed = Trim(item); listed == L"*" || EqualsNoCase(listed, name)) return S_OK;
  }
  state_.fields.append(L",").append(name);
  return S_OK;
}
CATCH_RETURN()

// A table has one shape field, which a join only qualifies.
HRESULT Filter::get_FieldSpatialReference(BSTR field, ISpatialReference** reference) try {
  const bool same = EqualsNoCase(ColumnPart(field), ColumnPart(state_.projected_field));
  return Answer(reference, same ? state_.projection : nullptr);
}
CATCH_RETURN()

HRESULT Filter::putref_FieldSpatialReference(BSTR field, ISpatialReference* reference) {
  RETURN_IF_FAILED(Store(state_.projected_field, field));
  return Store(state_.projection, reference);
}

}  // namespace quor::host::data
