#include "host/data/query_class.h"

#include "host/data/clause.h"

namespace quor::host::data {
namespace {

/// Makes sure that `clause` cannot reach out of the parentheses that it is put in.
HRESULT Enclose(const String& clause, const Schema& schema, String& enclosed) {
  std::string unused;
  RETURN_IF_FAILED(TranslateClause(
      clause, schema, [](LONG, bool) { return ""; }, unused));
  enclosed = Trim(clause).empty() ? L"(1)" : L'(' + clause + L')';
  return S_OK;
}

class QueryStore final : public RowStore {
 public:
  QueryStore(Table& source, String condition)
      : RowStore(source.GetSchema()->Spec()), source_(&source), condition_(std::move(condition)) {}

  uint64_t Revision() const override { return source_->Rows().Revision(); }

  HRESULT Read(const Query& query, std::unique_ptr<RowReader>& reader) override {
    // The records of the source must fit the schema that was copied from it.
    if (source_->GetSchema()->Spec().fields != GetSchema()->Spec().fields) return kDataErrorUnknownField;
    Query restricted = query;
    RETURN_IF_FAILED(Enclose(query.where, *GetSchema(), restricted.where));
    restricted.where += L" AND " + condition_;
    return source_->Rows().Read(restricted, reader);
  }

  HRESULT QueryExtent(WKSEnvelope& extent) override {
    const Schema& schema = *GetSchema();
    Scan scan;
    RETURN_IF_FAILED(StartScan(*this, nullptr, {.fields = schema.Field(schema.ShapeIndex()).name}, scan));
    extent = {};
    return ForEachRecord(*scan.reader, schema, [&](const Record& record) {
      extent.Union(Get(record.Shape(schema), &IGeometry::QueryBounds));
      return S_OK;
    });
  }

 private:
  ComPtr<Table> source_;
  String condition_;
};

class QueryClass final : public Table {
 public:
  QueryClass(Table& source, const String& name, ClassQuery query, const String& condition)
      : Table(source.Home(), {name, quorDatasetType::FeatureClass, source.Entry().kind},
              std::make_shared<QueryStore>(source, condition)),
        query_(std::move(query)) {}

 private:
  HRESULT MakeName(ComPtr<IName>& name) override {
    RETURN_IF_FAILED(Table::MakeName(name));
    static_cast<FeatureClassName*>(name.Get())->SetQuery(query_);
    return S_OK;
  }

  ClassQuery query_;
};

class QueryDefinition final : public Object<QueryDefinition, IQueryDefinition> {
 public:
  HRESULT get_TableList(BSTR* tables) override { return Answer(tables, query_.tables); }
  HRESULT put_TableList(BSTR tables) override { return Store(query_.tables, tables); }
  HRESULT get_WhereClause(BSTR* clause) override { return Answer(clause, query_.where); }
  HRESULT put_WhereClause(BSTR clause) override { return Store(query_.where, clause); }

 private:
  ClassQuery query_;
};

class QueryContainer final : public Object<QueryContainer, ClassContainer> {
 public:
  explicit QueryContainer(Table& table) : table_(&table) {}

 private:
  HRESULT ListMembers(std::vector<CatalogEntry>& members) override {
    members = {table_->Entry()};
    return S_OK;
  }

  HRESULT OpenMember(const CatalogEntry& /*member*/, IFeatureClass** feature_class) override {
    return Answer(feature_class, table_);
  }

  ComPtr<Table> table_;
};

}  // namespace

HRESULT OpenQueryClass(Workspace& workspace, const String& name, const ClassQuery& query, ComPtr<Table>& table) {
  StringArray tables = Split(query.tables, L",");
  ComPtr<IFeatureClass> first;
  RETURN_IF_FAILED(tables.empty() ? E_INVALIDARG : workspace.OpenAs(Trim(tables.front()), first.Put()));
  Table& source = *Table::From(first);

  String condition;
  RETURN_IF_FAILED(Enclose(query.where, *source.GetSchema(), condition));
  tables.erase(tables.begin());
  for (String& other : tables) other = String::FromUtf8(Quoted(Trim(other)));
  // Asked this way, a feature that matches several rows of the other tables still comes once.
  if (!tables.empty())
    condition = String::Format(L"EXISTS (SELECT 1 FROM %s WHERE %s)", Join(tables, L", "), condition);

  const auto opened = Make<QueryClass>(source, name, query, condition);
  Scan trial;
  RETURN_IF_FAILED(StartScan(opened->Rows(), nullptr, {}, trial));
  table = opened;
  return S_OK;
}

ComPtr<IQueryDefinition> MakeQueryDefinition() { return Make<QueryDefinition>(); }

ComPtr<IFeatureClassContainer> MakeQueryContainer(Table& table) { return Make<QueryContainer>(table); }

}  // namespace quor::host::data
