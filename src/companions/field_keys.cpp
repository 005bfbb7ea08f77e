#include "companions/field_keys.h"

#include "orlan/dataset_helpers.h"
#include "plotra/corvel.h"
#include "plotra/host/relationship.h"
#include "qvcore/property.h"

namespace quor::plotra {

FieldKeys::FieldKeys(ILayer* layer) {
  const auto features = As<IGeoCorvel>(layer);
  if (!features) return;
  qualified_ = Is<IJoinedTable>(Get(features, &IGeoCorvel::get_DisplayFeatureClass));
  dataset_ = As<IDataset>(Get(features, &ICorvel::get_FeatureClass));
  syntax_ = SqlSyntaxOf(dataset_);
}

String FieldKeys::KeyOf(const String& field_name) const {
  const BString name{field_name};
  BString database, owner, table, column;
  if (!syntax_ || FAILED(syntax_->ParseColumnName(name, database.Put(), owner.Put(), table.Put(), column.Put()))) {
    return field_name;
  }
  if (!table.empty()) return qualified_ ? field_name : String{column};
  if (!qualified_) return field_name;
  return Get(syntax_, &ISQLSyntax::QualifyColumnName, BString{DatasetName(dataset_)}, name);
}

}  // namespace quor::plotra
