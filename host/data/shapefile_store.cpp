/*
 * Serves rows from a shapefile or a lone .dbf file, with the row number, counted from 0, as the
 * object ID. OpenShapefileStore opens and checks the files and builds the definition; the store
 * then compiles a query's clause and hands it to a new reader. For a row, the reader tests the
 * window, then the clause, and reads the remaining fields last. The store and its readers share
 * one set of open files, so LetGo closes them for all.
 */
#include "host/data/shapefile_store.h"

#include <algorithm>
#include <utility>

#include "host/data/clause.h"
#include "host/data/dbf_file.h"
#include "qvcore/error_info.h"
#include "qvcore/file_system_path.h"
#include "qvcore/property.h"
#include "tamrel/file_header.h"
#include "tamrel/shp_file.h"

namespace quor::host::data {
namespace {

struct Files {
  explicit Files(const std::filesystem::path& path) : shapes{SiblingFile(path, ".shp")} {}

  /// Readers that share the files read no further rows.
  void Close() {
    shapes.Close();
    attributes.Close();
  }

  ShpFile shapes;
  DbfFile attributes;
};

HRESULT Damaged(HRESULT code, const std::filesystem::path& file) {
  return FailWith(code, PathText(file) + L" is missing or damaged.");
}

class ShapefileReader final : public RowReader {
 public:
  // The attributes stand at the end of the schema, after the ID and any shape. With 3 of them in a
  // feature class, FieldCount is 5 and `first_attribute_` is 2, so field 3 is column 1 of the .dbf
  // file, counted from 0.
  ShapefileReader(std::shared_ptr<const Files> files, SharedSchema schema, Query query,
                  std::unique_ptr<ClauseTest> clause)
      : files_(std::move(files)),
        schema_(std::move(schema)),
        query_(std::move(query)),
        clause_(std::move(clause)),
        first_attribute_(schema_->FieldCount() - static_cast<LONG>(files_->attributes.Fields().size())),
        end_(query_.ids ? query_.ids->size() : files_->attributes.RecordCount()) {
    // The fields of the clause are read first, and the others only for the rows that pass it.
    const std::vector<LONG> tested = clause_ ? clause_->Fields() : std::vector<LONG>{};
    const auto is_tested = [&](LONG index) { return std::ranges::count(tested, index) > 0; };
    for (LONG index = first_attribute_; index < schema_->FieldCount(); ++index) {
      if (is_tested(index)) {
        early_fields_.push_back(index);
      } else if (query_.Fetches(index)) {
        late_fields_.push_back(index);
      }
    }
    early_shape_ = is_tested(schema_->ShapeIndex());
    // A shape that the clause needs is imported with the early fields, and not a second time.
    late_shape_ = !early_shape_ && query_.Fetches(schema_->ShapeIndex());
  }

  HRESULT Next(Record& record) override {
    while (position_ < end_) {
      const size_t row = query_.ids ? static_cast<size_t>((*query_.ids)[position_]) : position_;
      // Moved on before the row is read, so a call after a failure goes on with the next row.
      ++position_;
      if (const HRESULT result = ReadRow(row, record); result != S_FALSE) return result;
    }
    return S_FALSE;
  }

 private:
  /// S_FALSE for a row that the query does not want.
  HRESULT ReadRow(size_t row, Record& record) {
    // Drops IDs that have no row; a negative one was cast to a huge number and ends here too.
    if (row >= files_->attributes.RecordCount()) return S_FALSE;
    // A shape is drawn whatever its attributes say, so only a plain table knows deleted rows.
    if (!schema_->HasShapes() && files_->attributes.IsDeleted(row)) return S_FALSE;

    std::span<const BYTE> shape;
    if (query_.window || early_shape_ || late_shape_) {
      const auto content = files_->shapes.ViewRecord(static_cast<int>(row));
      if (!content) return Unreadable();
      shape = *content;
      // Compares bounds alone, so a row may pass although its shape itself misses the window. A
      // row that fails costs no reading of attributes.
      if (query_.window && !ShapeRecord{shape}.Bounds().Intersects(*query_.window)) return S_FALSE;
    }
    record.SetStored(*schema_, static_cast<ObjectID>(row));
    if (clause_) {
      // With a clause on POP and a query for NAME, POP is read for the test, and NAME only once
      // the test has given S_OK. Its S_FALSE makes Next skip the row.
      RETURN_IF_FAILED(Fill(record, row, early_fields_, early_shape_ ? &shape : nullptr));
      if (const HRESULT result = clause_->Test(record); result != S_OK) return result;
    }
    return Fill(record, row, late_fields_, late_shape_ ? &shape : nullptr);
  }

  // A null `shape` means that this round has none to import.
  HRESULT Fill(Record& record, size_t row, const std::vector<LONG>& fields, const std::span<const BYTE>* shape) const {
    for (const LONG index : fields) {
      files_->attributes.Read(row, static_cast<size_t>(index - first_attribute_), record[index]);
    }
    return shape && FAILED(record.ImportShape(*schema_, *shape)) ? Unreadable() : S_OK;
  }

  HRESULT Unreadable() const { return Damaged(kDataErrorUnreadableRow, files_->shapes.Path()); }

  std::shared_ptr<const Files> files_;
  SharedSchema schema_;
  Query query_;
  std::unique_ptr<ClauseTest> clause_;
  // Computed from `files_` and `schema_`, so it must stay declared after them.
  LONG first_attribute_;
  size_t end_;
  size_t position_ = 0;
  std::vector<LONG> early_fields_;
  std::vector<LONG> late_fields_;
  bool early_shape_ = false;
  bool late_shape_ = false;
};

class ShapefileStore final : public RowStore {
 public:
  ShapefileStore(std::shared_ptr<Files> files, TableSpec spec) : RowStore(std::move(spec)), files_(std::move(files)) {}

  HRESULT Read(const Query& query, std::unique_ptr<RowReader>& reader) override {
    std::unique_ptr<ClauseTest> clause;
    RETURN_IF_FAILED(ClauseTest::Compile(query.where, *GetSchema(), clause));
    reader = std::make_unique<ShapefileReader>(files_, GetSchema(), query, std::move(clause));
    return S_OK;
  }

  HRESULT QueryExtent(WKSEnvelope& extent) override {
    // Without records, the answer is a default envelope, whatever extent the file gives.
    extent = files_->shapes.GetNumRecords() > 0 ? files_->shapes.GetExtent() : WKSEnvelope{};
    return S_OK;
  }

  void LetGo() override {
    files_->Close();
    MarkChanged();
  }

 private:
  std::shared_ptr<Files> files_;
};

/// Null when there is no .prj file to tell.
ComPtr<ISpatialReference> ReadSpatialReference(const std::filesystem::path& path) {
  const MappedFile file{SiblingFile(path, ".prj")};
  if (file.Bytes().empty()) return nullptr;
  const BString text{String::FromUtf8({reinterpret_cast<const char*>(file.Bytes().data()), file.Bytes().size()})};
  return Get(Create<ISpatialReferenceFactory>(CLSID_SpatialReferenceFactory), &ISpatialReferenceFactory::CreateFromText,
             text);
}

}  // namespace

HRESULT OpenShapefileStore(const std::filesystem::path& path, const String& name, bool has_shapes,
                           std::shared_ptr<RowStore>& store) {
  auto files = std::make_shared<Files>(path);
  TableSpec spec{.name = name};
  if (has_shapes) {
    if (!files->shapes.Open()) return Damaged(kDataErrorStorage, files->shapes.FaultyFile());
    spec.shape_type = GeometryTypeOf(files->shapes.GetShapeType());
    if (spec.shape_type == quorGeometryType::Null) return Damaged(kDataErrorStorage, files->shapes.Path());
    spec.spatial_reference = ReadSpatialReference(path);
  }
  const auto attribute_path = SiblingFile(path, ".dbf");
  if (!files->attributes.Open(attribute_path)) return Damaged(kDataErrorStorage, attribute_path);
  // Row n of both files describes the same feature, so the counts must agree. cmp_not_equal
  // compares by value even if just one of the types is signed.
  if (has_shapes && std::cmp_not_equal(files->attributes.RecordCount(), files->shapes.GetNumRecords())) {
    return FailWith(kDataErrorStorage, PathText(attribute_path) + L" and " + PathText(SiblingFile(path, ".shx")) +
                                           L" differ in their rows.");
  }
  // Assigned before AddSystemFields, which puts its fields in front of these, and before `files`
  // is moved away.
  spec.fields = files->attributes.Fields();
  AddSystemFields(spec, L"FID");
  store = std::make_shared<ShapefileStore>(std::move(files), std::move(spec));
  return S_OK;
}

}  // namespace quor::host::data
