#pragma once

#include <optional>

#include "plotra/host/workspace.h"
#include "qvcore/string.h"

namespace quor {

/// Writes dates as the where clauses of a table's workspace want them.
class DEWorkspaceDateFormatHelper {
 public:
  /// A table without a workspace, or null, gets the form of a database.
  explicit DEWorkspaceDateFormatHelper(IUnknown* table);

  /// The literal, to the second. Nothing for a date outside the calendar.
  std::optional<String> FormatDate(DATE date) const;

 private:
  bool file_based_;
};

}  // namespace quor
