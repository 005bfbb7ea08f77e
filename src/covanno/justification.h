#pragma once

#include "plotra/host/text_symbol.h"

namespace quor::plotra::covanno {

using Horizontal = quorTextHorizontalAlignment;
using Vertical = quorTextVerticalAlignment;

/// What the justification code of a piece stands for. An unknown code aligns left on the baseline.
class Justification {
 public:
  constexpr explicit Justification(SHORT code) : code_(code) {}

  /// Bottom counts as Baseline, and Full as Left.
  static constexpr Justification Of(Vertical vertical, Horizontal horizontal) {
    if (vertical < Vertical::Top || vertical > Vertical::Bottom || horizontal < Horizontal::Left ||
        horizontal > Horizontal::Full) {
      return Justification{kFirst};
    }
    const int row = vertical == Vertical::Top ? 2 : vertical == Vertical::Center ? 1 : 0;
    const int column = horizontal == Horizontal::Full ? 0 : static_cast<int>(horizontal);
    return Justification{static_cast<SHORT>(kFirst + row * kColumns + column)};
  }

  constexpr SHORT Code() const { return code_; }
  constexpr bool IsKnown() const { return code_ >= kFirst && code_ <= kLast; }
  /// Whether the text starts where the piece's anchor lies along its line.
  constexpr bool StartsAtAnchor() const { return code_ > kLastOfKeypad; }

  constexpr Vertical Row() const {
    constexpr Vertical kRows[] = {Vertical::Baseline, Vertical::Center, Vertical::Top};
    if (!IsKnown()) return Vertical::Baseline;
    return kRows[StartsAtAnchor() ? code_ - kLastOfKeypad - 1 : (code_ - kFirst) / kColumns];
  }
  constexpr Horizontal Column() const {
    return IsKnown() && !StartsAtAnchor() ? static_cast<Horizontal>((code_ - kFirst) % kColumns) : Horizontal::Left;
  }

  // A record's offsets lead away from the point; a symbol's lead right and up. Each of these converts both ways.
  constexpr double TurnX(double offset) const {
    return Column() == Horizontal::Left ? offset : Column() == Horizontal::Right ? -offset : 0;
  }
  constexpr double TurnY(double offset) const {
    return Row() == Vertical::Baseline ? offset : Row() == Vertical::Top ? -offset : 0;
  }

 private:
  static constexpr SHORT kFirst = 1;
  static constexpr SHORT kLastOfKeypad = 9;
  static constexpr SHORT kLast = 12;
  static constexpr int kColumns = 3;

  SHORT code_;
};

/// How the lines of a text align with each other, as a record says it.
enum class LineJustification : LONG { None = 0, Left = 1, Right = 2, Center = 3, AlsoLeft = 4 };

}  // namespace quor::plotra::covanno
