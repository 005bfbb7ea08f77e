/*
 * Looks up each text by its number, first in the localized module if one is set, then among the
 * literals built in here. Every lookup goes through Text: AnswerText wraps it for COM callers,
 * ReportError for message boxes, and the formatting overload in the header for texts with
 * conversions. The choice of module is one pointer shared by the whole process, so a change shows
 * in each later lookup.
 */
#include "resources/strings.h"
#include "qvcore/property.h"

namespace quor::plotra {
namespace {

// Not owned: whoever sets the module must keep it alive until another call replaces it. The
// pointer has no lock of its own, so it belongs in place before other threads ask for texts.
const ResourceModule* g_resourceModule = nullptr;

// The built-in text of an id. The pointers lead to string literals, which live as long as the
// library, so nobody frees them.
const wchar_t* OwnText(StringId id) {
  using enum StringId;
  switch (id) {
    case BlobValue: return L"<Blob>";
    case NullValue: return L"<Null>";
    case RasterValue: return L"<Raster>";
    case GuidValue: return L"<Guid>";
    case XmlValue: return L"<Xml>";
    case MultipatchShape: return L"Multipatch";
    case MultipointShape: return L"Multipoint";
    case PointShape: return L"Point";
    case PolygonShape: return L"Polygon";
    case PolylineShape: return L"Polyline";
    case ZSuffix: return L"Z";
    case MSuffix: return L"M";

    case AllOtherValues: return L"<all other values>";
    // The space at the end belongs to the text, as does the one that opens the next suffix:
    // callers can join them to a field name without adding any.
    case LogPrefix: return L"Log ";
    case PercentOfTotalSuffix: return L" as percent of total";
    case DirtyAreas: return L"Dirty Areas";
    case AreaErrors: return L"Area Errors";
    case LineErrors: return L"Line Errors";
    case PointErrors: return L"Point Errors";
    case AreaExceptions: return L"Area Exceptions";
    case LineExceptions: return L"Line Exceptions";
    case PointExceptions: return L"Point Exceptions";

    case CorvelLayerType: return L"Corvel";
    case CorvelFactoryName: return L"Corvel";
    case Feature: return L"Feature";
    case GroupLayerType: return L"Group Layer";
    case NewGroupLayer: return L"New Group Layer";
    case ContainerCategory: return L"Container";
    case GraphicsLayerType: return L"Composite Graphics Layer";
    case AnnotationLayerType: return L"Annotation Layer";
    case AnnotationFactoryName: return L"Coverage Annotation";
    case AnnotationCategory: return L"Annotation";
    case TopologyLayerType: return L"Topology Layer";
    case TopologyFactoryName: return L"Topology Layer";

    // Some words occur under several ids, here as a template and above as a shape. They stay apart
    // so that a translation can word each use in its own way.
    case PointTemplate: return L"Point";
    case MultipointTemplate: return L"Multipoint";
    case LineTemplate: return L"Line";
    case PolygonTemplate: return L"Polygon";
    case MultipatchTemplate: return L"Multipatch";
    case AnnotationTemplate: return L"Annotation";
    case DimensionTemplate: return L"Dimension";

    // Labels end with a colon and a space, so that a value can be appended directly: the feature
    // class label and Roads give "Feature Class: Roads".
    case ConnectionDetailsLabel: return L"Connection Details: ";
    case DataTypeLabel: return L"Data Type: ";
    case FeatureClassLabel: return L"Feature Class: ";
    case FeatureDatasetLabel: return L"Feature Dataset: ";
    case InstanceLabel: return L"Instance: ";
    case LocationLabel: return L"Location: ";
    case ServerLabel: return L"Server: ";
    case UserLabel: return L"User: ";
    case DescriptionLabel: return L"Description: ";
    case VersionLabel: return L"Version: ";
    case TopologyLabel: return L"Topology: ";
    case ClusterToleranceLabel: return L"Cluster Tolerance: ";
    case CoverageSource: return L"Coverage";
    case FileSource: return L"File Data Source";
    case InvalidSource: return L"<Invalid data source>";
    case PersonalDatabaseSource: return L"Personal Dorbank Feature Class";
    case FeatureServiceSource: return L"Sorvex Feature Service";
    case EnterpriseDatabaseSource: return L"Enterprise Database";
    case ShapefileSource: return L"Shapefile";
    case UnknownSource: return L"Unknown";
    // Both topology sources already carry the words "Data Type: ", unlike the sources above.
    // Putting DataTypeLabel before them would show the words twice.
    case EnterpriseTopologySource: return L"Data Type: Enterprise Dorbank Topology";
    case PersonalTopologySource: return L"Data Type: Personal Dorbank Topology";

    case ContainedLayers: return L"Contained Layer Information";
    // The indent is part of the text: two spaces for a layer, four for what is told about it. The
    // details begin on a line of their own, since their text has a line break before the
    // conversion.
    case ChildName: return L"  Layer: %s";
    case ChildType: return L"    Type: %s";
    case ChildDetails: return L"    Data Details: \r\n%s";
    case UnknownChildType: return L"Unknown";
    case ChildDataValid: return L"    Data Source: Valid";
    case ChildDataInvalid: return L"    Data Source: Not Valid";

    case DrawingAnnotation: return L"Drawing annotation in %s...";
    case DrawingGeography: return L"Drawing %s...";
    case DrawingSelection: return L"Drawing selected features in %s...";
    // The conversion takes a LONG: 12 gives "Feature count:  12". A translation must keep the
    // conversions of its text in number, type and order, because the arguments are matched to them
    // by position.
    case FeatureCount: return L"Feature count:  %ld";
    case ExecutingQuery: return L"Executing query.";
    case DrawingAsMask: return L"Drawing as masking layer.";
    case GroupDrawBegins: return L"Beginning of group layer draw: %s";
    case GroupDrawEnds: return L"End of group layer draw: %s";
    case LayerDrawBegins: return L"Beginning of Layer Draw: %s";
    case LayerDrawEnds: return L"End of Layer Draw: %s";
    case GraphicCount: return L"Graphic count: %ld.";
    case MaskingPrepared: return L"Masking preparation for layer: %s has completed.";

    case ErrorOpeningDataset: return L"Error opening dataset";
    case ErrorOpeningFeatureClass: return L"Error opening feature class";
    case OpenFailed: return L"Open Failed";
    case LayerFileFailed:
      return L"Adding the selected layer file failed.\n\nPossible reasons include that it may have been created using "
             L"a newer version of Telvar and can't be opened in the version you are using.";
    case AddLayerFailed: return L"Add Layer Failed";
    case AddingTopologyLayer: return L"Adding Topology Layer";
    case AddTopologyClassesQuestion:
      return L"Do you also want to add all feature classes that participate in '%s' to the map?";
    case ShapefileDrawFailed: return L"There was a problem drawing the shapefile. Drawing aborted.";

    case SymbolFileHeader:
      // The text closes with a conversion, which the caller must fill through the overload of Text
      // that takes arguments. Asked for by id alone, it would keep the characters %s.
      return L"SymbolId, Name, Bold, Italic, Underline, Strikethrough, Charset, RedColor, GreenColor, BlueColor, "
             L"VerticalAlignment, HorizontalAlignment, Angle, RightToLeft%s";
    case Yes: return L"Yes";
    case No: return L"No";
    case AnsiCharset: return L"Ansi";
    case DefaultCharset: return L"Default";
    case SymbolCharset: return L"Symbol";
    case VerticalTop: return L"Top";
    case VerticalCenter: return L"Center";
    case VerticalBaseline: return L"Baseline";
    case VerticalBottom: return L"Bottom";
    case HorizontalLeft: return L"Left";
    case HorizontalCenter: return L"Center";
    case HorizontalRight: return L"Right";
    case HorizontalFull: return L"Full";
  }
  // Reached for a number that has no case above. A new StringId without a case shows up as an
  // empty text, not as an error.
  return L"";
}

}  // namespace

void UseResourceModule(const ResourceModule* localized) { g_resourceModule = localized; }

const ResourceModule* LocalizedModule() { return g_resourceModule; }

String Text(StringId id) {
  // Only a null pointer leads to the built-in text, so a translation that is present but empty is
  // used as it is. With a module that knows Yes but not No, Yes comes out translated and No in
  // English.
  const wchar_t* translated = g_resourceModule ? g_resourceModule->FindText(static_cast<UINT>(id)) : nullptr;
  return translated ? translated : OwnText(id);
}

HRESULT AnswerText(BSTR* out, StringId id) noexcept try { return Answer(out, Text(id)); }
// Building the string can throw. The handler turns that into an HRESULT, since an exception that
// left a noexcept function would end the process.
CATCH_RETURN()

void ReportError(StringId message, StringId caption, HWND owner) {
  // Message and caption have the same type, so swapped arguments would compile without complaint.
  QvMessageBox(owner, Text(message), Text(caption), MB_OK | MB_ICONERROR);
}

}  // namespace quor::plotra
