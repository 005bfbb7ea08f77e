/*
 * Turns a path into horizontal runs of pixels. Convert cuts each figure into edges, FindCrossings
 * works out where they meet each row and groups the results by row, and AddRuns sorts a row's
 * crossings and pairs them up by the fill mode. The buffers belong to the converter and are
 * overwritten by each call.
 */
#include "platform/posix/gdi/scan_converter.h"

#include <algorithm>
#include <numeric>

namespace quor::posix {
namespace {

/// The first whole number at or above `value`, kept from `low` to `high`.
LONG CeilingWithin(double value, LONG low, LONG high) {
  // Clamped first, as a double beyond the range of LONG cannot be converted.
  value = std::clamp<double>(value, low, high);
  const auto whole = static_cast<LONG>(value);
  // The cast cuts towards zero: 2.3 gives 2 and is raised to 3, while -1.5 gives -1, already its
  // ceiling.
  return whole + (whole < value);
}

}  // namespace

std::span<const Run> ScanConverter::Convert(const Path& path, int fill_mode, const RECT& bounds) {
  edges_.clear();
  runs_.clear();
  path.ForEachFigure([&](std::span<const Vertex> figure, bool) {
    // Starting from the last vertex adds the closing side, so open figures are filled as if
    // closed.
    Vertex from = figure.back();
    for (const Vertex& to : figure) {
      // A level edge crosses no row, and its height of 0 would be divided by later.
      if (from.y != to.y) AddEdge(from, to, bounds);
      from = to;
    }
  });
  if (edges_.empty()) return {};

  RECT rows = bounds;
  rows.top = std::ranges::min(edges_, {}, &Edge::top).top;
  rows.bottom = std::ranges::max(edges_, {}, &Edge::bottom).bottom;
  FindCrossings(rows);
  std::size_t start = 0;
  for (LONG y = rows.top; y < rows.bottom; ++y) {
    const std::size_t end = row_ends_[y - rows.top];
    AddRuns(y, std::span{crossings_}.subspan(start, end - start), fill_mode);
    start = end;
  }
  return runs_;
}

void ScanConverter::AddEdge(Vertex from, Vertex to, const RECT& bounds) {
  const int winding = from.y < to.y ? 1 : -1;
  if (winding < 0) std::swap(from, to);
  const LONG top = CeilingWithin(from.y, bounds.top, bounds.bottom);
  const LONG bottom = CeilingWithin(to.y, bounds.top, bounds.bottom);
  // An edge from y = 1 to y = 3 covers rows 1 and 2, so edges that meet at a vertex do not both
  // count its row. Edges to the left or right of the bounds are kept, because they still affect
  // the winding.
  if (top < bottom) edges_.push_back({from, to.x - from.x, to.y - from.y, top, bottom, winding});
}

// A counting sort by row: `row_ends_` first holds where each row starts, and moves on as the row fills.
void ScanConverter::FindCrossings(const RECT& bounds) {
  row_ends_.assign(static_cast<std::size_t>(bounds.bottom - bounds.top) + 1, 0);
  for (const Edge& edge : edges_) {
    for (LONG y = edge.top; y < edge.bottom; ++y) ++row_ends_[y - bounds.top + 1];
  }
  // Two rows with two crossings each are counted as 0, 2, 2 and summed to 0, 2, 4. Filling moves
  // these on to 2, 4, 4, so entry 0 is then the end of row 0.
  std::partial_sum(row_ends_.begin(), row_ends_.end(), row_ends_.begin());
  crossings_.resize(row_ends_.back());
  for (const Edge& edge : edges_) {
    for (LONG y = edge.top; y < edge.bottom; ++y) {
      // Dividing last keeps a crossing that falls on a pixel's centre exact.
      const double x = edge.upper.x + (y - edge.upper.y) * edge.width / edge.height;
      crossings_[row_ends_[y - bounds.top]++] = {CeilingWithin(x, bounds.left, bounds.right), edge.winding};
    }
  }
}

void ScanConverter::AddRuns(LONG y, std::span<Crossing> crossings, int fill_mode) {
  std::ranges::sort(crossings, {}, &Crossing::x);
  int winding = 0;
  LONG left = 0;
  for (const Crossing& crossing : crossings) {
    if (winding == 0) left = crossing.x;
    // Crossings at 2, 5, 7 and 9 with windings 1, 1, -1, -1 give one run from 2 to 9 under
    // WINDING, but 2 to 5 and 7 to 9 otherwise. Figures are closed, so a row's windings add up to
    // 0 and its last run is ended.
    winding = fill_mode == WINDING ? winding + crossing.winding : 1 - winding;
    if (winding == 0 && left < crossing.x) runs_.push_back({y, left, crossing.x});
  }
}

}  // namespace quor::posix
