#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "host/data/data.h"

namespace quor::host::data {

inline constexpr LONG kNoField = -1;

/// "table.column".
String Qualify(const String& table, const String& column);
/// What follows the last dot of `name`; all of it when there is none.
String ColumnPart(const String& name);

/// The definition of a table, with all its fields. It never changes: a table that is altered gets a new one.
class Schema {
 public:
  explicit Schema(TableSpec spec);

  const TableSpec& Spec() const { return spec_; }
  LONG FieldCount() const { return static_cast<LONG>(spec_.fields.size()); }
  const FieldSpec& Field(LONG index) const { return spec_.fields[static_cast<size_t>(index)]; }

  LONG IdIndex() const { return id_index_; }
  LONG ShapeIndex() const { return shape_index_; }
  LONG SubtypeIndex() const { return subtype_index_; }
  /// The field that keeps the records of coverage annotation.
  LONG AnnotationIndex() const { return annotation_index_; }
  bool HasShapes() const { return shape_index_ != kNoField; }

  /// The field of that very name, case aside.
  LONG Find(const String& name) const;
  /// As Find, but takes a name qualified with this table's too, and one that is a qualified field's column part.
  LONG Resolve(const String& name) const;
  /// Raises `fetch` for the fields of a list separated by commas; for all of them when it is empty or holds "*".
  HRESULT MarkFields(const String& list, std::vector<bool>& fetch) const;

  const SubtypeSpec* FindSubtype(LONGLONG code) const;
  /// What holds for a field in the rows of `subtype`, which may be null.
  const Variant& DefaultOf(LONG index, const SubtypeSpec* subtype) const;
  const SharedDomain& DomainOf(LONG index, const SubtypeSpec* subtype) const;

 private:
  template <class T>
  const T* Override(const std::map<String, T>& by_name, LONG index) const;

  TableSpec spec_;
  std::unordered_map<String, LONG> by_name_;
  std::unordered_map<String, LONG> by_column_;
  LONG id_index_ = kNoField;
  LONG shape_index_ = kNoField;
  LONG subtype_index_ = kNoField;
  LONG annotation_index_ = kNoField;
};

using SharedSchema = std::shared_ptr<const Schema>;

/// Puts the object-ID field and, for a feature class, the shape field before the fields of `spec`, and the
/// fields of coverage annotation after them.
void AddSystemFields(TableSpec& spec, const String& id_name);

HRESULT UnknownField(const String& name);

/// The form in which a database stores a definition. The names of the table and its feature dataset are not part of it.
HRESULT EncodeSpec(const TableSpec& spec, std::vector<BYTE>& bytes);
HRESULT DecodeSpec(std::span<const BYTE> bytes, TableSpec& spec);
/// A stream from which to read the stored definition of any dataset.
HRESULT OpenDefinition(std::span<const BYTE> bytes, ComPtr<IStream>& stream);

}  // namespace quor::host::data
