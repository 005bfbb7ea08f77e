#pragma once

#include <filesystem>

#include "platform/mapped_file.h"
#include "tamrel/rec_num_set.h"

struct IEnvelope;

namespace quor {

/// The spatial index of a shapefile, its .sbn file: the box of every shape on a grid of 256 by 256 over the extent.
class BinIndex {
 public:
  static constexpr int kUnusable = -1;

  static bool IndexExists(const std::filesystem::path& path);

  explicit BinIndex(const std::filesystem::path& path) : file_{path} {}

  /// Adds to `records` the numbers, counted from 1, of the shapes that may meet `area`, and answers how many there are.
  /// `kUnusable` for a file that is missing, damaged or no index, or that finds a shape for which the set has no room.
  int Search(IEnvelope* area, RecNumSet* records) const;

 private:
  MappedFile file_;
};

}  // namespace quor
