#include "host/data/join_store.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "host/data/clause.h"

namespace quor::host::data {
namespace {

/// The rows of a destination table by their keys.
using RowsByKey = std::unordered_map<std::string, Record>;

/// Spells a key so that 7, 7.0 and "7" are the same. False for a null, which matches nothing.
bool SpellKey(const Value& key, std::string& spelled) {
  if (!key.HasContent()) return false;
  std::array<char, 400> digits;  // room for any double in full
  char* end = digits.data() + digits.size();
  if (key.kind == Value::Kind::Integer) {
    spelled.assign(digits.data(), std::to_chars(digits.data(), end, key.integer).ptr);
  } else if (key.kind == Value::Kind::Real || key.kind == Value::Kind::Date) {
    spelled.assign(digits.data(), std::to_chars(digits.data(), end, key.real, std::chars_format::fixed).ptr);
  } else {
    spelled = key.bytes;
  }
  return true;
}

/// A field of the join, and the index that it has now in the table it comes from: kNoField when that has lost it.
struct Link {
  LONG joined;
  LONG own;
};

struct JoinPlan {
  SharedSchema source_schema;
  LONG key = kNoField;
  std::vector<Link> from_source;
  std::vector<Link> from_destination;
  std::shared_ptr<const RowsByKey> destination;
  std::unique_ptr<ClauseTest> clause;
  bool outer = true;
};

class JoinReader final : public RowReader {
 public:
  JoinReader(SharedSchema schema, JoinPlan plan, std::unique_ptr<RowReader> source)
      : schema_(std::move(schema)), plan_(std::move(plan)), source_(std::move(source)), row_(*plan_.source_schema) {}

  HRESULT Next(Record& record) override {
    for (;;) {
      if (const HRESULT result = source_->Next(row_); result != S_OK) return result;
      const Record* match = FindMatch();
      if (!match && !plan_.outer) continue;
      Copy(&row_, plan_.from_source, record);
      Copy(match, plan_.from_destination, record);
      record.SwapShape(row_);
      record.SetStored(*schema_, row_.Id());
      if (const HRESULT result = plan_.clause ? plan_.clause->Test(record) : S_OK; result != S_FALSE) return result;
    }
  }

 private:
  const Record* FindMatch() {
    if (!plan_.destination || !SpellKey(row_[plan_.key], key_)) return nullptr;
    const auto found = plan_.destination->find(key_);
    return found == plan_.destination->end() ? nullptr : &found->second;
  }

  static void Copy(const Record* from, const std::vector<Link>& links, Record& to) {
    for (const Link& link : links) {
      if (from && link.own != kNoField) {
        to[link.joined] = (*from)[link.own];
      } else {
        to[link.joined].kind = Value::Kind::Null;
      }
    }
  }

  SharedSchema schema_;
  JoinPlan plan_;
  std::unique_ptr<RowReader> source_;
  Record row_;
  std::string key_;
};

/// The definition of a join, and the names that its fields have in their own tables.
struct JoinedSpec {
  TableSpec spec;
  StringArray own_names;
  LONG source_field_count = 0;

  void Append(Table& table, FieldSpec field) {
    own_names.push_back(field.name);
    // The fields of a join are qualified already.
    if (&table.Base() == &table) field.name = Qualify(table.Entry().name, field.name);
    spec.fields.push_back(std::move(field));
  }
};

class JoinStore final : public RowStore {
 public:
  JoinStore(JoinDefinition definition, JoinedSpec joined)
      : RowStore(std::move(joined.spec)),
        definition_(std::move(definition)),
        own_names_(std::move(joined.own_names)),
        source_field_count_(joined.source_field_count) {}

  uint64_t Revision() const override { return std::max(Source().Revision(), Destination().Revision()); }

  HRESULT Read(const Query& query, std::unique_ptr<RowReader>& reader) override {
    JoinPlan plan;
    plan.source_schema = Source().GetSchema();
    plan.outer = definition_.options.outer;
    RETURN_IF_FAILED(ClauseTest::Compile(query.where, *GetSchema(), plan.clause));
    Query wanted = query;
    if (plan.clause) {
      for (const LONG index : plan.clause->Fields()) wanted.Fetch(index);
    }

    Query source_query{std::vector<bool>(plan.source_schema->Spec().fields.size()), {}, query.window, query.ids};
    for (LONG index = 0; index < GetSchema()->FieldCount(); ++index) {
      if (!wanted.Fetches(index)) continue;
      const bool from_source = index < source_field_count_;
      const LONG own = (from_source ? Source() : Destination()).GetSchema()->Find(own_names_[index]);
      (from_source ? plan.from_source : plan.from_destination).push_back({index, own});
      if (from_source && own != kNoField) source_query.Fetch(own);
    }
    // An outer join that is asked for none of the destination's fields need not look at it.
    if (!plan.outer || !plan.from_destination.empty()) {
      plan.key = plan.source_schema->Resolve(definition_.source_key);
      RETURN_IF_FAILED(plan.key == kNoField ? UnknownField(definition_.source_key) : IndexDestination());
      source_query.Fetch(plan.key);
      plan.destination = destination_rows_;
    }
    std::unique_ptr<RowReader> source;
    RETURN_IF_FAILED(Source().Read(source_query, source));
    reader = std::make_unique<JoinReader>(GetSchema(), std::move(plan), std::move(source));
    return S_OK;
  }

  HRESULT QueryExtent(WKSEnvelope& extent) override { return Source().QueryExtent(extent); }

  HRESULT Insert(Record& record) override {
    Record own = ForSource(record);
    RETURN_IF_FAILED(Source().Insert(own));
    record.SetStored(*GetSchema(), own.Id());
    return S_OK;
  }

  HRESULT Update(const Record& record) override { return Source().Update(ForSource(record)); }
  HRESULT Remove(ObjectID id) override { return Source().Remove(id); }
  std::shared_ptr<void> BeginBatch() override { return Source().BeginBatch(); }

 private:
  RowStore& Source() const { return definition_.source->Rows(); }
  RowStore& Destination() const { return definition_.destination->Rows(); }
  Record ForSource(const Record& record) const { return record.Remapped(*GetSchema(), *Source().GetSchema()); }

  /// Reads the destination into memory, unless it is there as it stands.
  HRESULT IndexDestination() {
    if (destination_rows_ && indexed_revision_ == Destination().Revision()) return S_OK;
    const Schema& schema = *Destination().GetSchema();
    const LONG key = schema.Resolve(definition_.destination_key);
    if (key == kNoField) return UnknownField(definition_.destination_key);
    Query query{std::vector<bool>(schema.Spec().fields.size(), true)};
    if (schema.HasShapes()) query.fetch[schema.ShapeIndex()] = false;
    std::unique_ptr<RowReader> reader;
    RETURN_IF_FAILED(Destination().Read(query, reader));

    auto rows = std::make_shared<RowsByKey>();
    std::string spelled;
    RETURN_IF_FAILED(ForEachRecord(*reader, schema, [&](const Record& record) {
      if (SpellKey(record[key], spelled)) rows->try_emplace(spelled, record);
      return S_OK;
    }));
    destination_rows_ = std::move(rows);
    indexed_revision_ = Destination().Revision();
    return S_OK;
  }

  JoinDefinition definition_;
  StringArray own_names_;
  LONG source_field_count_;
  std::shared_ptr<const RowsByKey> destination_rows_;
  uint64_t indexed_revision_ = 0;
};

}  // namespace

HRESULT OpenJoinStore(const String& name, const JoinDefinition& definition, std::shared_ptr<RowStore>& store) {
  const Schema& source = *definition.source->GetSchema();
  const Schema& destination = *definition.destination->GetSchema();
  JoinedSpec joined{source.Spec(), {}, source.FieldCount()};
  joined.spec.name = name;
  joined.spec.fields.clear();
  for (const FieldSpec& field : source.Spec().fields) joined.Append(*definition.source.Get(), field);

  std::vector<bool> listed;
  RETURN_IF_FAILED(destination.MarkFields(definition.options.destination_fields, listed));
  const LONG omitted = definition.options.omit_key ? destination.Resolve(definition.destination_key) : kNoField;
  for (LONG index = 0; index < destination.FieldCount(); ++index) {
    if (!listed[index] || index == omitted || index == destination.ShapeIndex()) continue;
    FieldSpec field = destination.Field(index);
    if (index == destination.IdIndex()) field.type = quorFieldType::Integer;
    field.nullable = true;
    field.editable = false;
    field.default_value = {};
    joined.Append(*definition.destination.Get(), std::move(field));
  }
  store = std::make_shared<JoinStore>(definition, std::move(joined));
  return S_OK;
}

}  // namespace quor::host::data
