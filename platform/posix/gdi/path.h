/*
 * Holds a drawing path as one flat list of vertices, plus the index at which each figure starts
 * and whether it is closed. MoveTo or Add begins a figure, LineTo lengthens the latest one, and
 * ForEachFigure hands them out in order. Curves have to be broken into lines before they get here.
 */
#pragma once

#include <span>
#include <vector>

#include "platform/windows_api.h"

namespace quor::posix {

/// Whole coordinates are the centres of pixels.
struct Vertex {
  double x;
  double y;
};

/// Figures made of straight lines.
class Path {
 public:
  bool IsEmpty() const { return vertices_.empty(); }
  std::span<const Vertex> Vertices() const { return vertices_; }

  void Clear() {
    vertices_.clear();
    figures_.clear();
  }

  void MoveTo(Vertex vertex) {
    // A figure gets its first vertex along with its entry, so no figure is ever empty;
    // ScanConverter relies on that when it takes the last vertex.
    figures_.push_back({vertices_.size(), false});
    vertices_.push_back(vertex);
  }

  // Needs a figure to have been started: vertices ahead of the first one are not visited by
  // ForEachFigure.
  void LineTo(Vertex vertex) { vertices_.push_back(vertex); }

  void Close() {
    if (!figures_.empty()) figures_.back().closed = true;
  }

  void CloseAll() {
    for (Figure& figure : figures_) figure.closed = true;
  }

  /// Adds one figure, with each point passed through `place`.
  template <class Point, class Place>
  void Add(std::span<const Point> points, bool closed, Place place) {
    if (points.empty()) return;
    figures_.push_back({vertices_.size(), closed});
    for (const Point& point : points) vertices_.push_back(place(point));
  }

  void Add(std::span<const POINT> points, bool closed) { Add(points, closed, ToVertex); }

  /// Calls `visit(vertices, closed)` for each figure.
  template <class Visit>
  void ForEachFigure(Visit visit) const {
    for (std::size_t i = 0; i < figures_.size(); ++i) {
      // A figure ends where the next one starts. With starts 0 and 4 and 7 vertices in all, the
      // figures have 4 and 3.
      const std::size_t end = i + 1 < figures_.size() ? figures_[i + 1].start : vertices_.size();
      visit(Vertices().subspan(figures_[i].start, end - figures_[i].start), figures_[i].closed);
    }
  }

  static Vertex ToVertex(POINT point) { return {static_cast<double>(point.x), static_cast<double>(point.y)}; }

 private:
  struct Figure {
    std::size_t start;
    bool closed;
  };

  std::vector<Vertex> vertices_;
  std::vector<Figure> figures_;
};

}  // namespace quor::posix
