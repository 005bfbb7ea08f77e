#pragma once

#include "plotra/host/classification.h"
#include "plotra/host/raster.h"
#include "plotra/host/table.h"
#include "qvcore/property.h"

namespace quor::plotra {

/// Finds the values of a raster that has one band, and how often each occurs.
class RasterValues {
 public:
  explicit RasterValues(IUnknown* raster) : raster_(raster) {}

  /// Null until a raster of one band has been validated or listed; the band of the last table built after that.
  IRasterBand* Band() const { return band_; }

  /// Whether the raster can be classified, and has the fields. "<VALUE>" and "<None>" stand for no field.
  bool ValidateRasterFields(const String& value_field, const String& normalization_field);

  /// The values that occur, from the best summary that the band offers.
  HRESULT BuildRasterValueTable(const String& value_field, ComPtr<IValueCountTable>& table);

  /// The rows of the attribute table or, without one, every value that a pixel may have, counted once.
  HRESULT ListValues(const String& value_field, ComPtr<IValueCountTable>& table);

 private:
  /// Takes the one band of a raster that can be classified.
  bool OpenBand();
  /// The table of band 0, which is taken from the raster afresh. Null when there is none, and with `asks_first`
  /// when the band says so.
  ComPtr<ITable> GetRasterAttributeTable(bool asks_first) const;
  static ComPtr<ITable> AttributeTableOf(IRasterBand* band, bool asks_first);
  String QualifyRasterFieldName(ITable* attributes, const String& name) const;
  /// kNoField when the table is null or has no such field.
  LONG FindRasterFieldIndex(ITable* attributes, const String& name) const;
  HRESULT FillFromHistogram(IValueCountTable2* table) const;
  HRESULT FillWithPixelValues(IValueCountTable* table) const;

  ComPtr<IUnknown> raster_;
  ComPtr<IRasterBand> band_;
};

}  // namespace quor::plotra
