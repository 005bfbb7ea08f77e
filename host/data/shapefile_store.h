#pragma once

#include <filesystem>

#include "host/data/row_store.h"

namespace quor::host::data {

/// A read-only store over a .shp file and its companions, or over a .dbf file alone. An error names the file at fault.
HRESULT OpenShapefileStore(const std::filesystem::path& path, const String& name, bool has_shapes,
                           std::shared_ptr<RowStore>& store);

}  // namespace quor::host::data
