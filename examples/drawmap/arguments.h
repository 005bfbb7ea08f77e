/*
 * Holds the parsed command line as plain data: settings of the map, and a list of layers with
 * their own options.
 */
#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "plotra/host/coordinates.h"
#include "qvcore/string.h"

namespace drawmap {

struct LayerArguments {
  quor::String path;
  quor::String where;
  quor::String select;
  std::optional<COLORREF> color;
  quor::String unique_field;
  quor::String breaks_field;
  LONG break_count = 0;
  quor::String save_path;

  // Saving does not count, since any layer can be saved, while these options need a feature layer.
  bool ChangesFeatures() const {
    return color || !where.empty() || !select.empty() || !unique_field.empty() || !breaks_field.empty();
  }
};

struct Arguments {
  std::string output = "map.png";
  LONG width = 1024;
  LONG height = 512;
  // Without a value, the extent of all layers is drawn.
  std::optional<WKSEnvelope> extent;
  std::vector<LayerArguments> layers;  ///< bottom first
};

struct UsageError : std::runtime_error {
  using runtime_error::runtime_error;
};

/// Throws UsageError.
Arguments ParseArguments(std::span<const std::string> words);

}  // namespace drawmap
