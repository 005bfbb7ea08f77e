/*
 * Serves an in-memory raster through the host's raster interfaces. MakeRaster drops the pixels
 * that hold no data and sorts the rest, and the statistics and histogram classes rely on that
 * order to read the range from both ends. The raster and its bands share one constant content
 * object, so a band stays usable after its raster is released. Summaries are computed anew at each
 * request and keep no link to the pixels.
 */
#include "host/classification/raster.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

#include "host/classification/value_count_table.h"

namespace quor::host {
namespace {

constexpr double kMaxBinCount = 256;

/// Ascending, and never empty where statistics or a histogram are made of them.
using Pixels = std::vector<double>;

// Relies on the order of the enumeration: the types declared before Float count as whole numbers.
bool IsWhole(quorPixelType type) { return type < quorPixelType::Float; }

class BandStatistics final : public Object<BandStatistics, IRasterStatistics> {
 public:
  // The pixels must be sorted and not empty, as front and back are taken for the extremes.
  explicit BandStatistics(const Pixels& pixels) : minimum_(pixels.front()), maximum_(pixels.back()) {
    const auto count = static_cast<double>(pixels.size());
    mean_ = std::accumulate(pixels.begin(), pixels.end(), 0.0) / count;
    // Divides by the full count, which gives the variance of a population: pixels 2 and 4 have
    // mean 3 and variance 1. The mean has to be complete before this loop.
    for (const double pixel : pixels) variance_ += (pixel - mean_) * (pixel - mean_) / count;
  }

  HRESULT get_Minimum(double* minimum) override { return Answer(minimum, minimum_); }
  HRESULT get_Maximum(double* maximum) override { return Answer(maximum, maximum_); }
  HRESULT get_Mean(double* mean) override { return Answer(mean, mean_); }
  HRESULT get_StandardDeviation(double* deviation) override { return Answer(deviation, std::sqrt(variance_)); }

 private:
  double minimum_;
  double maximum_;
  double mean_ = 0;
  double variance_ = 0;
};

/// The first bin is centred on the minimum and the last on the maximum.
class BandHistogram final : public Object<BandHistogram, IRasterHistogram, IHistogramRange> {
 public:
  BandHistogram(const Pixels& pixels, bool whole) : minimum_(pixels.front()), maximum_(pixels.back()) {
    // Whole pixels from 10 to 12 get 12 - 10 + 1 = 3 bins, and those from 0 to 999 are held to
    // 256. The bins must exist before the loop below counts into them.
    counts_.resize(static_cast<size_t>(whole ? std::min(maximum_ - minimum_ + 1, kMaxBinCount) : kMaxBinCount));
    for (const double pixel : pixels) ++counts_[BinOf(pixel)];
  }

  HRESULT get_Counts(VARIANT* counts) override try { return Answer(counts, MakeVariantArray(counts_)); }
  CATCH_RETURN()
  HRESULT GetBinIndex(double value, LONG* index) override {
    // A value outside the range, or NaN, answers S_FALSE and leaves the index unwritten. The test
    // also keeps BinOf within the bins.
    return value >= minimum_ && value <= maximum_ ? Answer(index, BinOf(value)) : S_FALSE;
  }

  HRESULT GetRange(LONG* bin_count, double* minimum, double* maximum) override {
    RETURN_IF_NULL(minimum, maximum);
    *minimum = minimum_;
    *maximum = maximum_;
    return Answer(bin_count, counts_.size());
  }

 private:
  size_t BinOf(double value) const {
    // With a range of 0 to 510 and 256 bins, the value 100 gives 100 / 510 * 255 = 50, thus bin
    // 50.
    const double fraction = (value - minimum_) / (maximum_ - minimum_);
    // When all pixels are equal the fraction is 0 / 0, which is NaN. The comparison is then false,
    // and the pixel goes to bin 0.
    return fraction > 0 ? static_cast<size_t>(std::round(fraction * static_cast<double>(counts_.size() - 1))) : 0;
  }

  double minimum_;
  double maximum_;
  std::vector<double> counts_;
};

// One band of the shared content. Whether a summary is offered depends on the flags of the content
// and, for statistics and histogram, on there being pixels.
class Band final : public Object<Band, IRasterBand, IRasterBandExtra, IRasterProps> {
 public:
  Band(const std::shared_ptr<const RasterContent>& content, LONG index)
      : content_(content), pixels_(content->bands[index]) {}

  HRESULT HasTable(VARIANT_BOOL* has_table) override { return Answer(has_table, content_->attribute_table != nullptr); }
  HRESULT get_HasStatistics(VARIANT_BOOL* has_statistics) override { return Answer(has_statistics, HasStatistics()); }
  // Refuses when the band does not offer statistics, whereas get_StatisticsRange computes them
  // from the pixels regardless of the flag.
  HRESULT get_Statistics(IRasterStatistics** statistics) override {
    return HasStatistics() ? get_StatisticsRange(statistics) : E_FAIL;
  }
  HRESULT get_Histogram(IRasterHistogram** histogram) override try {
    return HasHistogram() ? Answer(histogram, Make<BandHistogram>(pixels_, IsWhole(content_->pixel_type))) : E_FAIL;
  }
  CATCH_RETURN()
  HRESULT get_AttributeTable(ITable** table) override { return Answer(table, content_->attribute_table); }

  HRESULT get_HasHistogram(VARIANT_BOOL* has_histogram) override { return Answer(has_histogram, HasHistogram()); }
  HRESULT get_HasValueTable(VARIANT_BOOL* has_table) override { return Answer(has_table, content_->has_value_table); }
  HRESULT GetValueTable(IValueCountTable** table) override try {
    if (!content_->has_value_table) return E_FAIL;
    const auto values = Make<ValueCountTable>();
    // Each pixel adds one to the count of its value. As the pixels are sorted, the rows come out
    // in ascending order.
    for (const double pixel : pixels_) RETURN_IF_FAILED(values->AddValue(pixel, 1, nullptr));
    return Answer(table, values);
  }
  CATCH_RETURN()
  HRESULT get_StatisticsRange(IRasterStatistics** range) override try {
    return pixels_.empty() ? E_FAIL : Answer(range, Make<BandStatistics>(pixels_));
  }
  CATCH_RETURN()

  HRESULT get_PixelType(quorPixelType* type) override { return Answer(type, content_->pixel_type); }

 private:
  bool HasStatistics() const { return content_->has_statistics && !pixels_.empty(); }
  bool HasHistogram() const { return content_->has_histogram && !pixels_.empty(); }

  std::shared_ptr<const RasterContent> content_;
  // A reference rather than a copy, valid for as long as content_ keeps the shared object alive.
  const Pixels& pixels_;  // part of content_
};

class Raster final : public Object<Raster, IRasterBandCollection, IRasterProps, IRasterDatasetInfo> {
 public:
  explicit Raster(RasterContent content) : content_(std::make_shared<RasterContent>(std::move(content))) {}

  HRESULT get_Count(LONG* count) override { return Answer(count, content_->bands.size()); }
  HRESULT Item(LONG index, IRasterBand** band) override try {
    // The index is checked first because the constructor of Band uses it unchecked.
    return HasIndex(content_->bands, index) ? Answer(band, Make<Band>(content_, index)) : E_INVALIDARG;
  }
  CATCH_RETURN()

  HRESULT get_PixelType(quorPixelType* type) override { return Answer(type, content_->pixel_type); }

  HRESULT get_Dataset(IDataset** dataset) override { return Answer(dataset, content_->dataset); }
  HRESULT get_PixelSource(IUnknown** source) override { return Answer(source, content_->pixel_source); }

 private:
  std::shared_ptr<const RasterContent> content_;
};

}  // namespace

ComPtr<IRasterBandCollection> MakeRaster(RasterContent content) {
  for (Pixels& pixels : content.bands) {
    // Has to precede the sort, since NaN has no place in an ordering. A band left with no pixels
    // is still counted, but offers no statistics or histogram.
    std::erase_if(pixels, [](double pixel) { return !std::isfinite(pixel); });
    std::ranges::sort(pixels);
  }
  return Make<Raster>(std::move(content));
}

}  // namespace quor::host
