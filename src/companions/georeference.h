#pragma once

#include "orlan/export_record.h"

struct IMapFrame;

namespace quor::plotra {

/// The record that ties the pixels of `display` to the earth. What the host cannot supply is left out.
ExportRecord MakeGeoreferenceRecord(IDisplay* display, IMapFrame* map);

}  // namespace quor::plotra
