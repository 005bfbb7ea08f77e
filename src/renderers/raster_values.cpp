/*
 * Fills tables of raster values and their counts from whichever source the band offers.
 * BuildRasterValueTable gathers the values that occur, trying the band's own value table, then the
 * attribute table, then the histogram. ListValues gathers those that may occur, from the attribute
 * table or, without one, from the range of the pixel type. Both set band_ before the fill methods
 * read it, and both find columns through FindRasterFieldIndex, which qualifies names for joined
 * tables.
 */
#include "renderers/raster_values.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "orlan/features.h"
#include "plotra/host/relationship.h"
#include "plotra/host/workspace.h"

namespace quor::plotra {
namespace {

/// The count column of a table that is classified, and of one that is listed.
constexpr const wchar_t* kCountField = L"Count";
constexpr const wchar_t* kListedCountField = L"COUNT";

/// By quorPixelType.
constexpr int kBitsPerPixel[] = {1, 2, 4, 8, 8, 16, 16, 32, 32, 32, 64, 64, 128};
/// Pixels this wide have too many values to list, whatever their statistics say.
constexpr int kTooManyBits = 32;
constexpr LONG kMostListedValues = 4000;

struct ValueRange {
  double minimum = 0;
  double maximum = 0;
};

HRESULT CreateValueTable(ComPtr<IValueCountTable>& table) {
  return SUCCEEDED(QvCreateInstance(CLSID_ValueCountTable, table)) ? S_OK : E_FAIL;
}

/// Adds the values from 0 to below `count`.
HRESULT AddEachOnce(IValueCountTable* table, LONG count) {
  LONG row = 0;
  for (LONG value = 0; value < count; ++value) RETURN_IF_FAILED(table->AddValue(value, 1, &row));
  return S_OK;
}

// ListValues may pass kNoField as `count_index`, since it does not test for that column;
// BuildRasterValueTable comes here only when both columns were found.
HRESULT FillFromAttributes(ITable* attributes, LONG value_index, LONG count_index, IValueCountTable* table) {
  const auto builder = Create<IValueCountTableBuilder>(CLSID_ValueCountTableBuilder);
  const auto cursor = Get(attributes, &ITable::Search, nullptr, VARIANT_TRUE);
  return builder && cursor && SUCCEEDED(builder->Build(cursor, value_index, count_index, table)) ? S_OK : E_FAIL;
}

LONG FirstNumericField(ITable* attributes, LONG count_index) {
  using enum quorFieldType;
  const auto fields = Get(attributes, &IClass::get_Fields);
  for (LONG index = 0, count = Get(fields, &IFields::get_FieldCount); index < count; ++index) {
    const quorFieldType type = Get(Get(fields, &IFields::get_Field, index), &IField::get_Type);
    // The count column is passed over, or the counts could be taken for the values.
    if (index != count_index && (type == SmallInteger || type == Integer || type == Double)) return index;
  }
  return kNoField;
}

HRESULT ReadRange(IRasterBand* band, IRasterBandExtra* extra, ValueRange& range) {
  ComPtr<IRasterStatistics> statistics;
  if (Get(band, &IRasterBand::get_HasStatistics)) {
    // Once the band says that it has statistics, failing to read them is an error; the range from
    // `extra` does not step in.
    RETURN_IF_FAILED(band->get_Statistics(statistics.Put()));
  } else {
    statistics = Get(extra, &IRasterBandExtra::get_StatisticsRange);
  }
  range = {Get(statistics, &IRasterStatistics::get_Minimum), Get(statistics, &IRasterStatistics::get_Maximum)};
  return S_OK;
}

LONG BinOf(IRasterHistogram* histogram, double value, LONG otherwise) {
  LONG index = 0;
  // Only S_OK itself counts as a hit; another success code gives `otherwise` as well.
  return histogram->GetBinIndex(value, &index) == S_OK ? index : otherwise;
}

}  // namespace

// A raster of several bands is refused before anything else is asked of it.
bool RasterValues::OpenBand() {
  const auto bands = As<IRasterBandCollection>(raster_);
  if (Get(bands, &IRasterBandCollection::get_Count) != 1) return false;
  const auto source = Get(As<IRasterDatasetInfo>(raster_), &IRasterDatasetInfo::get_PixelSource);
  if (Is<IUnclassifiablePixelSource>(source)) return false;
  // Fetched last, so a raster refused above leaves band_ as it was.
  band_ = Get(bands, &IRasterBandCollection::Item, 0);
  return band_ != nullptr;
}

// The attribute table

ComPtr<ITable> RasterValues::GetRasterAttributeTable(bool asks_first) const {
  return AttributeTableOf(Get(As<IRasterBandCollection>(raster_), &IRasterBandCollection::Item, 0), asks_first);
}

ComPtr<ITable> RasterValues::AttributeTableOf(IRasterBand* band, bool asks_first) {
  // With `asks_first` the band must confirm that it has a table; without it the table is fetched
  // straight away.
  if (!band || (asks_first && Get(band, &IRasterBand::HasTable) != VARIANT_TRUE)) return nullptr;
  return Get(band, &IRasterBand::get_AttributeTable);
}

// A name that is empty or qualified already is not changed, and the table is not asked whether it joins.
String RasterValues::QualifyRasterFieldName(ITable* attributes, const String& name) const {
  if (name.empty() || name.find_first_of(L":.") != String::npos) return name;
  const auto joined = As<IJoinedTable>(attributes);
  if (!joined) return name;
  // The raster's own dataset gives the owner's name; the source table of the join is only the
  // fallback.
  auto dataset = Get(As<IRasterDatasetInfo>(raster_), &IRasterDatasetInfo::get_Dataset);
  if (!dataset) dataset = As<IDataset>(Get(joined, &IJoinedTable::get_SourceTable));
  const String owner = Get(dataset, &IDataset::get_Name);
  const auto syntax = As<ISQLSyntax>(Get(dataset, &IDataset::get_Workspace));
  // Owner "soil" and name "Count" give "soil:Count". The colon is one of the marks tested above,
  // so such a name is not qualified a second time.
  if (!syntax) return owner + L":" + name;
  return Get(syntax, &ISQLSyntax::QualifyColumnName, BString{owner}, BString{name});
}

// The name is qualified before the table's fields are looked at.
LONG RasterValues::FindRasterFieldIndex(ITable* attributes, const String& name) const {
  if (!attributes || name.empty()) return kNoField;
  const BString qualified{QualifyRasterFieldName(attributes, name)};
  const auto fields = Get(attributes, &IClass::get_Fields);
  // Success is told by the index alone, so it has to start as kNoField for a table that yields no
  // fields.
  LONG index = kNoField;
  if (fields) fields->FindField(qualified, &index);
  return index;
}

// Without an attribute table, any name stands for the pixel value.
bool RasterValues::ValidateRasterFields(const String& value_field, const String& normalization_field) {
  if (!OpenBand()) return false;
  const auto attributes = AttributeTableOf(band_, true);
  const auto is_known = [&](const String& name, std::wstring_view no_field) {
    return name.empty() || EqualsNoCase(name, no_field) || !attributes ||
           FindRasterFieldIndex(attributes, name) != kNoField;
  };
  return is_known(value_field, L"<VALUE>") && is_known(normalization_field, L"<None>");
}

// The values that occur

// The band is taken again, for the summaries that it offers.
HRESULT RasterValues::BuildRasterValueTable(const String& value_field, ComPtr<IValueCountTable>& table) {
  constexpr LONG kValuesOfOneBit = 2;
  RETURN_IF_FAILED(CreateValueTable(table));
  const auto properties = As<IRasterProps>(raster_);
  quorPixelType type{};
  if (!properties || FAILED(properties->get_PixelType(&type))) return E_FAIL;
  // One bit holds only 0 and 1. Both are listed with a count of 1, which is not the number of
  // pixels.
  if (type == quorPixelType::Unsigned1) return AddEachOnce(table, kValuesOfOneBit);
  const auto bands = As<IRasterBandCollection>(raster_);
  if (!bands) return E_FAIL;
  RETURN_IF_FAILED(bands->Item(0, band_.Put()));

  // The name need only contain "value" in any case, so "<VALUE>" asks for the pixels just as
  // "Value" does.
  const bool wants_pixels = value_field.empty() || ToLower(value_field).find(L"value") != String::npos;
  if (const auto extra = wants_pixels ? As<IRasterBandExtra>(band_) : nullptr;
      Get(extra, &IRasterBandExtra::get_HasValueTable)) {
    // The band's table takes the place of the empty one created above.
    return extra->GetValueTable(table.Put());
  }

  const auto attributes = GetRasterAttributeTable(true);
  const LONG count_index = FindRasterFieldIndex(attributes, kCountField);
  const LONG value_index =
      value_field.empty() ? FirstNumericField(attributes, count_index) : FindRasterFieldIndex(attributes, value_field);
  // Without an attribute table no count column is found either, so that case ends in the histogram
  // too.
  if (count_index == kNoField || value_index == kNoField) return FillFromHistogram(As<IValueCountTable2>(table));
  table->RemoveAll();
  return FillFromAttributes(attributes, value_index, count_index, table);
}

HRESULT RasterValues::FillFromHistogram(IValueCountTable2* table) const {
  const auto extra = As<IRasterBandExtra>(band_);
  if (!table || !extra) return E_FAIL;
  ValueRange range;
  RETURN_IF_FAILED(ReadRange(band_, extra, range));
  ComPtr<IRasterHistogram> histogram;
  if (Get(extra, &IRasterBandExtra::get_HasHistogram)) RETURN_IF_FAILED(band_->get_Histogram(histogram.Put()));
  if (!histogram) return E_FAIL;
  LONG unused = 0;
  // A histogram that knows its own range overrides the statistics, so that the bins are spread
  // over the range they were made for.
  if (const auto bins = As<IHistogramRange>(histogram)) bins->GetRange(&unused, &range.minimum, &range.maximum);

  const Variant count_array = Get(histogram, &IRasterHistogram::get_Counts);
  const SafeArray elements{count_array};
  const auto counts = elements.Elements<double>(VT_R8);
  if (counts.empty()) return E_FAIL;
  // A limit that falls in no bin is replaced by the first or last bin of the array. The indexes
  // are still checked below, because the histogram may name a bin that the array does not have.
  const LONG first = BinOf(histogram, range.minimum, 0);
  const LONG last = BinOf(histogram, range.maximum, elements.Count() - 1);
  if (!HasIndex(counts, first) || !HasIndex(counts, last)) return E_FAIL;

  // The first bin stands for the minimum and the last for the maximum: a range of 10 to 20 over
  // bins 0 to 5 gives a step of 2 and the values 10, 12 and so on to 20. The lower bound of 1
  // avoids a division by zero when both limits share a bin.
  const double step = (range.maximum - range.minimum) / std::max<LONG>(last - first, 1);
  double value = range.minimum;
  for (LONG bin = first; bin <= last; ++bin, value += step) {
    // Written as a negation so that a NaN count is skipped along with zero and negative ones;
    // `value` still advances.
    if (!(counts[bin] > 0)) continue;
    // Capped before the cast, because converting a double beyond the range of LONG is undefined.
    const auto count = static_cast<LONG>(std::min<double>(counts[bin], std::numeric_limits<LONG>::max()));
    // The last bin takes the exact maximum, free of the rounding that repeated addition gathers in
    // `value`.
    RETURN_IF_FAILED(table->AddValue(bin == last ? range.maximum : value, count, &unused));
  }
  return S_OK;
}

// The values that may occur

HRESULT RasterValues::ListValues(const String& value_field, ComPtr<IValueCountTable>& table) {
  if (!OpenBand()) return E_FAIL;
  // A band that says it has a table must have one that holds the field.
  if (Get(band_, &IRasterBand::HasTable) == VARIANT_TRUE &&
      FindRasterFieldIndex(AttributeTableOf(band_, false), value_field) == kNoField) {
    return E_FAIL;
  }
  RETURN_IF_FAILED(CreateValueTable(table));
  // The table is fetched here even if the band did not announce one. The check above does not
  // cover that case, which is why the value field is tested again below.
  const auto attributes = GetRasterAttributeTable(false);
  if (!attributes) return FillWithPixelValues(table);
  const LONG count_index = FindRasterFieldIndex(attributes, kListedCountField);
  const LONG value_index = FindRasterFieldIndex(attributes, value_field);
  if (value_index == kNoField) return E_FAIL;
  return FillFromAttributes(attributes, value_index, count_index, table);
}

HRESULT RasterValues::FillWithPixelValues(IValueCountTable* table) const {
  const auto properties = As<IRasterProps>(band_);
  const auto type = static_cast<LONG>(Get(properties, &IRasterProps::get_PixelType));
  // HasIndex has to come before the lookup, as the pixel type indexes the array.
  if (!properties || !HasIndex(kBitsPerPixel, type) || kBitsPerPixel[type] >= kTooManyBits) return E_FAIL;

  // Eight bits give 256, so 0 to 255 are listed. Sixteen bits give 65536, which is over the limit
  // unless the statistics lower it.
  double count = std::ldexp(1.0, kBitsPerPixel[type]);
  const auto calculator = Create<IRasterStatisticsCalculator>(CLSID_RasterStatisticsCalculator);
  const auto statistics = Create<IRasterStatisticsResult>(CLSID_RasterStatisticsResult);
  if (calculator && statistics) {
    calculator->Compute(band_, Variant{}, statistics);
    // The largest value replaces the width of the type: a maximum of 41.7 gives 42, hence 0 to 41.
    // Whether Compute succeeded is judged by IsValid, and otherwise the count from the bits
    // stands.
    if (statistics->IsValid() == S_OK) count = std::trunc(Get(statistics, &IRasterStatisticsResult::get_Maximum)) + 1;
  }
  // A negative maximum can make the count negative; it is raised to 0, and the table stays empty
  // with S_OK.
  return count <= kMostListedValues ? AddEachOnce(table, static_cast<LONG>(std::max(count, 0.0))) : E_FAIL;
}

}  // namespace quor::plotra
