#pragma once
// The extra steps in the layout of a text of several lines.

#include "covanno/measurement.h"
#include "covanno/text_properties.h"

namespace quor::plotra::covanno {

/// Aligns the lines with each other, and shifts the text so that it still lies as `piece` says. `overhang` is how many
/// points the text is wider than its line is long.
void AlignMultilineText(Justification piece, LineJustification lines, double overhang,
                        const TextProperties& properties);

/// Sets the leading and the height of the text as older maps had them, if the user's settings ask for that.
void ApplyLegacyLayout(Justification piece, LONG point_count, std::wstring_view text, const TextRuler& ruler,
                       const TextProperties& properties);

}  // namespace quor::plotra::covanno
