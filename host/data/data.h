// Makes databases and their datasets. Everything else is done through the interfaces of plotra/host.
#pragma once

#include <concepts>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "plotra/host/spatial_reference.h"
#include "plotra/host/workspace.h"
#include "qvcore/com_ptr.h"
#include "qvcore/variant.h"

namespace quor::host {

/// A VARIANT that a literal converts to, so that values can be listed: `{7, 2.5, L"text", nullptr, geometry}`.
struct Literal : Variant {
  Literal() = default;
  Literal(const VARIANT& value) : Variant(value) {}
  Literal(std::nullptr_t) : Variant(Variant::Null()) {}
  Literal(LONG value) : Variant(value) {}
  /// A plain integer literal is an `int`, which is no `LONG` where that is `long`.
  template <std::same_as<int> Int>
  Literal(Int value) : Variant(static_cast<LONG>(value)) {}
  Literal(LONGLONG value) : Variant(value) {}
  Literal(double value) : Variant(value) {}
  Literal(const wchar_t* text) : Variant(text) {}
  Literal(const String& text) : Variant(text.View()) {}
  template <class I>
  Literal(const ComPtr<I>& object) : Variant(As<IUnknown>(object).Get()) {}
};

/// A list of coded values or, when it has no codes, a range with both ends included.
struct DomainSpec {
  struct Code {
    Literal value;
    String name;
  };

  String name{};
  std::vector<Code> codes{};
  double minimum = 0;
  double maximum = 0;
};

using SharedDomain = std::shared_ptr<const DomainSpec>;

SharedDomain CodedDomain(String name, std::vector<DomainSpec::Code> codes);
SharedDomain RangeDomain(String name, double minimum, double maximum);

struct FieldSpec {
  String name{};
  quorFieldType type = quorFieldType::Text;
  LONG length = 0;
  bool nullable = true;
  bool editable = true;
  Literal default_value{};
  SharedDomain domain{};
  String alias{};
};

/// The maps go by field name.
struct SubtypeSpec {
  LONG code = 0;
  String name{};
  std::map<String, Literal> defaults{};
  std::map<String, SharedDomain> domains{};
};

/// A table or, with a shape type, a feature class.
struct TableSpec {
  String name{};
  std::vector<FieldSpec> fields{};
  quorGeometryType shape_type = quorGeometryType::Null;
  /// A class inside a feature dataset takes the dataset's when this is null.
  ComPtr<ISpatialReference> spatial_reference{};
  quorFeatureKind kind = quorFeatureKind::Simple;
  String feature_dataset{};
  String alias{};
  String subtype_field{};
  /// The first is the default.
  std::vector<SubtypeSpec> subtypes{};
};

/// Creates a database file; fails when there is one. With an empty path the database lies in memory, where names can
/// open it for as long as it, or one of its datasets, is held. When the path is that of a folder, the folder becomes
/// the workspace, with the file inside: coverage annotation needs that for its symbol files.
HRESULT CreateDatabase(const String& path, IWorkspace** workspace);

HRESULT CreateFeatureDataset(IWorkspace* database, const String& name, ISpatialReference* reference,
                             IDataset** dataset);

/// The table's fields are "OBJECTID", for a feature class "Shape", and then those of `spec`. Object IDs count from 1,
/// unless a row is given one before it is inserted. A class of coverage annotation holds polylines, and ends with the
/// fields "$LEVEL" and "$RECORD".
HRESULT CreateTable(IWorkspace* database, TableSpec spec, ITable** table);

/// Stores a file with the row `id` of a database table.
HRESULT AddAttachment(ITable* table, ObjectID id, const String& name, const String& content_type,
                      std::span<const BYTE> data);

/// The class of a .shp file. Its fields are "FID", which counts from 0, "Shape", and those of the .dbf file.
HRESULT OpenShapefile(const String& path, IFeatureClass** feature_class);

}  // namespace quor::host
