/*
 * Checks the small expression language that turns a row into a label or a number. Each test
 * compiles a text and evaluates it against the single row stored by the fixture. Three forms are
 * covered: a plain expression, a named function within a script, and a list of assignments with
 * values from a context.
 */
#include "plotra/host/expression.h"

#include "host/data/data.h"
#include "host/system/makers.h"
#include "plotra/host/table.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

/// A table with one town, whose area is unknown.
class HostExpression : public testing::Test {
 protected:
  void SetUp() override {
    ComPtr<IWorkspace> database;
    ASSERT_OK(host::CreateDatabase({}, database.Put()));
    ASSERT_OK(
        host::CreateTable(database,
                          {.name = L"towns",
                           .fields = {{L"NAME"}, {L"POP", quorFieldType::Integer}, {L"AREA", quorFieldType::Double}},
                           .shape_type = quorGeometryType::Point},
                          table_.Put()));
    // AREA is left unset on purpose; the tests need a null number.
    town_ = As<IFeature>(Get(table_, &ITable::CreateRow));
    ASSERT_OK(town_->put_Value(Field(L"NAME"), Variant{L"Ely"}));
    ASSERT_OK(town_->put_Value(Field(L"POP"), Variant{20}));
    ASSERT_OK(town_->Store());
  }

  LONG Field(const wchar_t* name) const { return Get(table_, &IClass::FindField, BString{name}); }

  // Failures of compiling and of evaluating come back through the same result, so a test cannot
  // tell the two stages apart.
  HRESULT Evaluate(const String& expression, String& text) const {
    ComPtr<ICompiledExpression> compiled;
    RETURN_IF_FAILED(parser_->Compile(nullptr, BString{expression}, compiled.Put()));
    return compiled->Evaluate(town_, nullptr, text.Put());
  }

  ComPtr<ITable> table_;
  ComPtr<IFeature> town_;
  const ComPtr<IExpressionParser> parser_ = Create<IExpressionParser>(CLSID_ExpressionParser);
};

TEST_F(HostExpression, JoinsFieldsTextsAndArithmetic) {
  // Names ignore case, a doubled quote stands for one, and an apostrophe starts a comment only
  // outside quotes. In the long sum 20 / 8 * 2 is 5, so no integer division takes place; 1 + 5 + 1
  // gives 7, and & binds last and appends -4. Null passes through the multiplication and joins as
  // empty text.
  const std::pair<String, String> cases[] = {
      {L"", L""},
      {L"[name]", L"Ely"},
      {LR"([NAME] & " ""it's"" " & [POP] ' a comment)", LR"(Ely "it's" 20)"},
      {LR"([NAME] + "!")", L"Ely!"},
      {L"1 + [POP] / 8 * 2 - -1 & (2 - 3) * 4", L"7-4"},
      {LR"("<" & [AREA] * 2 & ">")", L"<>"},
  };
  for (const auto& [expression, expected] : cases) {
    String text;
    EXPECT_OK(Evaluate(expression, text)) << ToUtf8(expression);
    EXPECT_EQ(text, expected);
  }
}

TEST_F(HostExpression, ReportsBadSyntaxAndBadValues) {
  // Bad syntax gives E_INVALIDARG, while values that cannot be worked out fail with other codes.
  // The 100,000 brackets must be refused as well; a parser recursing without limit would exhaust
  // the stack.
  const std::pair<String, HRESULT> cases[] = {
      {L"[NAME", E_INVALIDARG},
      {L"\"open", E_INVALIDARG},
      {L"[NAME] &", E_INVALIDARG},
      {L"1 2", E_INVALIDARG},
      {std::wstring(100'000, L'('), E_INVALIDARG},
      {L"[MISSING]", E_FAIL},
      {L"[POP] / 0", E_FAIL},
      {L"[NAME] * 2", DISP_E_TYPEMISMATCH},
  };
  for (const auto& [expression, expected] : cases) {
    String text;
    EXPECT_HR(Evaluate(expression, text), expected) << ToUtf8(expression.substr(0, 20));
  }
}

TEST_F(HostExpression, RunsTheNamedFunctionOfAScript) {
  // The wanted function comes second and the line ends are mixed. As in Basic, the result is what
  // gets assigned to the function's own name: Ely joined with 20 / 2.
  const BString script{
      L"Function Other()\n  Other = 1\nEnd Function\r\n"
      L"Function FindLabel([NAME], [POP])\r\n  half = [POP] / 2\r\n  FindLabel = [NAME] & half\r\nEnd Function"};
  ComPtr<ICompiledExpression> compiled;
  ASSERT_OK(parser_->CompileNamed(script, BString{L"FindLabel"}, compiled.Put()));
  EXPECT_EQ(Get(compiled, &ICompiledExpression::Evaluate, town_, nullptr), L"Ely10");
  EXPECT_HR(parser_->CompileNamed(script, BString{L"OpenLink"}, compiled.Put()), E_INVALIDARG);
}

TEST_F(HostExpression, ComputesNumbersFromFieldsAndItsContext) {
  const auto expression = Create<IValueExpression>(CLSID_ValueExpression);
  const auto advanced = As<IValueExpression2>(expression);
  advanced->putref_Context(host::MakePropertySet({{L"Factor", Variant{3}}}));
  // The last assignment gives the value: 20 * 3 + 20 = 80. Factor comes from the context, so it is
  // not reported as a field, and POP is listed once although it is used twice.
  ASSERT_OK(advanced->put_AdvancedExpression(BString{L"a = [POP] * factor\nb = a + [pop]"}));
  EXPECT_EQ(Get(expression, &IValueExpression::Evaluate, town_), 80);
  EXPECT_THAT(host::TextsOf(Get(advanced, &IValueExpression2::GetFieldNames, table_)), ElementsAre(L"POP"));

  double value = 0;
  ASSERT_OK(expression->put_Expression(BString{L"[POP] / [AREA]"}));
  // A null can be joined to a text as nothing, but there is no number to return for it, so the
  // call fails.
  EXPECT_TRUE(FAILED(expression->Evaluate(town_, &value)));
}

}  // namespace
}  // namespace quor::test
