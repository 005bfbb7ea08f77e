#include "tamrel/code_page.h"

#include "tests/support/test.h"

namespace quor::test {
namespace {

TEST(CodePage, StoresWholeCharactersAndReadsThemBack) {
  struct Case {
    CodePage::Kind kind;
    std::string_view stored;
    String read;
  };
  for (const Case& c : {Case{CodePage::Kind::Oem, "a\x94\x81z", L"a\u00F6\u00FCz"},
                        Case{CodePage::Kind::Ansi, "a\xF6\xFCz", L"a\u00F6\u00FCz"},
                        Case{CodePage::Kind::Unicode, "a\xC3\xB6", L"a\u00F6"}}) {
    CodePage code_page;
    code_page.SetCodePage(c.kind);
    char bytes[4];
    EXPECT_EQ(std::string_view(bytes, code_page.Native2Source(L"a\u00F6\u00FCzz", bytes)), c.stored);
    EXPECT_EQ(code_page.Source2Native(c.stored), c.read);
  }
}

}  // namespace
}  // namespace quor::test
