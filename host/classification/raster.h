// A small raster in memory.
#pragma once

#include <vector>

#include "plotra/host/raster.h"
#include "plotra/host/table.h"
#include "plotra/host/workspace.h"
#include "qvcore/com_ptr.h"

namespace quor::host {

/// The pixels of a raster, and which summaries of them its bands offer.
struct RasterContent {
  /// The pixels of each band, in any order. One that is not finite holds no data.
  std::vector<std::vector<double>> bands;
  quorPixelType pixel_type = quorPixelType::Unsigned8;
  bool has_statistics = true;
  bool has_histogram = true;
  bool has_value_table = false;
  ComPtr<ITable> attribute_table;
  ComPtr<IDataset> dataset;
  ComPtr<IUnknown> pixel_source;
};

/// The raster also answers IRasterProps and IRasterDatasetInfo. A histogram has one bin for each value of a narrow
/// range of whole numbers, and 256 bins otherwise.
ComPtr<IRasterBandCollection> MakeRaster(RasterContent content);

}  // namespace quor::host
