/*
 * Declares the maker of the source that lists a table's attachments.
 */
#pragma once

#include "host/data/table.h"

namespace quor::host::data {

ComPtr<IAttachmentSource> MakeAttachmentSource(Table& table);

}  // namespace quor::host::data
