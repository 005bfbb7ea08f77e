#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <span>
#include <string_view>

#include "plotra/com.h"
#include "plotra/host/coordinates.h"

struct IRecordHolder;

/// One coverage annotation as it is stored, little-endian. Lengths and points are in the coordinates of the data.
///
/// The text is placed as a whole, or split at its blanks into pieces. Each has a run of `points`, and an anchor in the
/// slot before them. No count or index can be trusted: the methods keep within the record whatever it holds.
struct CoverageAnnotationRecord {
  static constexpr LONG kMaxPieces = 20;
  static constexpr LONG kMaxTextBytes = 320;
  static constexpr LONG kMaxLeaderPoints = 5;
  static constexpr LONG kMaxPoints = 520;
  /// Values of `spacing`. 0 reads as the first, and any other as the second.
  static constexpr float kAligned = -100;
  static constexpr float kSpread = 2;

  /// Where a text lies. Without points it lies nowhere.
  struct Placement {
    WKSPoint anchor{};
    std::span<const WKSPoint> points{};
  };

  bool HasPieces() const { return piece_count != 0; }
  /// 1 for a text that is placed as a whole.
  LONG PieceCount() const { return HasPieces() ? std::clamp<LONG>(piece_count, 0, kMaxPieces) : 1; }
  LONG PointCount() const { return std::clamp<LONG>(point_count, 0, kMaxPoints); }
  bool IsSpread() const { return spacing != 0 && spacing != kAligned; }

  /// All the points in use, taken as one run.
  Placement WholePlacement() const { return Run(1, PointCount()); }
  /// `piece` is below PieceCount.
  Placement PiecePlacement(LONG piece) const {
    if (!HasPieces()) return WholePlacement();
    // A negative start hides its piece, and still ends the one before.
    return Run(piece_start[piece], piece + 1 < PieceCount() ? std::abs(piece_start[piece + 1]) - 1 : PointCount());
  }

  std::string_view Text() const {
    const std::string_view bytes{text, static_cast<size_t>(std::clamp<LONG>(text_length, 0, kMaxTextBytes))};
    return bytes.substr(0, bytes.find('\0'));
  }

  std::span<const WKSPoint> Leader() const {
    const LONG count = std::clamp<LONG>(leader_point_count, -kMaxLeaderPoints, kMaxLeaderPoints);
    return {leader_points, static_cast<size_t>(std::abs(count))};
  }

  LONG feature_id;
  LONG level;
  float spacing;
  LONG symbol_id;
  LONG point_count;
  /// 0 for a text that is placed as a whole.
  LONG piece_count;
  /// In bytes.
  LONG text_length;
  /// Negative for a leader without an arrowhead.
  LONG leader_point_count;
  /// The slot of each piece's first point.
  SHORT piece_start[kMaxPieces];
  /// 1 to 9 align the text as the keys of a numeric keypad lie: 1 is left on the baseline, 9 is right at the top.
  /// 10 to 12 are as 1, 4 and 7, and start the text where the anchor lies along the line.
  SHORT piece_justification[kMaxPieces];
  /// 0 leaves the size to the symbol.
  double text_height;
  double y_offset;
  double x_offset;
  /// In the code page of the workspace. A backslash breaks the line.
  char text[kMaxTextBytes];
  WKSPoint leader_points[kMaxLeaderPoints];
  /// How the lines of a text align with each other: 1 left, 2 right, 3 centred, 0 not said.
  LONG line_justification;
  LONG reserved;
  WKSPoint points[kMaxPoints];

 private:
  Placement Run(LONG start, LONG end) const {
    end = std::min(end, kMaxPoints);
    if (PointCount() < 2 || start < 1 || end <= start) return {};
    return {points[start - 1], {points + start, points + end}};
  }
};

static_assert(offsetof(CoverageAnnotationRecord, level) == 4);
static_assert(offsetof(CoverageAnnotationRecord, spacing) == 8);
static_assert(offsetof(CoverageAnnotationRecord, symbol_id) == 12);
static_assert(offsetof(CoverageAnnotationRecord, point_count) == 16);
static_assert(offsetof(CoverageAnnotationRecord, piece_count) == 20);
static_assert(offsetof(CoverageAnnotationRecord, text_length) == 24);
static_assert(offsetof(CoverageAnnotationRecord, leader_point_count) == 28);
static_assert(offsetof(CoverageAnnotationRecord, piece_start) == 32);
static_assert(offsetof(CoverageAnnotationRecord, piece_justification) == 72);
static_assert(offsetof(CoverageAnnotationRecord, text_height) == 112);
static_assert(offsetof(CoverageAnnotationRecord, y_offset) == 120);
static_assert(offsetof(CoverageAnnotationRecord, x_offset) == 128);
static_assert(offsetof(CoverageAnnotationRecord, text) == 136);
static_assert(offsetof(CoverageAnnotationRecord, leader_points) == 456);
static_assert(offsetof(CoverageAnnotationRecord, line_justification) == 536);
static_assert(offsetof(CoverageAnnotationRecord, points) == 544);
static_assert(sizeof(CoverageAnnotationRecord) == 8864);

/// The field of an annotation class that repeats the level of each record, for where clauses.
inline constexpr const wchar_t* kAnnotationLevelField = L"$LEVEL";

/// Answered by the features and feature buffers of a coverage annotation class, which keep their text and its
/// placement in one CoverageAnnotationRecord. A feature that is fetched with its shape has its record.
struct COM_INTERFACE(IAnnotationFeatureRecord, IUnknown, "74793943-D70E-11D2-9F30-00C04F79927C") {
  /// S_OK and null when the feature has none. Zeros at the end of the record may be left off. A recycling cursor
  /// refills the holder.
  virtual HRESULT get_Record(IRecordHolder** record) = 0;
  /// Also gives the feature the record's level, and as its shape the lines on which the text lies.
  virtual HRESULT putref_Record(IRecordHolder* record) = 0;
};
