/*
 * Implements tables and feature classes over a RowStore. Reading goes through OpenCursor, which
 * starts a Scan and wraps it in a Cursor. Updating and deleting by filter first collect the IDs of
 * the matching rows and then change them one by one in a batch. A change of fields goes to the
 * store first and is announced to the listeners only when the store has accepted it.
 */
#include "host/data/table.h"

#include "host/data/attachments.h"
#include "host/data/cursor.h"
#include "host/data/selection_set.h"
#include "host/geometry/makers.h"

namespace quor::host::data {
namespace {

SharedIds Share(std::vector<ObjectID> ids) { return std::make_shared<std::vector<ObjectID>>(std::move(ids)); }

/// Hands out as a feature cursor what `open` answers as a row cursor.
template <class Open>
HRESULT AnswerFeatureCursor(IFeatureCursor** out, Open open) {
  // Null is answered first, so that the caller holds no stale pointer if `open` fails.
  RETURN_IF_FAILED(Answer(out, nullptr));
  ComPtr<ICursor> rows;
  RETURN_IF_FAILED(open(rows.Put()));
  return AnswerAs(out, rows);
}

}  // namespace

Table::Table(Workspace& workspace, const CatalogEntry& entry, std::shared_ptr<RowStore> store)
    : workspace_(&workspace), store_(std::move(store)) {
  // The entry is a member of a base class, so it is assigned here and cannot stand in the
  // initializer list.
  entry_ = entry;
  // Listeners connect here for the events that AddField, DeleteField and SetIndexed fire.
  AddConnectionPoint(IID_IObjectClassSchemaEvents);
}

IUnknown* Table::FindInterface(REFIID iid) {
  // The C++ class derives from both interfaces whatever its store holds, so a table without shapes
  // has to refuse them at run time. Clients can thus tell a feature class by asking for the
  // interface.
  const bool refused = (iid == IID_IFeatureClass || iid == IID_IGeoDataset) && !GetSchema()->HasShapes();
  return refused ? nullptr : FindOwnInterface(iid);
}

HRESULT Table::OpenCursor(IQueryFilter* filter, const ScanOptions& options, bool recycling, ICursor** cursor) noexcept
    try {
  RETURN_IF_FAILED(Answer(cursor, nullptr));
  Scan scan;
  // What StartScan rejects, such as a bad filter, is reported here, before a cursor exists.
  RETURN_IF_FAILED(StartScan(*store_, filter, options, scan));
  return Answer(cursor, Make<Cursor>(*this, std::move(scan), recycling));
}
CATCH_RETURN()

HRESULT Table::OpenUpdateCursor(IQueryFilter* filter, SharedIds among, bool recycling, ICursor** cursor) noexcept try {
  RETURN_IF_FAILED(Answer(cursor, nullptr));
  std::vector<ObjectID> ids;
  RETURN_IF_FAILED(FindIds(*store_, filter, std::move(among), ids));
  // The rows found have passed the filter already and are not tested again. If rows 3 and 5 were
  // found and a change to row 3 makes row 5 fail the filter, the cursor still comes to row 5.
  return OpenCursor(filter, {.ids = Share(std::move(ids)), .test_rows = false}, recycling, cursor);
}
CATCH_RETURN()

HRESULT Table::SelectAmong(IQueryFilter* filter, SharedIds among, quorSelectionOption option,
                           ISelectionSet** selection) noexcept try {
  RETURN_IF_FAILED(Answer(selection, nullptr));
  std::vector<ObjectID> ids;
  // Empty skips the search and leaves the list empty, OnlyOne stops it at the first match, and any
  // other option searches without a limit.
  if (option != quorSelectionOption::Empty) {
    RETURN_IF_FAILED(
        FindIds(*store_, filter, std::move(among), ids, option == quorSelectionOption::OnlyOne ? 1 : SIZE_MAX));
  }
  return Answer(selection, Make<SelectionSet>(this, std::make_shared<IdSet>(std::move(ids))));
}
CATCH_RETURN()

HRESULT Table::FindField(BSTR name, LONG* index) try { return Answer(index, GetSchema()->Find(name)); }
CATCH_RETURN()

HRESULT Table::AddField(IField* field) try {
  RETURN_IF_NULL(field);
  const FieldSpec spec = SpecOf(field);
  // The ID and the shape cannot be added to an existing table, and a field needs a name.
  if (spec.name.empty() || spec.type == quorFieldType::ObjectId || spec.type == quorFieldType::Geometry) {
    return E_INVALIDARG;
  }
  if (GetSchema()->Find(spec.name) != kNoField) return kDataErrorNameInUse;
  RETURN_IF_FAILED(store_->AddField(spec));
  Fire(&IObjectClassSchemaEvents::OnFieldAdded, BString{spec.name});
  return S_OK;
}
CATCH_RETURN()

HRESULT Table::DeleteField(BSTR name) try {
  // A copy of the shared pointer, not a reference. It keeps this schema alive should the store put
  // another in its place, so that the event below can still look up the deleted field's name by
  // `index`.
  const SharedSchema schema = GetSchema();
  const LONG index = schema->Find(name);
  if (index == kNoField) return UnknownField(name);
  // The table's own methods find rows, shapes and subtypes through these fields, so they cannot be
  // deleted.
  if (index == schema->IdIndex() || index == schema->ShapeIndex() || index == schema->SubtypeIndex()) {
    return kDataErrorReadOnly;
  }
  RETURN_IF_FAILED(store_->DeleteField(index));
  Fire(&IObjectClassSchemaEvents::OnFieldDeleted, BString{schema->Field(index).name});
  return S_OK;
}
CATCH_RETURN()

HRESULT Table::get_IndexedFields(BSTR* names) try {
  StringArray indexed;
  for (LONG index = 0; index < GetSchema()->FieldCount(); ++index) {
    if (store_->IsIndexed(index)) indexed.push_back(FieldName(index));
  }
  // The names come in field order, as in NAME,CODE.
  return Answer(names, Join(indexed, L","));
}
CATCH_RETURN()

HRESULT Table::SetIndexed(BSTR name, bool indexed) try {
  const LONG index = GetSchema()->Find(name);
  RETURN_IF_FAILED(index == kNoField ? UnknownField(name) : store_->SetIndexed(index, indexed));
  // Listeners get the name as the schema spells it, not as the caller typed it.
  Fire(&IObjectClassSchemaEvents::OnFieldAltered, BString{FieldName(index)});
  return S_OK;
}
CATCH_RETURN()

HRESULT Table::get_ClassIDObject(IUID** id) {
  if (!GetSchema()->HasShapes()) return AnswerUid(id, CLSID_Row);
  return AnswerUid(
      id, Spec().kind == quorFeatureKind::CoverageAnnotation ? CLSID_CoverageAnnotationFeature : CLSID_Feature);
}

HRESULT Table::CreateRow(IRow** row) try {
  RETURN_IF_FAILED(Answer(row, nullptr));
  // The row reaches the caller only after the insertion has succeeded. CreateFeatureBuffer sets
  // the defaults but inserts nothing, and CreateRowObject does neither.
  const auto created = Row::Scratch(*this);
  RETURN_IF_FAILED(created->SetDefaults());
  RETURN_IF_FAILED(store_->Insert(created->Content()));
  return Answer(row, created);
}
CATCH_RETURN()

HRESULT Table::GetRow(ObjectID id, IRow** row) try {
  RETURN_IF_FAILED(Answer(row, nullptr));
  ComPtr<ICursor> cursor;
  // A cursor limited to one ID does the work. It does not recycle, because the row is handed out
  // and outlives the cursor.
  RETURN_IF_FAILED(OpenCursor(nullptr, {.ids = Share({id})}, false, cursor.Put()));
  const HRESULT result = cursor->NextRow(row);
  // The end of the cursor at the first step means that no row has this ID. That becomes a failure,
  // since S_FALSE would pass for success.
  return result == S_FALSE ? kDataErrorNotFound : result;
}
CATCH_RETURN()

HRESULT Table::GetRowsByIds(VARIANT ids, VARIANT_BOOL recycling, ICursor** cursor) try {
  RETURN_IF_FAILED(Answer(cursor, nullptr));
  // Only arrays of 32-bit or 64-bit integers are taken; a single number is refused.
  if (ids.vt != (VT_ARRAY | VT_I4) && ids.vt != (VT_ARRAY | VT_I8)) return E_INVALIDARG;
  const SafeArray array{ids};
  std::vector<ObjectID> wanted;
  for (const LONG id : array.Elements<LONG>(VT_I4)) wanted.push_back(id);
  for (const ObjectID id : array.Elements<ObjectID>(VT_I8)) wanted.push_back(id);
  return OpenCursor(nullptr, {.ids = Share(std::move(wanted))}, recycling, cursor);
}
CATCH_RETURN()

HRESULT Table::CreateRowObject(IRow** row) try { return Answer(row, Row::Scratch(*this)); }
CATCH_RETURN()

template <class Change>
HRESULT Table::ChangeRows(IQueryFilter* filter, Change change) {
  std::vector<ObjectID> ids;
  // The search is over before the first change, so changed rows cannot affect which others are
  // found.
  RETURN_IF_FAILED(FindIds(*store_, filter, nullptr, ids));
  // The batch lasts until the function returns, also when a failing row ends the loop early.
  const auto batch = store_->BeginBatch();
  for (const ObjectID id : ids) RETURN_IF_FAILED(change(id));
  return S_OK;
}

HRESULT Table::UpdateRows(IQueryFilter* filter, IRow* values) try {
  RETURN_IF_NULL(values);
  // The contents are taken straight from the host's own Row, so another implementation of IRow is
  // refused.
  const auto* source = dynamic_cast<Row*>(values);
  if (!source) return E_INVALIDARG;
  std::vector<bool> listed;
  RETURN_IF_FAILED(GetSchema()->MarkFields(Get(filter, &IQueryFilter::get_FieldList), listed));
  Record record = source->ContentFor(*this);
  for (LONG index = 0; index < GetSchema()->FieldCount(); ++index) {
    // Absent is not the same as Null: it lets the store tell a field to leave alone from one to
    // set to null. With fields NAME and CODE and only NAME listed, CODE becomes Absent.
    if (!listed[index]) record[index].kind = Value::Kind::Absent;
  }
  return ChangeRows(filter, [&](ObjectID id) {
    // One record serves all the rows, and gets the ID of the next before each update.
    record.SetStored(*GetSchema(), id);
    return store_->Update(record);
  });
}
CATCH_RETURN()

HRESULT Table::DeleteRows(IQueryFilter* filter) try {
  return ChangeRows(filter, [this](ObjectID id) { return store_->Remove(id); });
}
CATCH_RETURN()

HRESULT Table::RowCount(IQueryFilter* filter, LONGLONG* count) try {
  std::vector<ObjectID> ids;
  // Counting collects the ID of each matching row, so its cost in time and memory grows with the
  // result.
  RETURN_IF_FAILED(FindIds(*store_, filter, nullptr, ids));
  return Answer(count, ids.size());
}
CATCH_RETURN()

HRESULT Table::Search(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) {
  return OpenCursor(filter, {}, recycling, cursor);
}

HRESULT Table::Search(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor) {
  // The type of `rows` picks the overload that answers an ICursor, so this does not call itself.
  return AnswerFeatureCursor(cursor, [&](ICursor** rows) { return Search(filter, recycling, rows); });
}

HRESULT Table::SearchForUpdate(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) {
  return OpenUpdateCursor(filter, nullptr, recycling, cursor);
}

HRESULT Table::Insert(VARIANT_BOOL buffered, ICursor** cursor) try {
  // All fields are listed and there is no reader, as this cursor takes rows in instead of fetching
  // them.
  Scan scan{GetSchema(), std::vector<bool>(Spec().fields.size(), true), nullptr};
  // When buffered, the cursor is given the batch, which can thus span many insertions. Otherwise
  // it gets none.
  return Answer(cursor, Make<Cursor>(*this, std::move(scan), false, buffered ? store_->BeginBatch() : nullptr));
}
CATCH_RETURN()

HRESULT Table::Insert(VARIANT_BOOL buffered, IFeatureCursor** cursor) {
  return AnswerFeatureCursor(cursor, [&](ICursor** rows) { return Insert(buffered, rows); });
}

HRESULT Table::Select(IQueryFilter* filter, quorSelectionType /*type*/, quorSelectionOption option,
                      IWorkspace* /*scratch*/, ISelectionSet** selection) {
  return SelectAmong(filter, nullptr, option, selection);
}

HRESULT Table::get_FeatureDataset(IDataset** dataset) try {
  const String& container = Base().entry_.container;
  // A class outside any container answers null with success, not an error.
  return container.empty() ? Answer(dataset, nullptr) : workspace_->OpenAs(container, dataset);
}
CATCH_RETURN()

HRESULT Table::CreateFeatureBuffer(IFeatureBuffer** buffer) try {
  RETURN_IF_FAILED(Answer(buffer, nullptr));
  const auto created = Row::Scratch(*this);
  RETURN_IF_FAILED(created->SetDefaults());
  return Answer(buffer, created);
}
CATCH_RETURN()

HRESULT Table::get_Extent(IEnvelope** extent) try {
  RETURN_IF_FAILED(Answer(extent, nullptr));
  WKSEnvelope bounds;
  RETURN_IF_FAILED(store_->QueryExtent(bounds));
  return Answer(extent, MakeEnvelope(bounds, Spec().spatial_reference));
}
CATCH_RETURN()

HRESULT Table::get_DisplaySource(IAttachmentSource** source) try {
  // Attachments belong to the innermost source, so a join shows those of its base table.
  return Answer(source, MakeAttachmentSource(Base()));
}
CATCH_RETURN()

HRESULT Table::get_HasDisplaySource(VARIANT_BOOL* has_source) try {
  return Answer(has_source, Base().store_->HasAttachments());
}
CATCH_RETURN()

}  // namespace quor::host::data
