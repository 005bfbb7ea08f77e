#include "orlan/label_expression.h"

#include <optional>
#include <vector>

namespace quor::LabelExpressionHelper {
namespace {

struct Place {
  size_t start;
  size_t length;
};

std::optional<std::vector<Place>> FindArguments(const String& expression) {
  std::vector<Place> places;
  bool quoted = false;
  for (size_t at = 0; at < expression.size(); ++at) {
    if (expression[at] == L'"') quoted = !quoted;
    if (quoted || expression[at] != L'[') continue;
    const size_t start = at + 1;
    at = expression.find(L']', start);
    if (at == String::npos) return std::nullopt;
    places.push_back({start, at - start});
  }
  return places;
}

}  // namespace

bool ExtractArguments(const String& expression, StringArray& arguments) {
  arguments.clear();
  const auto places = FindArguments(expression);
  if (!places) return false;
  for (const Place& place : *places) arguments.emplace_back(expression.View().substr(place.start, place.length));
  return true;
}

bool InsertArguments(String& expression, const StringArray& arguments) {
  const auto places = FindArguments(expression);
  if (!places || places->size() != arguments.size()) return false;
  for (size_t i = arguments.size(); i-- > 0;) expression.replace((*places)[i].start, (*places)[i].length, arguments[i]);
  return true;
}

}  // namespace quor::LabelExpressionHelper
