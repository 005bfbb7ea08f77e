#include "plotra/display_expression.h"

#include "plotra/host/expression.h"
#include "qvcore/clone.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

using Properties = IDisplayExpressionProperties;

TEST(DisplayExpressionProperties, MakesItsParserOnceAndNeverGivesItUp) {
  const auto properties = Create<Properties>(CLSID_DisplayExpressionProperties);
  EXPECT_EQ(Get(properties, &Properties::get_SimpleExpression), VARIANT_TRUE);
  const auto parser = Get(properties, &Properties::get_ExpressionParser);
  ASSERT_TRUE(parser);
  EXPECT_HR(properties->putref_ExpressionParser(nullptr), E_POINTER);
  EXPECT_TRUE(SameObject(Get(properties, &Properties::get_ExpressionParser), parser));
}

TEST(DisplayExpressionProperties, PersistsFromDocumentVersionFourOn) {
  const auto properties = Create<Properties>(CLSID_DisplayExpressionProperties);
  properties->put_Expression(BString{L"[A] & [B]"});
  properties->put_SimpleExpression(VARIANT_FALSE);
  const auto parser = Get(properties, &Properties::get_ExpressionParser);
  const auto stream_of = [&](SHORT version) {
    return BytesOf([&](StreamWriter& out) { out.Short(version).Text(L"[A] & [B]").Bool(false).Object(parser); });
  };

  const auto support = As<IDocumentVersionSupportGEN>(properties);
  EXPECT_FALSE(Get(support, &IDocumentVersionSupportGEN::IsSupportedAtVersion, quorTelvarVersion3));
  EXPECT_THAT(Save(properties, quorTelvarVersion3), IsEmpty());
  EXPECT_EQ(Save(properties, quorTelvarVersion4), stream_of(1));
  EXPECT_EQ(Save(CloneOf(properties)), stream_of(1));
  EXPECT_HR(Load(properties, stream_of(2)), E_FAIL);
  ExpectStreamFailuresReported(properties);
}

}  // namespace
}  // namespace quor::test
