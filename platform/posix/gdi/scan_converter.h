#pragma once

#include <span>
#include <vector>

#include "platform/posix/gdi/path.h"

namespace quor::posix {

/// The pixels of row `y` from `left` up to, but not including, `right`.
struct Run {
  LONG y;
  LONG left;
  LONG right;
};

/// Finds the pixels inside a path by GDI's rule: a centre on a left or top edge is inside, on a right or bottom edge
/// not.
class ScanConverter {
 public:
  /// The runs within `bounds`, top to bottom and left to right. They last until the next call.
  std::span<const Run> Convert(const Path& path, int fill_mode, const RECT& bounds);

 private:
  /// An edge between the rows `top` and `bottom`, the latter left out.
  struct Edge {
    Vertex upper;
    double width;
    double height;
    LONG top;
    LONG bottom;
    int winding;
  };

  /// Where an edge meets a row: the first pixel at or to the right of it.
  struct Crossing {
    LONG x;
    int winding;
  };

  void AddEdge(Vertex from, Vertex to, const RECT& bounds);
  void FindCrossings(const RECT& bounds);
  void AddRuns(LONG y, std::span<Crossing> crossings, int fill_mode);

  // Kept between calls for their memory alone.
  std::vector<Edge> edges_;
  std::vector<std::size_t> row_ends_;
  std::vector<Crossing> crossings_;
  std::vector<Run> runs_;
};

}  // namespace quor::posix
