#pragma once

#include "plotra/host/workspace.h"
#include "plotra/layer.h"
#include "qvcore/com_ptr.h"
#include "qvcore/string.h"

namespace quor::plotra {

/// How a layer spells its fields just now: with the name of their table while it shows a join, else plain.
class FieldKeys {
 public:
  explicit FieldKeys(ILayer* layer);

  /// False when the layer has no workspace that can split names. Every name is then its own key.
  bool IsKnown() const { return syntax_ != nullptr; }
  bool IsQualified() const { return qualified_; }
  String KeyOf(const String& field_name) const;

 private:
  ComPtr<IDataset> dataset_;
  ComPtr<ISQLSyntax> syntax_;
  bool qualified_ = false;
};

}  // namespace quor::plotra
