#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "qvcore/variant.h"

struct IPropertySet;
struct IRow;

namespace quor::host {

/// A compiled program in the host's small expression language.
///
/// An expression is made of `[field]`, "text" (with "" for a quote), numbers, variables, parentheses and, from the
/// tightest to the loosest, the operators `* /`, `+ -` and `&`, which joins texts, as `+` does between two texts. A
/// null field is an empty text to `&` and makes arithmetic null. A statement is `variable = expression` on a line of
/// its own. A function is `Function Name(...)`, statements that assign to its name, and `End Function`. An apostrophe
/// starts a comment. Case does not matter.
class Script {
 public:
  /// Each answers nothing for bad syntax. An empty expression gives the empty text.
  static std::optional<Script> FromExpression(std::wstring_view preamble, std::wstring_view expression);
  static std::optional<Script> FromFunction(std::wstring_view text, std::wstring_view function_name);
  /// The last assignment gives the result.
  static std::optional<Script> FromStatements(std::wstring_view text);

  /// `constants`, which may be null, supplies the variables that the program does not assign.
  HRESULT Run(IRow* row, IPropertySet* constants, Variant& result) const;

  /// The fields that the program reads, each once.
  StringArray FieldNames() const;

  /// One step of a stack machine.
  struct Step {
    enum class Kind { Constant, Field, Variable, Assign, Operator };

    Kind kind;
    String name;  ///< Of the field, the variable (in lower case) or the operator.
    Variant constant = {};
  };

 private:
  explicit Script(std::vector<Step> steps) : steps_(std::move(steps)) {}

  std::vector<Step> steps_;
};

}  // namespace quor::host
