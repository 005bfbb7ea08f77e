#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "host/symbols/font_metrics.h"
#include "host/symbols/path.h"
#include "plotra/host/text_symbol.h"

namespace quor::host {

/// What decides where the characters of a text go. Lengths are in points and angles in degrees.
struct TextStyle {
  Face face;
  double size = 10;
  double angle = 0;
  double angle_limit = 90;
  double x_offset = 0;
  double y_offset = 0;
  double leading = 0;
  double spread = 0;
  quorTextVerticalAlignment vertical = quorTextVerticalAlignment::Baseline;
  quorTextHorizontalAlignment horizontal = quorTextHorizontalAlignment::Left;
  bool right_to_left = false;
};

/// Characters that are painted together.
struct TextRun {
  std::wstring_view text;
  Pose start;  ///< On the baseline.
  double width = 0;
};

/// Measures a text, and places it on the map. Lengths are in units of which a point has `units_per_point`.
class TextLayout {
 public:
  TextLayout(const TextStyle& style, std::wstring_view text, double units_per_point);

  double Ascent() const { return metrics_.Ascent() * size_; }
  double Descent() const { return metrics_.Descent() * size_; }
  double TopGap() const { return metrics_.TopGap() * size_; }
  double Width() const;
  double Height() const;

  /// Appends the runs of the text at the only point of `path`, or along it.
  void Arrange(Points path, std::vector<TextRun>& runs) const;

 private:
  class Guide;

  struct LineSize {
    double width = 0;  ///< Without spreading.
    double gaps = 0;   ///< How many places there are between two characters.
  };

  LineSize Measure(std::wstring_view line) const;
  double Pitch() const { return Ascent() + Descent() + style_.leading * units_per_point_; }
  double FirstBaseline() const;
  void ArrangeLine(std::wstring_view line, const Guide& guide, double baseline, std::vector<TextRun>& runs) const;

  const TextStyle& style_;
  FontMetrics& metrics_;
  std::wstring_view text_;
  double units_per_point_;
  double size_;
  double extra_lines_;
};

}  // namespace quor::host
