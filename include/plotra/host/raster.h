// As much of a raster as classifying its values takes.
#pragma once

#include "plotra/com.h"

struct IDataset;
struct ITable;
struct IValueCountTable;

enum class quorPixelType : LONG {
  Unsigned1 = 0,
  Unsigned2 = 1,
  Unsigned4 = 2,
  Unsigned8 = 3,
  Signed8 = 4,
  Unsigned16 = 5,
  Signed16 = 6,
  Unsigned32 = 7,
  Signed32 = 8,
  Float = 9,
  Double = 10,
  Complex = 11,
  DoubleComplex = 12,
};

/// The statistics of a band's pixels.
struct COM_INTERFACE(IRasterStatistics, IUnknown, "8756E8B3-9A97-4A92-8AFA-9DE4E3363F6F") {
  virtual HRESULT get_Minimum(double* minimum) = 0;
  virtual HRESULT get_Maximum(double* maximum) = 0;
  virtual HRESULT get_Mean(double* mean) = 0;
  virtual HRESULT get_StandardDeviation(double* deviation) = 0;
};

/// The pixels of a band, counted in bins of equal width.
struct COM_INTERFACE(IRasterHistogram, IUnknown, "A9678352-75C9-4AD4-A68B-8A5CEC80B9DE") {
  /// A VT_ARRAY | VT_R8 with one count for each bin.
  virtual HRESULT get_Counts(VARIANT* counts) = 0;
  /// Anything but S_OK means that `value` has no bin.
  virtual HRESULT GetBinIndex(double value, LONG* index) = 0;
};

/// A histogram that knows the values of its first and last bins.
struct COM_INTERFACE(IHistogramRange, IUnknown, "CE577CF3-8B91-423A-96AF-FC287475AECB") {
  virtual HRESULT GetRange(LONG* bin_count, double* minimum, double* maximum) = 0;
};

/// One band of a raster. It also answers IRasterProps, and may answer IRasterBandExtra.
struct COM_INTERFACE(IRasterBand, IUnknown, "588EAEEB-5CF1-478E-B623-721802052B45") {
  virtual HRESULT HasTable(VARIANT_BOOL* has_table) = 0;
  virtual HRESULT get_HasStatistics(VARIANT_BOOL* has_statistics) = 0;
  virtual HRESULT get_Statistics(IRasterStatistics** statistics) = 0;
  virtual HRESULT get_Histogram(IRasterHistogram** histogram) = 0;
  /// S_OK and null when the band has none.
  virtual HRESULT get_AttributeTable(ITable** table) = 0;
};

struct COM_INTERFACE(IRasterBandExtra, IUnknown, "C86BCE16-FAB5-429D-AFC8-6B706804577E") {
  virtual HRESULT get_HasHistogram(VARIANT_BOOL* has_histogram) = 0;
  virtual HRESULT get_HasValueTable(VARIANT_BOOL* has_value_table) = 0;
  virtual HRESULT GetValueTable(IValueCountTable** table) = 0;
  /// The minimum and maximum of a band that keeps no statistics.
  virtual HRESULT get_StatisticsRange(IRasterStatistics** range) = 0;
};

/// What makes an object a raster.
struct COM_INTERFACE(IRasterBandCollection, IUnknown, "7ACA3D10-0629-11D2-8D24-0000F8780535") {
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT Item(LONG index, IRasterBand** band) = 0;
};

/// Answered by a raster and by each of its bands.
struct COM_INTERFACE(IRasterProps, IUnknown, "4B7B1BD0-A705-11D2-8E30-00A0249480F0") {
  virtual HRESULT get_PixelType(quorPixelType* type) = 0;
};

/// Where a raster comes from. Both answers may be null.
struct COM_INTERFACE(IRasterDatasetInfo, IUnknown, "0D668D08-92C1-4999-9A77-490790821969") {
  /// The dataset whose name qualifies the fields of a joined attribute table.
  virtual HRESULT get_Dataset(IDataset** dataset) = 0;
  /// What supplies the pixels.
  virtual HRESULT get_PixelSource(IUnknown** source) = 0;
};

/// Marks a pixel source whose values are no measurements, so that the library refuses to classify its raster.
struct COM_INTERFACE(IUnclassifiablePixelSource, IUnknown, "918D0A2C-A74B-446B-911D-0814E41B3EE1") {};

/// Receives what a statistics calculator finds.
struct COM_INTERFACE(IRasterStatisticsResult, IUnknown, "2B9062E8-DF44-4012-A0E4-CF0EFAA21693") {
  virtual HRESULT get_Minimum(double* minimum) = 0;
  virtual HRESULT get_Maximum(double* maximum) = 0;
  /// Makes the result valid.
  virtual HRESULT SetRange(double minimum, double maximum) = 0;
  /// S_OK when the result holds statistics, else S_FALSE.
  virtual HRESULT IsValid() = 0;
};

COM_CLASS(RasterStatisticsResult, "BA3027C1-49CA-4788-8B5A-3A6B387DE78C");

struct COM_INTERFACE(IRasterStatisticsCalculator, IUnknown, "04DDBB5F-DBA3-4ACC-8641-43E22E8DE599") {
  /// Computes the statistics of the whole band. `options` is reserved and must be VT_EMPTY.
  virtual HRESULT Compute(IRasterBand* band, VARIANT options, IRasterStatisticsResult* result) = 0;
};

COM_CLASS(RasterStatisticsCalculator, "B6195CBE-DFC1-4797-A4E2-E9DDD408D323");
