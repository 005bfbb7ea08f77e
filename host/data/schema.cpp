/*
 * Builds table definitions, finds their fields by name, and turns them into bytes and back.
 * AddSystemFields completes a TableSpec, and Schema then indexes it for lookups that ignore case.
 * Subtype defaults and domains are kept by field name and matched to an index through Resolve. The
 * Write and Read overloads come in pairs that must agree on the order of their values, as must
 * EncodeSpec and DecodeSpec, which are built on them.
 */
#include "host/data/schema.h"

#include <algorithm>

#include "plotra/host/annotation_feature.h"
#include "qvcore/error_info.h"
#include "qvcore/result.h"
#include "qvcore/stream.h"

namespace quor::host {

SharedDomain CodedDomain(String name, std::vector<DomainSpec::Code> codes) {
  return std::make_shared<DomainSpec>(DomainSpec{.name = std::move(name), .codes = std::move(codes)});
}

SharedDomain RangeDomain(String name, double minimum, double maximum) {
  return std::make_shared<DomainSpec>(DomainSpec{.name = std::move(name), .minimum = minimum, .maximum = maximum});
}

namespace data {
namespace {

constexpr SHORT kSpecVersions[] = {1};
constexpr const wchar_t* kAnnotationField = L"$RECORD";

// The keys of both maps are stored in lower case, so the name must be lowered here too, or mixed
// case would miss.
LONG LookUp(const std::unordered_map<String, LONG>& indexes, std::wstring_view name) {
  const auto found = indexes.find(ToLower(name));
  return found == indexes.end() ? kNoField : found->second;
}

// A flag comes first because a field may have no domain; a null one is stored as that flag alone.
void Write(StreamWriter& out, const SharedDomain& domain) {
  out.Bool(domain != nullptr);
  if (!domain) return;
  out.Text(domain->name).Double(domain->minimum).Double(domain->maximum).Count(domain->codes.size());
  for (const auto& code : domain->codes) out.Value(code.value).Text(code.name);
}

// Leaves `domain` as it was when the flag is false or cannot be read, so callers pass a pointer
// that is still null.
void Read(StreamReader& in, SharedDomain& domain) {
  bool present = false;
  if (!in.Bool(present).Ok() || !present) return;
  DomainSpec spec;
  in.Text(spec.name).Double(spec.minimum).Double(spec.maximum).List([&] {
    auto& code = spec.codes.emplace_back();
    in.Value(code.value).Text(code.name);
  });
  domain = std::make_shared<DomainSpec>(std::move(spec));
}

void Write(StreamWriter& out, const FieldSpec& field) {
  out.Text(field.name).Text(field.alias).Long(field.type).Long(field.length);
  out.Bool(field.nullable).Bool(field.editable).Value(field.default_value);
  Write(out, field.domain);
}

void Read(StreamReader& in, FieldSpec& field) {
  in.Text(field.name).Text(field.alias).Long(field.type).Long(field.length);
  in.Bool(field.nullable).Bool(field.editable).Value(field.default_value);
  Read(in, field.domain);
}

void Write(StreamWriter& out, const SubtypeSpec& subtype) {
  out.Long(subtype.code).Text(subtype.name).Count(subtype.defaults.size());
  for (const auto& [field, value] : subtype.defaults) out.Text(field).Value(value);
  out.Count(subtype.domains.size());
  for (const auto& [field, domain] : subtype.domains) Write(out.Text(field), domain);
}

void Read(StreamReader& in, SubtypeSpec& subtype) {
  String field;
  in.Long(subtype.code).Text(subtype.name);
  in.List([&] {
    in.Text(field);
    in.Value(subtype.defaults[field]);
  });
  in.List([&] {
    in.Text(field);
    Read(in, subtype.domains[field]);
  });
}

}  // namespace

String Qualify(const String& table, const String& column) { return table + L'.' + column; }

// Without a dot, rfind gives npos, and npos + 1 wraps to 0, so the whole name comes back.
String ColumnPart(const String& name) { return name.substr(name.rfind(L'.') + 1); }

Schema::Schema(TableSpec spec) : spec_(std::move(spec)) {
  for (LONG index = 0; index < FieldCount(); ++index) {
    const FieldSpec& field = Field(index);
    by_name_.emplace(ToLower(field.name), index);
    // emplace keeps the first entry: where "roads.id" and "towns.id" share a column part, a bare
    // "id" means the field that comes first.
    by_column_.emplace(ToLower(ColumnPart(field.name)), index);
    if (field.type == quorFieldType::ObjectId) id_index_ = index;
    if (field.type == quorFieldType::Geometry) shape_index_ = index;
  }
  // These lookups need the finished name maps, so they follow the loop.
  if (!spec_.subtypes.empty()) subtype_index_ = Resolve(spec_.subtype_field);
  if (spec_.kind == quorFeatureKind::CoverageAnnotation) annotation_index_ = Resolve(kAnnotationField);
}

LONG Schema::Find(const String& name) const { return LookUp(by_name_, name); }

// In table "roads", "Roads.Width" is cut to "Width" and looked up as a field name. A name with
// this prefix is not tried as a column part, while a plain "width" can find a joined field
// "towns.width".
LONG Schema::Resolve(const String& name) const {
  if (const LONG index = Find(name); index != kNoField) return index;
  const String prefix = Qualify(spec_.name, {});
  return StartsWithNoCase(name, prefix) ? Find(name.substr(prefix.size())) : LookUp(by_column_, name);
}

// Flags already raised in `fetch` stay raised, so several calls add up. Blank items, as in "a,,b",
// are skipped. An unknown name ends the call at once, with the fields before it already marked.
HRESULT Schema::MarkFields(const String& list, std::vector<bool>& fetch) const {
  fetch.resize(spec_.fields.size());
  for (const String& item : Split(Trim(list).empty() ? L"*" : list.View(), L",")) {
    const String name = Trim(item);
    if (name == L"*") {
      fetch.assign(fetch.size(), true);
    } else if (!name.empty()) {
      const LONG index = Resolve(name);
      if (index == kNoField) return UnknownField(name);
      fetch[static_cast<size_t>(index)] = true;
    }
  }
  return S_OK;
}

const SubtypeSpec* Schema::FindSubtype(LONGLONG code) const {
  const auto found = std::ranges::find(spec_.subtypes, code, &SubtypeSpec::code);
  return found == spec_.subtypes.end() ? nullptr : &*found;
}

// Resolves the keys one by one, since a subtype may name its fields in any form that Resolve
// takes. The pointer leads into `by_name` itself.
template <class T>
const T* Schema::Override(const std::map<String, T>& by_name, LONG index) const {
  for (const auto& [name, value] : by_name) {
    if (Resolve(name) == index) return &value;
  }
  return nullptr;
}

const Variant& Schema::DefaultOf(LONG index, const SubtypeSpec* subtype) const {
  const Literal* own = subtype ? Override(subtype->defaults, index) : nullptr;
  return own ? *own : Field(index).default_value;
}

// A subtype entry that holds a null domain still counts as an override, and so lifts the field's
// own domain for that subtype.
const SharedDomain& Schema::DomainOf(LONG index, const SubtypeSpec* subtype) const {
  const SharedDomain* own = subtype ? Override(subtype->domains, index) : nullptr;
  return own ? *own : Field(index).domain;
}

void AddSystemFields(TableSpec& spec, const String& id_name) {
  if (spec.kind == quorFeatureKind::CoverageAnnotation) {
    // Set before the test below, which then gives annotation a shape field as well.
    spec.shape_type = quorGeometryType::Polyline;
    spec.fields.push_back({.name = kAnnotationLevelField, .type = quorFieldType::Integer});
    spec.fields.push_back({.name = kAnnotationField, .type = quorFieldType::Blob});
  }
  if (spec.shape_type != quorGeometryType::Null) {
    spec.fields.insert(spec.fields.begin(), {.name = L"Shape", .type = quorFieldType::Geometry});
  }
  // Inserted last and at the front, so the ID ends up before the shape: fields A and B of a
  // polygon table become ID, Shape, A, B.
  spec.fields.insert(spec.fields.begin(),
                     {.name = id_name, .type = quorFieldType::ObjectId, .nullable = false, .editable = false});
}

HRESULT UnknownField(const String& name) {
  return FailWith(kDataErrorUnknownField, String::Format(L"There is no field called %s.", name));
}

HRESULT EncodeSpec(const TableSpec& spec, std::vector<BYTE>& bytes) {
  ComPtr<IStream> stream;
  RETURN_IF_FAILED(CreateMemoryStream(stream.Put()));
  StreamWriter out{stream, kSpecVersions};
  out.Long(spec.shape_type).Long(spec.kind).Object(spec.spatial_reference).Text(spec.alias).Text(spec.subtype_field);
  out.Count(spec.fields.size());
  for (const FieldSpec& field : spec.fields) Write(out, field);
  out.Count(spec.subtypes.size());
  for (const SubtypeSpec& subtype : spec.subtypes) Write(out, subtype);
  return out.Then([&] { return ReadAllBytes(stream, bytes); }).Result();
}

HRESULT OpenDefinition(std::span<const BYTE> bytes, ComPtr<IStream>& stream) {
  RETURN_IF_FAILED(CreateMemoryStream(stream.Put()));
  RETURN_IF_FAILED(QvStreamWrite(stream, bytes.data(), bytes.size()));
  // Writing left the position at the end, where a reader would find nothing.
  return StrmUtil::SetCurPos(stream, 0);
}

// Appends to the lists of `spec`, so they should be empty on entry. The table's name is not in the
// bytes and stays as the caller set it.
HRESULT DecodeSpec(std::span<const BYTE> bytes, TableSpec& spec) {
  ComPtr<IStream> stream;
  RETURN_IF_FAILED(OpenDefinition(bytes, stream));
  StreamReader in{stream, kSpecVersions};
  in.Long(spec.shape_type).Long(spec.kind).Object(spec.spatial_reference).Text(spec.alias).Text(spec.subtype_field);
  in.List([&] { Read(in, spec.fields.emplace_back()); });
  in.List([&] { Read(in, spec.subtypes.emplace_back()); });
  return in.Result();
}

}  // namespace data
}  // namespace quor::host
