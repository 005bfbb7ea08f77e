#include "orlan/field_info_backup.h"

#include <map>
#include <unordered_map>

#include "orlan/dataset_helpers.h"
#include "orlan/internal_layer_base.h"

namespace quor {
namespace {

/// What a field of `source` is called on the other side of the change. Any other field keeps its name.
String FormerName(const String& name, IUnknown* source, bool joined) {
  if (!joined) return CInternalLayerBase::QualifyField(source, name);
  const String column = ColumnPart(name);
  return EqualsNoCase(CInternalLayerBase::QualifyField(source, column), name) ? column : name;
}

}  // namespace

FieldInfoList BackupFieldInfo(IFieldInfoSet* infos) {
  FieldInfoList list;
  for (LONG i = 0, count = Get(infos, &IFieldInfoSet::get_Count); i < count; ++i) {
    String name = Get(infos, &IFieldInfoSet::get_FieldName, i);
    const auto info = Get(infos, &IFieldInfoSet::Find, BString{name});
    list.push_back({std::move(name), info});
  }
  return list;
}

void ReapplyFieldInfo(IFieldInfoSet* infos, const FieldInfoList& backup, IUnknown* source, bool joined) {
  if (!infos) return;
  std::unordered_map<String, size_t> places;
  for (size_t i = 0; i < backup.size(); ++i) places.emplace(ToLower(backup[i].name), i);

  std::multimap<size_t, sMiniFieldInfo> ordered;
  for (sMiniFieldInfo& field : BackupFieldInfo(infos)) {
    auto found = places.find(ToLower(field.name));
    if (found == places.end()) found = places.find(ToLower(FormerName(field.name, source, joined)));
    const size_t place = found == places.end() ? backup.size() : found->second;
    if (place < backup.size()) field.info = backup[place].info;
    ordered.emplace(place, std::move(field));
  }
  infos->Clear();
  for (const auto& [place, field] : ordered) infos->Add(BString{field.name}, field.info);
}

}  // namespace quor
