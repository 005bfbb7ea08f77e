// The string table.
#pragma once

#include "qvcore/services.h"

namespace quor::plotra {

enum class StringId : UINT {
  // Values shown in place of data
  BlobValue = 1816,
  NullValue = 1861,
  RasterValue = 9025,
  GuidValue = 9026,
  XmlValue = 9027,
  MultipatchShape = 1837,
  MultipointShape = 1838,
  PointShape = 1839,
  PolygonShape = 1840,
  PolylineShape = 1841,
  ZSuffix = 9028,
  MSuffix = 9029,

  // Legends
  AllOtherValues = 1814,
  LogPrefix = 1859,
  PercentOfTotalSuffix = 1862,
  DirtyAreas = 9004,
  AreaErrors = 9005,
  LineErrors = 9006,
  PointErrors = 9007,
  AreaExceptions = 9008,
  LineExceptions = 9009,
  PointExceptions = 9010,

  // Kinds of layer, and their factories
  CorvelLayerType = 1832,
  CorvelFactoryName = 1864,
  Feature = 1882,
  GroupLayerType = 1842,
  NewGroupLayer = 1843,
  ContainerCategory = 1818,
  GraphicsLayerType = 1819,
  AnnotationLayerType = 1822,
  AnnotationFactoryName = 1893,
  AnnotationCategory = 1894,
  TopologyLayerType = 9017,
  TopologyFactoryName = 1892,

  // Kinds of edit template
  PointTemplate = 1833,
  MultipointTemplate = 1834,
  LineTemplate = 1835,
  PolygonTemplate = 1853,
  MultipatchTemplate = 1854,
  AnnotationTemplate = 1855,
  DimensionTemplate = 1901,

  // Descriptions of a data source
  ConnectionDetailsLabel = 1820,
  DataTypeLabel = 1828,
  FeatureClassLabel = 1830,
  FeatureDatasetLabel = 1831,
  InstanceLabel = 1848,
  LocationLabel = 1858,
  ServerLabel = 1867,
  UserLabel = 1873,
  DescriptionLabel = 1878,
  VersionLabel = 1879,
  TopologyLabel = 9020,
  ClusterToleranceLabel = 9022,
  CoverageSource = 1823,
  FileSource = 1836,
  InvalidSource = 1849,
  PersonalDatabaseSource = 1857,
  FeatureServiceSource = 1865,
  EnterpriseDatabaseSource = 1866,
  ShapefileSource = 1868,
  UnknownSource = 1872,
  EnterpriseTopologySource = 9018,
  PersonalTopologySource = 9019,

  // The description of a group's layers
  ContainedLayers = 1821,
  ChildName = 1850,
  ChildType = 1851,
  ChildDetails = 1852,
  UnknownChildType = 1856,
  ChildDataValid = 1902,
  ChildDataInvalid = 1903,

  // Progress and the log
  DrawingAnnotation = 1869,
  DrawingGeography = 1870,
  DrawingSelection = 1871,
  FeatureCount = 1881,
  ExecutingQuery = 1883,
  DrawingAsMask = 1884,
  GroupDrawBegins = 1885,
  GroupDrawEnds = 1889,
  LayerDrawBegins = 1897,
  LayerDrawEnds = 1899,
  GraphicCount = 1898,
  MaskingPrepared = 1900,

  // Messages and their captions
  ErrorOpeningDataset = 1886,
  ErrorOpeningFeatureClass = 1888,
  OpenFailed = 1887,
  LayerFileFailed = 1890,
  AddLayerFailed = 1891,
  AddingTopologyLayer = 1895,
  AddTopologyClassesQuestion = 1896,
  ShapefileDrawFailed = 9024,

  // The symbol file of coverage annotation
  SymbolFileHeader = 1815,
  Yes = 1880,
  No = 1860,
  AnsiCharset = 1824,
  DefaultCharset = 1825,
  SymbolCharset = 1826,
  VerticalTop = 1877,
  VerticalCenter = 1876,
  VerticalBaseline = 1874,
  VerticalBottom = 1875,
  HorizontalLeft = 1846,
  HorizontalCenter = 1844,
  HorizontalRight = 1847,
  HorizontalFull = 1845,
};

/// Chooses where resources come from: a translation, or for null the library itself.
void UseResourceModule(const ResourceModule* localized);
/// The localized resources in use, or null.
const ResourceModule* LocalizedModule();

/// The translated text if there is one, else the library's own.
String Text(StringId id);

/// A text of the table with its conversions filled in.
template <class... Arguments>
String Text(StringId id, const Arguments&... arguments) {
  return String::Format(Text(id), arguments...);
}

/// Hands out a text of the table.
HRESULT AnswerText(BSTR* out, StringId id) noexcept;

/// What ends a line in every text that reaches the user.
inline constexpr const wchar_t* kLineBreak = L"\r\n";

/// Shows a message box.
void ReportError(StringId message, StringId caption, HWND owner = nullptr);

}  // namespace quor::plotra
