#include "covanno/multiline.h"

#include <cmath>
#include <cstdlib>

#include "qvcore/narrow_text.h"
#include "qvcore/registry.h"

namespace quor::plotra::covanno {
namespace {

struct AnnotationSettings {
  bool legacy_layout = false;
  /// The leading, as a share of the height of the letters.
  double leading_factor = -0.25;
};

/// The registry hands out no more of a setting's text than this.
constexpr size_t kMostSettingCharacters = 255;

/// The number that a text starts with, read as the C library reads one; 0 when there is none. A leading that is no
/// finite number would lay text out nowhere, so such a number counts as none.
double LeadingNumber(const String& text) {
  const std::string narrow = String816Helper::convert(text.substr(0, kMostSettingCharacters));
  const double number = std::strtod(narrow.c_str(), nullptr);
  return std::isfinite(number) ? number : 0;
}

/// The registry is read once in the life of the process.
const AnnotationSettings& ReadAnnotationSettings() {
  static const AnnotationSettings kSettings = [] {
    const auto key = CRegKey::Open(HKEY_CURRENT_USER, L"SOFTWARE\\QUOR\\Keldra\\Settings\\Annotation");
    AnnotationSettings settings{.legacy_layout = key.Number(L"Pre81CovAnno").value_or(0) != 0};
    if (const auto factor = key.Text(L"Pre81CovAnnoLeadingFactor")) settings.leading_factor = -LeadingNumber(*factor);
    return settings;
  }();
  return kSettings;
}

std::optional<Horizontal> AlignmentOf(LineJustification lines) {
  switch (lines) {
    case LineJustification::None:
    case LineJustification::Left:
    case LineJustification::AlsoLeft: return Horizontal::Left;
    case LineJustification::Right: return Horizontal::Right;
    case LineJustification::Center: return Horizontal::Center;
  }
  return std::nullopt;
}

/// How far across a text its point of alignment lies.
double ShareOfWidth(Horizontal alignment) {
  return alignment == Horizontal::Right ? 1 : alignment == Horizontal::Center ? 0.5 : 0;
}

struct LegacyHeight {
  double y_offset = 0;
  std::optional<Vertical> alignment{};
};

LegacyHeight LegacyHeightAtPoint(Justification piece, double height) {
  return {piece.Row() == Vertical::Center ? -height / 2 : piece.Row() == Vertical::Top ? -height / 4 : 0};
}

LegacyHeight LegacyHeightOnLine(Justification piece, double height, std::wstring_view text, const TextRuler& ruler) {
  if (piece.Column() == Horizontal::Right) {
    const double lines = piece.Row() == Vertical::Baseline ? 1.5 : piece.Row() == Vertical::Center ? 1 : 1.0 / 3;
    return {lines * height, Vertical::Top};
  }
  if (piece.Row() == Vertical::Center) return {-height / 3, Vertical::Baseline};
  return {piece.Row() == Vertical::Top ? ruler.SizeOf(text).height - height : 0};
}

}  // namespace

void AlignMultilineText(Justification piece, LineJustification lines, double overhang,
                        const TextProperties& properties) {
  const double offset = properties.XOffset();
  const auto alignment = AlignmentOf(lines);
  if (!alignment || !piece.IsKnown()) {
    properties.Align(Horizontal::Left);
    return properties.SetXOffset(offset);
  }
  if (*alignment == piece.Column()) return;
  properties.Align(*alignment);
  properties.SetXOffset(offset + (ShareOfWidth(*alignment) - ShareOfWidth(piece.Column())) * overhang);
}

void ApplyLegacyLayout(Justification piece, LONG point_count, std::wstring_view text, const TextRuler& ruler,
                       const TextProperties& properties) {
  const AnnotationSettings& settings = ReadAnnotationSettings();
  if (!settings.legacy_layout) return;
  const Vertical alignment = properties.VerticalAlignment();
  const double height = ruler.LetterHeight();
  const LegacyHeight legacy =
      point_count == 1 ? LegacyHeightAtPoint(piece, height) : LegacyHeightOnLine(piece, height, text, ruler);
  if (legacy.y_offset != 0) properties.SetYOffset(legacy.y_offset);
  properties.Align(legacy.alignment.value_or(alignment));
  properties.SetLeading(settings.leading_factor * height);
}

}  // namespace quor::plotra::covanno
