#pragma once

#include <optional>

#include "covanno/measurement.h"
#include "covanno/text_properties.h"
#include "covanno/workbench.h"

namespace quor::plotra::covanno {

/// The size in points that the record asks for; nothing when it leaves that to the symbol.
std::optional<double> TextSizeOf(const CoverageAnnotationRecord& record, const TextSpace& space);

/// Lays out the workbench's record on its text line, for drawing and for elements alike.
///
/// Until it is projected the line is in the coordinates of the data, and lengths along it are taken for map distances
/// as they are. That cancels with the writing of a record, and between an anchor and the cut of its curve, so stored
/// records depend on it. None depends on the spacing of a curve's samples, which alone is converted.
class TextLayout {
 public:
  /// A drawn text and an element differ in how a curve is cut.
  enum class Purpose { Drawing, Element };

  TextLayout(Purpose purpose, const Workbench& workbench, const TextSpace& space, const TextProperties& properties,
             OLE_HANDLE hdc);

  /// Comes first, once the symbol has its size. False when the symbol cannot measure.
  bool MeasureLineHeight();

  /// Sets the record's offsets and the alignments of `justification`. A piece that lies nowhere has them too.
  void ApplyJustification(Justification justification) const;
  /// Then lays `text` out on its line, and leaves the line in the coordinates of the map.
  void Place(std::wstring_view text, const CoverageAnnotationRecord::Placement& placement, Justification justification);

  /// Has a text that hangs from its line touch it with its letters, not with the room above them.
  void AdjustTopAlignedText() const;

  /// Only fills the line with the points of a piece, and cuts and smooths it.
  void Trace(std::span<const WKSPoint> points);

 private:
  void AlignToAnchor(const CoverageAnnotationRecord::Placement& placement, Justification justification) const;
  void CutCurvedLine() const;
  void ReplaceLine(IPointCollection* points, LONG count) const;

  Purpose purpose_;
  const Workbench& workbench_;
  const WorkingLine& line_;
  const TextSpace& space_;
  const TextProperties& properties_;
  TextRuler ruler_;
  /// In the units of the data, as the curve is whose samples it spaces.
  double line_height_ = 0;
  LONG point_count_ = 0;
  bool multiline_ = false;
};

}  // namespace quor::plotra::covanno
