/*
 * Measures text and breaks it into runs, each with a pose on the map. Arrange builds a Guide from
 * the path, finds the first baseline and goes down line by line; ArrangeLine then spaces a line
 * and asks the Guide for the pose of each run. Distances are map units by then, while style
 * lengths are multiplied by the units per point. Runs hold views into the caller's text, which
 * must outlive them.
 */
#include "host/symbols/text_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quor::host {
namespace {

template <class Visit>
void ForEachLine(std::wstring_view text, Visit visit) {
  // Going on while `start` equals the size gives an empty text one empty line, and a text ending
  // in a line feed a last empty one. The line count thus stays one above the number of line feeds.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find(L'\n', start), text.size());
    std::wstring_view line = text.substr(start, end - start);
    if (line.ends_with(L'\r')) line.remove_suffix(1);
    visit(line);
    start = end + 1;
  }
}

template <class Visit>
void ForEachCharacter(std::wstring_view line, Visit visit) {
  while (!line.empty()) {
    const std::wstring_view character = FirstCharacter(line);
    visit(character);
    line.remove_prefix(character.size());
  }
}

/// The share of a line's spare room that comes before its text.
double ShareBefore(quorTextHorizontalAlignment alignment) {
  if (alignment == quorTextHorizontalAlignment::Center) return 0.5;
  return alignment == quorTextHorizontalAlignment::Right ? 1 : 0;
}

}  // namespace

/// The line that text follows, in reading direction. At a point it has no length and runs at the style's angle.
class TextLayout::Guide {
 public:
  Guide(Points path, const TextStyle& style)
      : path_(path), length_(LengthOf(path)), radians_(style.angle * kRadiansPerDegree) {
    // Only the first and last points decide, so the whole text turns round together instead of
    // flipping at a bend. `path` must not be empty.
    const double heading = std::atan2(path.back().y - path.front().y, path.back().x - path.front().x);
    reversed_ = std::abs(heading) > style.angle_limit * kRadiansPerDegree;
  }

  double Length() const { return length_; }
  bool IsStraight() const { return path_.size() <= 2; }

  Pose At(double distance) const {
    if (length_ == 0) return {Pose{path_.front(), radians_}.Moved(distance, 0), radians_};
    if (!reversed_) return PoseAlong(path_, distance);
    // Distances count from the far end, and the added half turn makes "ahead" run back along the
    // path.
    const Pose place = PoseAlong(path_, length_ - distance);
    return {place.point, place.radians + std::numbers::pi};
  }

  /// `text`, standing `height` above the guide and turned as the guide is under its middle.
  TextRun Run(std::wstring_view text, double start, double width, double height) const {
    // The direction is taken under the middle and the start is then stepped back half the width,
    // so a character on a bend straddles it evenly.
    const Pose middle = At(start + width / 2);
    return {text, {middle.Moved(-width / 2, height), middle.radians}, width};
  }

 private:
  Points path_;
  double length_;
  double radians_;
  bool reversed_ = false;
};

// The style is kept by reference and the text as a view, so both must outlive the layout.
TextLayout::TextLayout(const TextStyle& style, std::wstring_view text, double units_per_point)
    : style_(style),
      metrics_(FontMetrics::Of(style.face)),
      text_(text),
      units_per_point_(units_per_point),
      size_(style.size * units_per_point),
      extra_lines_(static_cast<double>(std::ranges::count(text, L'\n'))) {}

double TextLayout::Width() const {
  double widest = 0;
  ForEachLine(text_, [&](std::wstring_view line) {
    const LineSize size = Measure(line);
    widest = std::max(widest, size.width + size.gaps * style_.spread * units_per_point_);
  });
  return widest;
}

double TextLayout::Height() const { return Ascent() + Descent() + extra_lines_ * Pitch(); }

void TextLayout::Arrange(Points path, std::vector<TextRun>& runs) const {
  const Guide guide{path, style_};
  double baseline = FirstBaseline() + style_.y_offset * units_per_point_;
  ForEachLine(text_, [&](std::wstring_view line) {
    // An empty line yields no run but still takes up its pitch.
    if (!line.empty()) ArrangeLine(line, guide, baseline, runs);
    baseline -= Pitch();
  });
}

TextLayout::LineSize TextLayout::Measure(std::wstring_view line) const {
  double width = 0;
  double characters = 0;
  ForEachCharacter(line, [&](std::wstring_view character) {
    width += metrics_.Advance(character) * size_;
    ++characters;
  });
  // Three characters have two gaps; an empty line has 0, not -1.
  return {width, std::max(characters - 1, 0.0)};
}

// With ascent 8, descent 2, no leading and two lines, the height is 20 and the results are -8 for
// Top, 2 for Center and 12 for Bottom. The default gives 10, which puts the last baseline on the
// guide.
double TextLayout::FirstBaseline() const {
  switch (style_.vertical) {
    case quorTextVerticalAlignment::Top: return -Ascent();
    case quorTextVerticalAlignment::Center: return Height() / 2 - Ascent();
    case quorTextVerticalAlignment::Bottom: return Height() - Ascent();
    default: return extra_lines_ * Pitch();
  }
}

void TextLayout::ArrangeLine(std::wstring_view line, const Guide& guide, double baseline,
                             std::vector<TextRun>& runs) const {
  const LineSize size = Measure(line);
  const bool fills_guide =
      style_.horizontal == quorTextHorizontalAlignment::Full && guide.Length() > size.width && size.gaps > 0;
  // A guide of 100 and four characters 70 wide in total give gaps of 10. Full alignment needs
  // spare length and at least one gap to divide by; otherwise the style's spread applies.
  const double gap = fills_guide ? (guide.Length() - size.width) / size.gaps : style_.spread * units_per_point_;
  const double width = size.width + gap * size.gaps;
  // At a point the guide's length is 0, so a width of 40 starts at -20 when centred and at -40
  // when right-aligned.
  const double start = style_.x_offset * units_per_point_ + (guide.Length() - width) * ShareBefore(style_.horizontal);
  // One run will do only if nothing bends, spreads or reverses the line; otherwise characters are
  // placed singly.
  if (guide.IsStraight() && gap == 0 && !style_.right_to_left) {
    runs.push_back(guide.Run(line, start, width, baseline));
    return;
  }

  double used = 0;
  ForEachCharacter(line, [&](std::wstring_view character) {
    const double advance = metrics_.Advance(character) * size_;
    // From right to left, the first character ends at the line's full width and later ones step
    // back from there.
    const double before = style_.right_to_left ? width - used - advance : used;
    runs.push_back(guide.Run(character, start + before, advance, baseline));
    used += advance + gap;
  });
}

}  // namespace quor::host
