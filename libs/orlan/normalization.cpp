#include "orlan/normalization.h"

#include <utility>

namespace quor {
namespace {

constexpr std::wstring_view kNoneKeyword = L"quorNormalizeNone";

constexpr std::pair<quorDataNormalization, std::wstring_view> kKeywords[] = {
    {quorDataNormalization::ByField, L"quorNormalizeByField"},
    {quorDataNormalization::Logarithm, L"quorNormalizeLogarithm"},
    {quorDataNormalization::PercentOfTotal, L"quorNormalizePercentOfTotal"},
    {quorDataNormalization::None, kNoneKeyword},
};

}  // namespace

String ConvertNormalizationTypeXMLString(quorDataNormalization type) {
  for (const auto& [listed, keyword] : kKeywords) {
    if (listed == type) return keyword;
  }
  return kNoneKeyword;
}

std::optional<quorDataNormalization> ConvertXMLStringToNormalizationType(std::wstring_view text) {
  for (const auto& [type, keyword] : kKeywords) {
    if (keyword == text) return type;
  }
  return std::nullopt;
}

}  // namespace quor
