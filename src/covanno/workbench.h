#pragma once

#include <span>
#include <vector>

#include "covanno/text_space.h"
#include "plotra/host/annotation_feature.h"
#include "plotra/host/table.h"
#include "resources/strings.h"
#include "tamrel/code_page.h"

namespace quor::plotra::covanno {

/// A polyline that is filled again and again.
struct WorkingLine {
  /// The points are in the coordinates of the data; the line is given their reference only as it is projected.
  void Fill(std::span<const WKSPoint> data_points) const;
  LONG PointCount() const { return Get(points, &IPointCollection::get_PointCount); }
  double Length() const { return Get(curve, &ICurve::get_Length); }

  ComPtr<IPolyline> curve = Create<IPolyline>(CLSID_Polyline);
  ComPtr<IPointCollection> points = As<IPointCollection>(curve);
};

/// The annotation in hand, and the geometries on which it is laid out. All are reused for the next.
struct Workbench {
  /// False when the host could not make the geometries.
  bool IsReady() const { return text_line.points && leader_line.points && spline_line.points && anchor; }

  /// False when the feature has no record.
  bool ReadAnnotationRecord(IFeature* feature);
  /// The text of each of the record's pieces, with its lines parted by CR LF.
  StringArray PieceTexts() const;
  /// The record's leader in the coordinates of the map; null when it has none.
  IPolyline* TraceLeader(const TextSpace& space) const;

  CoverageAnnotationRecord record{};
  CodePage code_page;
  WorkingLine text_line;
  WorkingLine leader_line;
  /// Where a curved text line gathers its new points.
  WorkingLine spline_line;
  ComPtr<IPoint> anchor = Create<IPoint>(CLSID_Point);
};

/// How a record spells a line break, and what it puts between two pieces.
inline constexpr std::wstring_view kStoredLineBreak = L"\\";
inline constexpr std::wstring_view kPieceSeparator = L" ";

inline bool IsMultiline(std::wstring_view text) { return text.find(kLineBreak) != std::wstring_view::npos; }

}  // namespace quor::plotra::covanno
