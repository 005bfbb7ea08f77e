// Turns the text of a Script into its steps.
#include <algorithm>
#include <cwctype>
#include <iterator>

#include "host/system/script.h"

namespace quor::host {
namespace {

using Step = Script::Step;
using Steps = std::vector<Step>;

/// The binary operators, from the loosest to the tightest.
constexpr std::wstring_view kOperatorLevels[] = {L"&", L"+-", L"*/"};
constexpr int kMaxNesting = 64;

bool IsDigit(wchar_t character) { return character >= L'0' && character <= L'9'; }
bool IsWordCharacter(wchar_t character) { return std::iswalnum(character) || character == L'_'; }

/// Each rule appends its steps and answers whether the text followed it.
class Parser {
 public:
  Parser(std::wstring_view text, Steps& steps) : rest_(text), steps_(steps) {}

  bool AtEnd() {
    while (Take(L'\n')) {
    }
    return rest_.empty();
  }

  /// Reads up to the end of the text or the word "End".
  bool Statements() {
    while (!AtEnd() && PeekWord() != L"end") {
      const String variable = TakeWord();
      if (variable.empty() || !Take(L'=') || !Expression()) return false;
      steps_.push_back({Step::Kind::Assign, variable});
      if (!Take(L'\n') && !rest_.empty()) return false;
    }
    return true;
  }

  /// The parameters only repeat the fields that the body names, so they are passed over.
  bool Function(String& name) {
    if (TakeWord() != L"function") return false;
    name = TakeWord();
    TakeUntil(L'\n');
    return Statements() && TakeWord() == L"end" && TakeWord() == L"function";
  }

  bool Expression(size_t level = 0) {
    if (level == std::size(kOperatorLevels)) return Operand();
    if (!Expression(level + 1)) return false;
    for (wchar_t sign = Peek(); kOperatorLevels[level].find(sign) != std::wstring_view::npos; sign = Peek()) {
      Take(sign);
      if (!Expression(level + 1)) return false;
      steps_.push_back({Step::Kind::Operator, std::wstring(1, sign)});
    }
    return true;
  }

 private:
  bool Operand() {
    if (nesting_ == kMaxNesting) return false;
    ++nesting_;
    const bool parsed = Take(L'(')                          ? Expression() && Take(L')')
                        : Take(L'-')                        ? Negation()
                        : Take(L'[')                        ? Field()
                        : Take(L'"')                        ? Text()
                        : IsDigit(Peek()) || Peek() == L'.' ? Number()
                                                            : Variable();
    --nesting_;
    return parsed;
  }

  bool Negation() {
    steps_.push_back({Step::Kind::Constant, {}, Variant{0.0}});
    if (!Operand()) return false;
    steps_.push_back({Step::Kind::Operator, L"-"});
    return true;
  }

  bool Field() {
    steps_.push_back({Step::Kind::Field, TakeUntil(L']')});
    return Take(L']');
  }

  bool Text() {
    String text;
    while (true) {
      text += TakeUntil(L'"');
      if (!Take(L'"')) return false;
      if (!rest_.starts_with(L'"')) break;
      text += TakeCount(1);
    }
    steps_.push_back({Step::Kind::Constant, {}, Variant{text.View()}});
    return true;
  }

  bool Number() {
    const auto number = ParseDouble(TakeCount(rest_.find_first_not_of(L"0123456789.")));
    if (number) steps_.push_back({Step::Kind::Constant, {}, Variant{*number}});
    return number.has_value();
  }

  bool Variable() {
    steps_.push_back({Step::Kind::Variable, TakeWord()});
    return !steps_.back().name.empty();
  }

  /// The next character after blanks and a comment; 0 at the end.
  wchar_t Peek() {
    TakeCount(rest_.find_first_not_of(L" \t\r"));
    if (rest_.starts_with(L'\'')) TakeUntil(L'\n');
    return rest_.empty() ? L'\0' : rest_.front();
  }

  bool Take(wchar_t character) { return Peek() == character && !TakeCount(1).empty(); }

  String PeekWord() {
    Peek();
    return ToLower({rest_.begin(), std::ranges::find_if_not(rest_, IsWordCharacter)});
  }

  String TakeWord() { return ToLower(TakeCount(PeekWord().size())); }

  std::wstring_view TakeUntil(wchar_t character) { return TakeCount(rest_.find(character)); }

  std::wstring_view TakeCount(size_t count) {
    const std::wstring_view taken = rest_.substr(0, count);
    rest_.remove_prefix(taken.size());
    return taken;
  }

  std::wstring_view rest_;
  Steps& steps_;
  int nesting_ = 0;
};

bool ParseStatements(std::wstring_view text, Steps& steps) {
  Parser parser{text, steps};
  return parser.Statements() && parser.AtEnd();
}

}  // namespace

std::optional<Script> Script::FromExpression(std::wstring_view preamble, std::wstring_view expression) {
  Steps steps;
  if (!ParseStatements(preamble, steps)) return std::nullopt;
  Parser parser{expression, steps};
  if (parser.AtEnd()) {
    steps.push_back({Step::Kind::Constant, {}, Variant{L""}});
  } else if (!parser.Expression() || !parser.AtEnd()) {
    return std::nullopt;
  }
  return Script{std::move(steps)};
}

std::optional<Script> Script::FromFunction(std::wstring_view text, std::wstring_view function_name) {
  Steps steps;
  Parser parser{text, steps};
  for (String name; !parser.AtEnd() && parser.Function(name); steps.clear()) {
    if (!EqualsNoCase(name, function_name)) continue;
    steps.push_back({Step::Kind::Variable, name});
    return Script{std::move(steps)};
  }
  return std::nullopt;
}

std::optional<Script> Script::FromStatements(std::wstring_view text) {
  Steps steps;
  if (!ParseStatements(text, steps) || steps.empty()) return std::nullopt;
  steps.pop_back();  // Without its assignment, the last value stays on the stack.
  return Script{std::move(steps)};
}

}  // namespace quor::host
