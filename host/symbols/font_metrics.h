#pragma once

#include <string_view>
#include <unordered_map>

#include "host/symbols/drawing_tools.h"

namespace quor::host {

/// The measures of a face, as shares of its size. They do not depend on a device, so text takes the same room on all.
class FontMetrics {
 public:
  /// Each thread measures a face once. The result is good until the next call.
  static FontMetrics& Of(const Face& face);

  explicit FontMetrics(const Face& face);

  double Ascent() const { return ascent_; }
  double Descent() const { return descent_; }
  double TopGap() const { return top_gap_; }
  /// How far `character`, as FirstCharacter gives it, moves the pen.
  double Advance(std::wstring_view character);

 private:
  LOGFONTW font_;
  double ascent_ = 0;
  double descent_ = 0;
  double top_gap_ = 0;
  std::unordered_map<char32_t, double> advances_;
};

/// The first character of a text that is not empty: one unit, or a surrogate pair.
std::wstring_view FirstCharacter(std::wstring_view text);

}  // namespace quor::host
