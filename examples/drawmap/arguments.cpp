/*
 * Turns the words of the command line into Arguments, and throws UsageError at the first one that
 * does not fit. ParseArguments reads from left to right: a word without a dash opens a layer, and
 * an option takes the next word as its value. Options of the map may stand anywhere, while those
 * of a layer go to the layer opened last, so their order matters.
 */
#include "examples/drawmap/arguments.h"

#include <algorithm>
#include <cmath>

namespace drawmap {
namespace {

using namespace quor;

constexpr const char* kUsage =
    "usage: drawmap [-o map.png] [--size WxH] [--extent xmin,ymin,xmax,ymax] LAYER [--color RRGGBB | --unique FIELD | "
    "--breaks FIELD:N] [--where SQL] [--select SQL] [--save FILE.lyr] [LAYER [options]]...";

constexpr LONG kLargestSide = 16384;
constexpr LONG kMostBreaks = 256;

void Require(bool condition, const std::string& complaint) {
  if (!condition) throw UsageError(complaint);
}

// The range is tested before the cast, so the narrowing loses nothing.
LONG Count(const String& text, LONG most, const std::string& form) {
  const auto count = ParseInteger(text);
  Require(count && *count >= 1 && *count <= most, form + ", from 1 to " + std::to_string(most));
  return static_cast<LONG>(*count);
}

void ParseSize(const String& text, Arguments& arguments) {
  const std::string form = "--size takes WxH";
  const StringArray sides = Split(text, L"x");
  Require(sides.size() == 2, form);
  arguments.width = Count(sides[0], kLargestSide, form);
  arguments.height = Count(sides[1], kLargestSide, form);
}

WKSEnvelope ParseExtent(const String& text) {
  std::vector<double> edges;
  // An edge that is no number becomes NAN, which fails every comparison, so the check below
  // refuses it too.
  for (const String& edge : Split(text, L",")) edges.push_back(ParseDouble(edge).value_or(NAN));
  Require(edges.size() == 4 && edges[0] < edges[2] && edges[1] < edges[3],
          "--extent takes xmin,ymin,xmax,ymax, each minimum below its maximum");
  return {edges[0], edges[1], edges[2], edges[3]};
}

COLORREF ParseColor(const String& text) {
  // Testing length and digits first keeps std::stoi from throwing an error of its own. "FF8000"
  // gives 255, 128 and 0.
  Require(text.size() == 6 && text.find_first_not_of(L"0123456789abcdefABCDEF") == text.npos, "--color takes RRGGBB");
  const auto channel = [&](size_t index) { return std::stoi(text.substr(2 * index, 2), nullptr, 16); };
  return RGB(channel(0), channel(1), channel(2));
}

void ParseLayerOption(const std::string& option, const String& value, LayerArguments& layer) {
  if (option == "--color") {
    layer.color = ParseColor(value);
  } else if (option == "--unique") {
    layer.unique_field = value;
  } else if (option == "--breaks") {
    // The last colon separates, so a field name may hold colons: "A:B:5" means five classes of
    // "A:B".
    const size_t colon = value.rfind(L':');
    Require(colon != value.npos && colon > 0, "--breaks takes FIELD:N");
    layer.breaks_field = value.substr(0, colon);
    layer.break_count = Count(value.substr(colon + 1), kMostBreaks, "--breaks takes FIELD:N");
  } else if (option == "--where") {
    layer.where = value;
  } else if (option == "--select") {
    layer.select = value;
  } else if (option == "--save") {
    layer.save_path = value;
  } else {
    throw UsageError("unknown option " + option);
  }
  // Tested after each option, so a second kind is refused at once, while repeating the same option
  // just replaces its value.
  Require(layer.color.has_value() + !layer.unique_field.empty() + !layer.breaks_field.empty() <= 1,
          "a layer takes only one of --color, --unique and --breaks");
}

}  // namespace

Arguments ParseArguments(std::span<const std::string> words) {
  Arguments arguments;
  for (auto next = words.begin(); next != words.end();) {
    const std::string word = *next++;
    if (!word.starts_with('-')) {
      arguments.layers.push_back({.path = String::FromUtf8(word)});
      continue;
    }
    Require(word != "-h" && word != "--help", kUsage);
    Require(next != words.end(), word + " needs a value");
    // The value is taken whatever it starts with, so that "--extent -10,-5,10,5" works.
    const std::string value = *next++;
    if (word == "-o") {
      arguments.output = value;
    } else if (word == "--size") {
      ParseSize(String::FromUtf8(value), arguments);
    } else if (word == "--extent") {
      arguments.extent = ParseExtent(String::FromUtf8(value));
    } else {
      // Without this test, back() would be called on an empty list.
      Require(!arguments.layers.empty(), word + " is no option of the map, and follows no layer");
      ParseLayerOption(word, String::FromUtf8(value), arguments.layers.back());
    }
  }
  Require(!arguments.layers.empty(), kUsage);
  return arguments;
}

}  // namespace drawmap
