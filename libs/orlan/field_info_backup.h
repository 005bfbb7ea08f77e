// Carries a layer's field settings across a change of join, which renames its fields.
#pragma once

#include <vector>

#include "plotra/field_info_set.h"
#include "plotra/host/field_info.h"
#include "qvcore/property.h"

namespace quor {

struct sMiniFieldInfo {
  String name;
  ComPtr<IFieldInfo> info;
};

using FieldInfoList = std::vector<sMiniFieldInfo>;

/// The entries in order; none for null.
FieldInfoList BackupFieldInfo(IFieldInfoSet* infos);

/// Gives each field of `infos` the settings and the place that it has in `backup`; the others follow. A field of
/// `source` is found there with or without its qualifier. `joined` tells whether the names in `infos` are qualified.
void ReapplyFieldInfo(IFieldInfoSet* infos, const FieldInfoList& backup, IUnknown* source, bool joined);

}  // namespace quor
