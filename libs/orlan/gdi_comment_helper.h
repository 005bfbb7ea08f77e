// Marks where layers and groups begin and end in a drawing. A display without a device context gets no marks.
#pragma once

#include <string_view>

#include "plotra/export_info.h"

namespace quor::GdiCommentHelper {

/// The record holds the 32-bit phase and the name as a counted text.
void BeginLayer(IDisplay* display, std::wstring_view name, quorViewDrawPhase phase = quorViewDrawPhase::None);
void BeginLayer(IDisplay* display, ILayer* layer, quorViewDrawPhase phase = quorViewDrawPhase::None);
void EndLayer(IDisplay* display);

/// The record holds the name as a counted text.
void BeginGroup(IDisplay* display, std::wstring_view name = {});
void EndGroup(IDisplay* display);

}  // namespace quor::GdiCommentHelper
