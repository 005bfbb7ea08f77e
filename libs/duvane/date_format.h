#pragma once

#include "plotra/host/workspace.h"
#include "qvcore/variant.h"

namespace quor {

/// Writes dates as the workspace of one table expects them in a where clause.
class DEWorkspaceDateFormatHelper {
 public:
  /// A table that is null, or has no workspace, counts as one in a file.
  explicit DEWorkspaceDateFormatHelper(IUnknown* table);

  /// `literal` becomes a text such as '2020-12-31 23:59:00', with its quotes. False unless `date` is a valid VT_DATE.
  bool FormatDate(const VARIANT& date, Variant& literal) const;

 private:
  quorWorkspaceType workspace_type_;
};

}  // namespace quor
