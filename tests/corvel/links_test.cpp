#include "plotra/host/expression.h"
#include "plotra/hyperlink.h"
#include "plotra/layer_links.h"
#include "tests/support/display.h"
#include "tests/support/export_records.h"
#include "tests/support/layers.h"

namespace quor::test {
namespace {

ComPtr<IHyperlink> MakeLink(LONG feature, const wchar_t* url) {
  const auto link = Create<IHyperlink>(CLSID_FeatureHyperlink);
  link->put_FeatureID(feature);
  link->put_LinkType(quorHyperlinkType::URL);
  link->put_Link(BString{url});
  return link;
}

class CorvelLinks : public CityLayerTest {
 protected:
  ComPtr<IHyperlinkContainer> links_ = Layer<IHyperlinkContainer>();
};

TEST_F(CorvelLinks, KeepsHyperlinksInOrderAndRefusesBadIndexes) {
  for (const wchar_t* url : {L"a", L"b", L"c"}) ASSERT_OK(links_->AddHyperlink(MakeLink(1, url)));
  EXPECT_OK(links_->RemoveHyperlink(0));
  EXPECT_OK(links_->putref_Hyperlink(1, MakeLink(1, L"d")));
  ComPtr<IHyperlink> link;
  for (const LONG index : {-1, 2}) {
    EXPECT_HR(links_->get_Hyperlink(index, link.Put()), E_FAIL);
    EXPECT_HR(links_->putref_Hyperlink(index, MakeLink(1, L"e")), E_FAIL);
    EXPECT_HR(links_->RemoveHyperlink(index), E_FAIL);
  }
  EXPECT_HR(links_->AddHyperlink(nullptr), E_POINTER);
  EXPECT_HR(links_->putref_Hyperlink(0, nullptr), E_POINTER);
  EXPECT_HR(Create<IHyperlinkContainer>(CLSID_Corvel)->AddHyperlink(MakeLink(1, L"f")), E_FAIL);

  StringArray urls;
  for (LONG i = 0; i < Get(links_, &IHyperlinkContainer::get_HyperlinkCount); ++i) {
    urls.push_back(Get(Get(links_, &IHyperlinkContainer::get_Hyperlink, i), &IHyperlink::get_Link));
  }
  EXPECT_THAT(urls, ElementsAre(L"b", L"d"));
}

TEST_F(CorvelLinks, EvaluatesTheHotlinkExpressionWithoutTags) {
  const auto hotlink = Layer<IHotlinkExpression>();
  const auto birch = FeatureOf(cities_, 2);
  const auto first = As<IExpressionProperties>(Get(hotlink, &IHotlinkExpression::get_Expression));
  first->put_Expression(BString{LR"("<BOL>maps/" & [NAME] & "</BOL>")"});
  EXPECT_EQ(Get(hotlink, &IHotlinkExpression::Evaluate, birch), L"maps/Birch");

  const auto script = Create<IExpressionProperties>(CLSID_ExpressionProperties);
  script->put_IsSimple(VARIANT_FALSE);
  script->put_Expression(BString{L"Function OpenLink([POP])\nOpenLink = [POP] * 2\nEnd Function"});
  ASSERT_OK(hotlink->putref_Expression(script));
  EXPECT_HR(hotlink->putref_Expression(nullptr), E_INVALIDARG);
  EXPECT_EQ(Get(hotlink, &IHotlinkExpression::Evaluate, birch), L"16");

  script->put_Expression(BString{L"Function ("});
  BString text;
  EXPECT_HR(hotlink->Evaluate(birch, text.Put()), E_INVALIDARG);
}

/// A simple expression that tells whether it was given a row.
class RowProbe final : public Object<RowProbe, IExpressionProperties, IExpressionParser, ICompiledExpression> {
 public:
  HRESULT put_Expression(BSTR) override { return S_OK; }
  HRESULT get_Expression(BSTR* expression) override { return Answer(expression, L"[NAME]"); }
  HRESULT put_IsSimple(VARIANT_BOOL) override { return S_OK; }
  HRESULT get_IsSimple(VARIANT_BOOL* simple) override { return Answer(simple, true); }
  HRESULT get_Evaluator(IExpressionParser** evaluator) override { return Answer(evaluator, this); }
  HRESULT Compile(BSTR, BSTR, ICompiledExpression** compiled) override { return Answer(compiled, this); }
  HRESULT CompileNamed(BSTR, BSTR, ICompiledExpression**) override { return E_NOTIMPL; }
  HRESULT Evaluate(IRow* row, IUnknown*, BSTR* text) override { return Answer(text, row ? L"a row" : L"no row"); }
};

TEST_F(CorvelLinks, KeepsAnyHotlinkExpressionObjectAndLeavesTheFeatureToIt) {
  const auto hotlink = Layer<IHotlinkExpression>();
  ASSERT_OK(hotlink->putref_Expression(As<IExpressionProperties>(Make<RowProbe>())));
  EXPECT_EQ(Get(hotlink, &IHotlinkExpression::Evaluate, nullptr), L"no row");
  EXPECT_EQ(Get(hotlink, &IHotlinkExpression::Evaluate, FeatureOf(cities_, 2)), L"a row");

  // What is no expression is kept all the same, and gives no text.
  const auto feature = FeatureOf(cities_, 2);
  ASSERT_OK(hotlink->putref_Expression(feature));
  ComPtr<IUnknown> held;
  EXPECT_HR(hotlink->get_Expression(held.Put()), E_NOINTERFACE);
  BString text;
  EXPECT_HR(hotlink->Evaluate(feature, text.Put()), E_FAIL);
  EXPECT_FALSE(text);
}

TEST_F(CorvelLinks, AnExportDrawWritesTheUrlsOfEachFeature) {
  ASSERT_OK(Define(L"POP > 5"));
  links_->AddHyperlink(MakeLink(1, L"hidden"));
  links_->AddHyperlink(MakeLink(3, L"own"));
  Layer<IHotlinkContainer>()->put_HotlinkField(BString{L"SHEET"});
  Layer<IHotlinkContainer>()->put_HotlinkType(static_cast<LONG>(quorHyperlinkType::URL));

  const auto metafile = Make<host::MetafileDisplay>();
  const Exporting exporting{{.hyperlinks = true}};
  EXPECT_OK(layer_->Draw(quorDrawPhase::Geography, metafile, nullptr));
  EXPECT_THAT(metafile->TakeComments(),
              ElementsAre(Record({0x1017, 1, 6}, {u"Birch"}), Record({0x1012, 1, 6}, {u"North"}), Record({0x1018, 1}),
                          Record({0x1017, 1, 6}, {u"Cedar"}), Record({0x1012, 1, 7}, {u"O'Hare"}),
                          Record({0x1012, 1, 4}, {u"own"}), Record({0x1018, 1})));
}

}  // namespace
}  // namespace quor::test
