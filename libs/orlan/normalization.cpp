#include "orlan/normalization.h"

#include "orlan/xml_keywords.h"

namespace quor {
namespace {

constexpr std::wstring_view kNoneKeyword = L"quorNormalizeNone";

constexpr XmlKeyword<quorDataNormalization> kKeywords[] = {
    {quorDataNormalization::ByField, L"quorNormalizeByField"},
    {quorDataNormalization::Logarithm, L"quorNormalizeLogarithm"},
    {quorDataNormalization::PercentOfTotal, L"quorNormalizePercentOfTotal"},
    {quorDataNormalization::None, kNoneKeyword},
};

}  // namespace

String ConvertNormalizationTypeXMLString(quorDataNormalization type) {
  return KeywordFor(kKeywords, type).value_or(kNoneKeyword);
}

std::optional<quorDataNormalization> ConvertXMLStringToNormalizationType(std::wstring_view text) {
  return ParseKeyword(kKeywords, text);
}

}  // namespace quor
