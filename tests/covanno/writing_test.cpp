/*
 * Tests how text elements are written through a coverage's annotation layer, and what then stands
 * in the records, in the redrawn picture and in the symbol file. The helpers build symbols and
 * elements, the wrappers around fonts, symbols and groups either hold on to values or list the
 * reads made of them, and the fixture opens a write on a fresh layer. A test hands an element to
 * the writer, then fetches the newest record and compares its fields, or lets the layer draw it
 * back. Records can be written only between BeginWrite and EndWrite, and EndWrite is also what
 * produces the symbol file.
 */
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "tests/covanno/fixture.h"
#include "tests/support/aggregator.h"

namespace quor::test {
namespace {

using host::MakeTextElement;

// A symbol file without symbols is exactly this line, so the text must match to the byte, with the
// carriage return before the line feed.
constexpr std::string_view kHeader =
    "SymbolId, Name, Bold, Italic, Underline, Strikethrough, Charset, RedColor, GreenColor, BlueColor, "
    "VerticalAlignment, HorizontalAlignment, Angle, RightToLeft\r\n";

// Changes the symbol that it is given and returns the same one, so that calls can be nested. The
// default argument is evaluated at each call, which gives each caller a new black symbol and not a
// shared one.
ComPtr<ITextSymbol> Aligned(Vertical vertical, Horizontal horizontal, ComPtr<ITextSymbol> symbol = TextSymbol(kBlack)) {
  symbol->put_VerticalAlignment(vertical);
  symbol->put_HorizontalAlignment(horizontal);
  return symbol;
}

// The font is put back at the end because a host symbol makes a new font whenever it is asked, so
// changes to the one fetched here would otherwise be lost. With an OwnFontSymbol the fetched font
// is the one that it keeps, and putting it back stores the same object again.
ComPtr<ITextSymbol> Bold(const String& face, ComPtr<ITextSymbol> symbol, SHORT charset = ANSI_CHARSET) {
  const auto font = As<IFont>(Get(symbol, &ITextSymbol::get_Font));
  font->put_Name(BString{face});
  font->put_Bold(TRUE);
  font->put_Charset(charset);
  symbol->put_Font(As<IFontDisp>(font));
  return symbol;
}

ComPtr<ITextSymbol> Turned(double degrees, ComPtr<ITextSymbol> symbol = TextSymbol(kBlack)) {
  symbol->put_Angle(degrees);
  return symbol;
}

// Hangs a leader on the symbol by way of its background: the callout carries the leader's geometry
// and its line. The line may be null, as the tests of long and of broken leaders use it.
ComPtr<ITextSymbol> Led(IGeometry* leader, ILineSymbol* line, ComPtr<ITextSymbol> symbol = TextSymbol(kBlack)) {
  const auto callout = Create<ILeaderCallout>(CLSID_LeaderCallout);
  callout->putref_LeaderGeometry(leader);
  callout->putref_LineSymbol(line);
  PassOn(symbol, &ITextSymbolFormat::putref_Background, As<ITextBackground>(callout));
  return symbol;
}

// The members stand one unit apart, so a count of 3 puts them at x 10, 11 and 12, all at y 10 and
// with the same text. They are added in this order, which is the order of the pieces in the
// record.
ComPtr<IElement> GroupOf(int count, const String& text) {
  const auto group = Create<IGroupElement>(CLSID_GroupElement);
  for (int i = 0; i < count; ++i) group->AddElement(MakeTextElement(MakePoint(10 + i, 10), text));
  return As<IElement>(group);
}

/// The share of the ink of each picture that has ink of the other within two pixels; the lower of the two.
double Likeness(const host::ImageDisplay* a, const host::ImageDisplay* b, const host::View& view) {
  // The measure is one-sided: stray ink in the other picture does not lower it, which is why it is
  // taken both ways. A picture without ink gives 0 / 0, which is not a number. The result is then
  // either that or 0, and neither passes a test for being greater than 0.99.
  const auto share = [&](const host::ImageDisplay* own, const host::ImageDisplay* other) {
    double inked = 0;
    double matched = 0;
    // The border of two pixels is left out so that the search around a pixel stays inside the
    // picture.
    for (LONG row = 2; row < view.height - 2; ++row) {
      for (LONG column = 2; column < view.width - 2; ++column) {
        if (own->Pixel(column, row) == kWhite) continue;
        bool found = false;
        // Runs through a square of five by five pixels: i = 0 looks at (-2, -2), i = 12 at the
        // pixel itself and i = 24 at (2, 2).
        for (int i = 0; i < 25; ++i) found |= other->Pixel(column + i % 5 - 2, row + i / 5 - 2) != kWhite;
        ++inked;
        matched += found;
      }
    }
    return matched / inked;
  };
  return std::min(share(a, b), share(b, a));
}

/// A font that keeps the name and character set that it is given, and passes every other call on to a font of the
/// system, which takes those of the face that it finds once it is asked.
class GivenFace final : public Object<GivenFace, IFont, IFontDisp> {
 public:
  // Starts with the name and character set that the wrapped font answers at this moment. Later
  // ones come in through put_Name and put_Charset.
  explicit GivenFace(ComPtr<IFont> font)
      : font_(std::move(font)), name_(Get(font_, &IFont::get_Name)), charset_(Get(font_, &IFont::get_Charset)) {}

  HRESULT get_Name(BSTR* name) override { return Answer(name, name_); }
  // The wrapped font is told first, and the name is kept only if it accepts it, so a refused name
  // leaves the old one in place. put_Charset follows the same order.
  HRESULT put_Name(BSTR name) override {
    RETURN_IF_FAILED(font_->put_Name(name));
    return Store(name_, String{name});
  }
  HRESULT get_Charset(SHORT* charset) override { return Answer(charset, charset_); }
  HRESULT put_Charset(SHORT charset) override {
    RETURN_IF_FAILED(font_->put_Charset(charset));
    return Store(charset_, charset);
  }
  // The constructor fills the copy from what the cloned system font answers, which may be the face
  // it found and not the name it was given. Both kept values are therefore written over it before
  // the copy is handed out.
  HRESULT Clone(IFont** clone) override {
    const auto copy = Make<GivenFace>(Get(font_, &IFont::Clone));
    copy->name_ = name_;
    copy->charset_ = charset_;
    return AnswerAs(clone, copy);
  }

  HRESULT get_Size(CY* size) override { return font_->get_Size(size); }
  HRESULT put_Size(CY size) override { return font_->put_Size(size); }
  HRESULT get_Bold(BOOL* bold) override { return font_->get_Bold(bold); }
  HRESULT put_Bold(BOOL bold) override { return font_->put_Bold(bold); }
  HRESULT get_Italic(BOOL* italic) override { return font_->get_Italic(italic); }
  HRESULT put_Italic(BOOL italic) override { return font_->put_Italic(italic); }
  HRESULT get_Underline(BOOL* underline) override { return font_->get_Underline(underline); }
  HRESULT put_Underline(BOOL underline) override { return font_->put_Underline(underline); }
  HRESULT get_Strikethrough(BOOL* strikethrough) override { return font_->get_Strikethrough(strikethrough); }
  HRESULT put_Strikethrough(BOOL strikethrough) override { return font_->put_Strikethrough(strikethrough); }
  HRESULT get_Weight(SHORT* weight) override { return font_->get_Weight(weight); }
  HRESULT put_Weight(SHORT weight) override { return font_->put_Weight(weight); }
  HRESULT get_hFont(HFONT* font) override { return font_->get_hFont(font); }
  // The wrapped font does the comparing, so the name and character set kept here have no part in
  // the answer.
  HRESULT IsEqual(IFont* other) override { return font_->IsEqual(other); }
  HRESULT SetRatio(LONG logical, LONG himetric) override { return font_->SetRatio(logical, himetric); }
#ifdef _WIN32
  // The system's font has these as well.
  HRESULT QueryTextMetrics(TEXTMETRICOLE* metrics) override { return font_->QueryTextMetrics(metrics); }
  HRESULT AddRefHfont(HFONT font) override { return font_->AddRefHfont(font); }
  HRESULT ReleaseHfont(HFONT font) override { return font_->ReleaseHfont(font); }
  HRESULT SetHdc(HDC dc) override { return font_->SetHdc(dc); }
#endif

  // The calls by dispatch id go straight to the wrapped font. The kept name and character set are
  // thus answered through IFont and not through Invoke.
  HRESULT GetTypeInfoCount(UINT* count) override { return Dispatch()->GetTypeInfoCount(count); }
  HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return Dispatch()->GetTypeInfo(index, locale, info);
  }
  HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
    return Dispatch()->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                 EXCEPINFO* exception, UINT* wrong_argument) override {
    return Dispatch()->Invoke(id, iid, locale, flags, parameters, result, exception, wrong_argument);
  }

 private:
  ComPtr<IFontDisp> Dispatch() const { return As<IFontDisp>(font_); }

  ComPtr<IFont> font_;
  String name_;
  SHORT charset_;
};

/// A text symbol of the host that hands out the very font that it was last given, as its copies do. The host's own
/// keeps only what a font describes, and makes a font of the system from it whenever it is asked.
class OwnFontSymbol final : public Aggregator<ITextSymbol, IClone> {
 public:
  // The inner symbol first takes over the state of the model and is then given the font. The other
  // way round, Assign would put the model's font in its place. The model itself is only read.
  OwnFontSymbol(ITextSymbol* model, ComPtr<IFontDisp> font) : Aggregator(CLSID_TextSymbol), font_(std::move(font)) {
    EXPECT_OK(As<IClone>(Aggregated())->Assign(As<IClone>(model)));
    EXPECT_OK(Symbol()->put_Font(font_));
  }

  HRESULT get_Font(IFontDisp** font) override { return Answer(font, font_.Get()); }
  // The inner symbol gets the font too, since sizes and text measurements are answered by it. The
  // font handed out changes only once the inner symbol has accepted the new one.
  HRESULT put_Font(IFontDisp* font) override {
    RETURN_IF_FAILED(Symbol()->put_Font(font));
    return Store(font_, font);
  }
  // The copy gets the same font object, not a clone of it, so a change made to the font through
  // one symbol shows in the other.
  HRESULT Clone(IClone** copy) override {
    return AnswerAs(copy, Make<OwnFontSymbol>(static_cast<ITextSymbol*>(this), font_));
  }

  HRESULT get_Size(double* size) override { return Symbol()->get_Size(size); }
  HRESULT put_Size(double size) override { return Symbol()->put_Size(size); }
  HRESULT get_Color(IColor** color) override { return Symbol()->get_Color(color); }
  HRESULT put_Color(IColor* color) override { return Symbol()->put_Color(color); }
  HRESULT get_Angle(double* degrees) override { return Symbol()->get_Angle(degrees); }
  HRESULT put_Angle(double degrees) override { return Symbol()->put_Angle(degrees); }
  HRESULT get_VerticalAlignment(Vertical* alignment) override { return Symbol()->get_VerticalAlignment(alignment); }
  HRESULT put_VerticalAlignment(Vertical alignment) override { return Symbol()->put_VerticalAlignment(alignment); }
  HRESULT get_HorizontalAlignment(Horizontal* alignment) override {
    return Symbol()->get_HorizontalAlignment(alignment);
  }
  HRESULT put_HorizontalAlignment(Horizontal alignment) override {
    return Symbol()->put_HorizontalAlignment(alignment);
  }
  HRESULT get_RightToLeft(VARIANT_BOOL* right_to_left) override { return Symbol()->get_RightToLeft(right_to_left); }
  HRESULT put_RightToLeft(VARIANT_BOOL right_to_left) override { return Symbol()->put_RightToLeft(right_to_left); }
  HRESULT get_Text(BSTR* text) override { return Symbol()->get_Text(text); }
  HRESULT put_Text(BSTR text) override { return Symbol()->put_Text(text); }
  HRESULT GetTextSize(OLE_HANDLE dc, IDisplayTransformation* transformation, BSTR text, double* width,
                      double* height) override {
    return Symbol()->GetTextSize(dc, transformation, text, width, height);
  }

  HRESULT Assign(IClone* source) override { return Copier()->Assign(source); }
  HRESULT IsEqual(IClone* other, VARIANT_BOOL* equal) override { return Copier()->IsEqual(other, equal); }
  HRESULT IsIdentical(IClone* other, VARIANT_BOOL* identical) override {
    return Copier()->IsIdentical(other, identical);
  }

 private:
  // The inner object is asked for its interface at each call, and the forwarding methods go
  // through here or through Copier. Calling the same method on this object instead would recurse.
  ComPtr<ITextSymbol> Symbol() const { return As<ITextSymbol>(Aggregated()); }
  ComPtr<IClone> Copier() const { return As<IClone>(Aggregated()); }

  ComPtr<IFontDisp> font_;
};

/// The symbol with a font of the test in place of the system's.
ComPtr<ITextSymbol> WithGivenFace(ComPtr<ITextSymbol> symbol) {
  // Wrap a symbol before giving it a face with Bold. The name and character set then reach the
  // GivenFace and are kept as given, whereas a font wrapped afterwards could start with only what
  // the system answers.
  const auto face = Make<GivenFace>(As<IFont>(Get(symbol, &ITextSymbol::get_Font)));
  return As<ITextSymbol>(Make<OwnFontSymbol>(symbol, As<IFontDisp>(face)));
}

/// Stands before a text symbol of the host and lists what is read from it as a text symbol and through its offsets.
class SymbolSpy final : public StandIn<ITextSymbol, ITextSymbolOffsets> {
 public:
  explicit SymbolSpy(ComPtr<ITextSymbol> symbol) : StandIn(std::move(symbol)) {}

  // The inner call is an argument of Note and so has returned before its name is listed. Getters
  // and GetTextSize are listed, while setters and get_Text pass through unlisted, so the list
  // shows what a writer reads to match, measure and place a text.
  HRESULT get_Font(IFontDisp** font) override { return Note(L"Font", symbol_->get_Font(font)); }
  HRESULT put_Font(IFontDisp* font) override { return symbol_->put_Font(font); }
  HRESULT get_Size(double* size) override { return Note(L"Size", symbol_->get_Size(size)); }
  HRESULT put_Size(double size) override { return symbol_->put_Size(size); }
  HRESULT get_Color(IColor** color) override { return Note(L"Color", symbol_->get_Color(color)); }
  HRESULT put_Color(IColor* color) override { return symbol_->put_Color(color); }
  HRESULT get_Angle(double* degrees) override { return Note(L"Angle", symbol_->get_Angle(degrees)); }
  HRESULT put_Angle(double degrees) override { return symbol_->put_Angle(degrees); }
  HRESULT get_VerticalAlignment(Vertical* alignment) override {
    return Note(L"Vertical", symbol_->get_VerticalAlignment(alignment));
  }
  HRESULT put_VerticalAlignment(Vertical alignment) override { return symbol_->put_VerticalAlignment(alignment); }
  HRESULT get_HorizontalAlignment(Horizontal* alignment) override {
    return Note(L"Horizontal", symbol_->get_HorizontalAlignment(alignment));
  }
  HRESULT put_HorizontalAlignment(Horizontal alignment) override { return symbol_->put_HorizontalAlignment(alignment); }
  HRESULT get_RightToLeft(VARIANT_BOOL* right_to_left) override {
    return Note(L"RightToLeft", symbol_->get_RightToLeft(right_to_left));
  }
  HRESULT put_RightToLeft(VARIANT_BOOL right_to_left) override { return symbol_->put_RightToLeft(right_to_left); }
  HRESULT get_Text(BSTR* text) override { return symbol_->get_Text(text); }
  HRESULT put_Text(BSTR text) override { return symbol_->put_Text(text); }
  HRESULT GetTextSize(OLE_HANDLE dc, IDisplayTransformation* transformation, BSTR text, double* width,
                      double* height) override {
    return Note(L"GetTextSize", symbol_->GetTextSize(dc, transformation, text, width, height));
  }

  HRESULT get_XOffset(double* offset) override { return Note(L"XOffset", offsets_->get_XOffset(offset)); }
  HRESULT put_XOffset(double offset) override { return offsets_->put_XOffset(offset); }
  HRESULT get_YOffset(double* offset) override { return Note(L"YOffset", offsets_->get_YOffset(offset)); }
  HRESULT put_YOffset(double offset) override { return offsets_->put_YOffset(offset); }

 private:
  // Plain pointers that add no reference of their own. The base class is constructed before these
  // members, so the symbol is already in its hands when Held is called.
  ITextSymbol* symbol_ = Held<ITextSymbol>();
  ITextSymbolOffsets* offsets_ = Held<ITextSymbolOffsets>();
};

/// Stands before a group element and lists what is asked of it as a group.
class GroupSpy final : public StandIn<IGroupElement> {
 public:
  explicit GroupSpy(ComPtr<IElement> group) : StandIn(std::move(group)) {}

  // Listed before the call is passed on, together with the index in get_Element, so that the list
  // shows both the order of the calls and which member was asked for.
  HRESULT get_ElementCount(LONG* count) override {
    calls.push_back(L"ElementCount");
    return group_->get_ElementCount(count);
  }
  HRESULT get_Element(LONG index, IElement** element) override {
    calls.push_back(String::Format(L"Element %d", index));
    return group_->get_Element(index, element);
  }
  HRESULT AddElement(IElement* element) override { return group_->AddElement(element); }
  HRESULT DeleteElement(IElement* element) override { return group_->DeleteElement(element); }

 private:
  IGroupElement* group_ = Held<IGroupElement>();
};

/// A text element that hands out the very symbol that it was given, where the host's own hands out a copy.
struct PlainTextElement final : Object<PlainTextElement, IElement, ITextElement> {
  HRESULT get_Geometry(IGeometry** out) override { return Answer(out, geometry); }
  HRESULT putref_Geometry(IGeometry* value) override { return Store(geometry, value); }
  // What concerns drawing and bounds is refused, so an element of this kind can be written only
  // from its geometry, symbol, text and scaling flag.
  HRESULT QueryBounds(IDisplay*, IEnvelope*) override { return E_NOTIMPL; }
  HRESULT QueryOutline(IDisplay*, IPolygon*) override { return E_NOTIMPL; }
  HRESULT HitTest(double, double, double, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT Draw(IDisplay*, ITrackCancel*) override { return E_NOTIMPL; }
  HRESULT Activate(IDisplay*) override { return E_NOTIMPL; }
  HRESULT Deactivate() override { return E_NOTIMPL; }

  // Hands out the stored pointer itself. A spy put in as the symbol is therefore what the writer
  // reads from, where a copy would leave the spy's list empty.
  HRESULT get_Symbol(ITextSymbol** out) override { return Answer(out, symbol); }
  HRESULT putref_Symbol(ITextSymbol* value) override { return Store(symbol, value); }
  HRESULT get_Text(BSTR* out) override { return Answer(out, text); }
  HRESULT put_Text(BSTR value) override { return Store(text, BString{value}); }
  HRESULT get_ScaleText(VARIANT_BOOL* out) override { return Answer(out, VARIANT_FALSE); }
  HRESULT put_ScaleText(VARIANT_BOOL) override { return E_NOTIMPL; }

  ComPtr<IGeometry> geometry;
  ComPtr<ITextSymbol> symbol;
  BString text;
};

// Gives each test its own folder, coverage, source row and annotation layer, with a write already
// open. Tests that need another display or more records call BeginWrite again, and those that need
// another spatial reference call Bind again.
class AnnotationWriting : public testing::Test {
 protected:
  AnnotationWriting() { Bind(L"annotation.streets"); }

  // Replaces the class, the layer and the writer together, as the writer is an interface of that
  // layer and the layer stands over that class. The write is begun here, without which
  // WriteElement fails.
  void Bind(const String& name, ISpatialReference* reference = nullptr) {
    streets_ = MakeAnnotationClass(coverage_, {.name = name,
                                               .fields = {{L"streets-id", quorFieldType::Integer}, {L"KIND"}},
                                               .spatial_reference = reference,
                                               .feature_dataset = L"roads"});
    layer_ = AnnotationLayerOver(streets_);
    writer_ = As<ICoverageAnnotationLayerWrite>(layer_);
    EXPECT_OK(writer_->BeginWrite(Make<RecordingDisplay>(kHalfScale)));
  }

  // Returns the record with the last id, which is the one just added. The write is expected to
  // succeed, so tests of refused elements call WriteElement themselves.
  AnnotationRecord Written(IUnknown* element) {
    EXPECT_OK(writer_->WriteElement(source_, element));
    return RecordOf(streets_, IdsOf(streets_).back());
  }
  // The anchor at (50, 60) is part of what the tests expect: the record of a plain text has its
  // point there, and that of an upright one ends straight above it.
  AnnotationRecord Written(const String& text, ITextSymbol* symbol) {
    return Written(MakeTextElement(MakePoint(50, 60), text, symbol));
  }

  // Read as binary so that the carriage returns are still there to compare. A file that cannot be
  // opened gives an empty string, which differs from even an empty symbol list, since that has its
  // header.
  std::string SymbolFile(const char* name = "roads_streets.sym") const {
    std::ifstream file{folder_.Path() / name, std::ios::binary};
    return {std::istreambuf_iterator<char>{file}, {}};
  }

  // The order of these members matters: the workspace needs the folder, and the dataset needs the
  // workspace. They are released in reverse, so the layer and the workspace let go before the
  // folder does.
  TempFolder folder_;
  ComPtr<IWorkspace> coverage_ = MakeWorkspace(folder_ / L"");
  ComPtr<IDataset> roads_ = MakeFeatureDataset(coverage_, L"roads");
  ComPtr<ITable> sources_ = MakeTable(L"sources", {{L"NOTE"}, {L"NOTHING"}});
  // The row has the id 42, which the records must carry as their feature. One value is given for
  // two fields, so NOTE holds "lane" and NOTHING stays null.
  ComPtr<IRow> source_ = Get(sources_, &ITable::GetRow, AddRow(sources_, {L"lane"}, 42));
  ComPtr<IFeatureClass> streets_;
  ComPtr<ICorvel> layer_;
  ComPtr<ICoverageAnnotationLayerWrite> writer_;
};

TEST_F(AnnotationWriting, TextsComeBackAsTheyWereWrittenWhateverTheDatasReference) {
  const auto metres = MakeSpatialReference(kPlateCarreeCode);
  // 960 by 520 units on 480 by 260 pixels make two map units to a pixel, and at 72 pixels to the
  // inch a pixel is also one point.
  const host::View view{480, 260, {0, 0, 960, 520}, 72, metres};
  for (const auto& reference : {metres, MakeSpatialReference(kWgs1984Code)}) {
    // Compares the pointers: the first round uses the very object that the layer is shown in, the
    // second stores degrees, so that positions must be converted on the way in and back on the way
    // out.
    const bool projected = reference != metres;
    Bind(projected ? L"annotation.degrees" : L"annotation.metres", reference);
    layer_->putref_SpatialReference(metres);
    const auto arrow = Get(Tables(layer_), &ICoverageAnnotationLayer2::get_DecoratedLineSymbol);
    std::vector<WKSPoint> arc;
    // Nine points on an arch: it starts at (480, 320), as 200 * 200 / 400 takes 100 from 420,
    // peaks at (680, 420) and ends at (880, 320).
    for (double x = 0; x <= 400; x += 50) arc.push_back({480 + x, 420 - (x - 200) * (x - 200) / 400});
    const std::vector elements{
        MakeTextElement(MakePoint(60, 250), L"Turned", Turned(30, TextSymbol(kBlack, 16))),
        MakeTextElement(MakePoint(40, 450), L"Stra\u00DFe", TextSymbol(kBlack, 24)),
        MakeTextElement(MakePolyline(arc), L"The winding river", Bold(L"DejaVu Serif", TextSymbol(kBlue, 18))),
        MakeTextElement(MakePoint(380, 250), L"Two lines\r\nof text",
                        Aligned(Vertical::Top, Horizontal::Center, TextSymbol(kRed, 14))),
        MakeTextElement(MakePoint(620, 160), L"Old mill",
                        Led(MakePolyline({{610, 165}, {560, 165}, {500, 60}}), arrow)),
        MakeTextElement(MakePolyline({{60, 60}, {360, 140}}), L"Sloping",
                        Aligned(Vertical::Bottom, Horizontal::Right, TextSymbol(kBlack, 20))),
        MakeTextElement(MakePoint(900, 100), L"Hanging", Aligned(Vertical::Top, Horizontal::Right))};

    // The elements are drawn on the same display that the write was begun with, so the writer and
    // the reference picture share one scale and resolution.
    const auto original = Make<host::ImageDisplay>(view);
    ASSERT_OK(writer_->BeginWrite(original));
    for (const auto& element : elements) {
      ASSERT_OK(writer_->WriteElement(source_, element));
      element->Draw(original, nullptr);
    }
    ASSERT_OK(writer_->EndWrite());

    const auto drawn = Make<host::ImageDisplay>(view);
    // First comparison: the layer draws its own records. The second, further down, takes the
    // elements out of the layer and lets them draw themselves.
    ASSERT_OK(layer_->Draw(quorDrawPhase::Geography, drawn, nullptr));
    EXPECT_GT(Likeness(original, drawn, view), 0.99);

    const auto again = ElementsOf(layer_, view);
    ASSERT_EQ(again.size(), elements.size());
    const auto regained = Make<host::ImageDisplay>(view);
    // Elements are compared by index, so the layer must return them in the order in which they
    // were written.
    for (size_t i = 0; i < again.size(); ++i) {
      const auto font = [](IElement* element) { return As<IFont>(Get(SymbolOf(element), &ITextSymbol::get_Font)); };
      EXPECT_EQ(TextOf(again[i]), TextOf(elements[i]));
      EXPECT_NEAR(Style{SymbolOf(again[i])}.size, Style{SymbolOf(elements[i])}.size, 1e-6);
      EXPECT_OK(font(again[i])->IsEqual(font(elements[i])));
      EXPECT_EQ(host::ColorOf(SymbolOf(again[i])), host::ColorOf(SymbolOf(elements[i])));
      const WKSPoint start = PointsOf(Get(elements[i], &IElement::get_Geometry)).front();
      EXPECT_THAT(PointsOf(Get(again[i], &IElement::get_Geometry)).front(), IsNear(start.x, start.y, 1e-3));
      again[i]->Draw(regained, nullptr);
    }
    EXPECT_GT(Likeness(original, regained, view), 0.99);
  }
}

TEST_F(AnnotationWriting, FillsTheRecordOfATextAtAPoint) {
  // The tags are not part of the text in the record, which is just "Ash". The comparison covers
  // the whole record byte by byte, so unused slots must match as well.
  const AnnotationRecord plain = Written(L"<b>Ash</b>", TextSymbol(kBlack));
  AnnotationRecord expected = MakeRecord("Ash", {{50, 60}});
  expected.feature_id = 42;
  expected.text_height = 20;
  EXPECT_EQ(std::memcmp(&plain, &expected, sizeof plain), 0);

  const auto offset = [](ComPtr<ITextSymbol> symbol) {
    PassOn(symbol, &ITextSymbolOffsets::put_XOffset, 3.0);
    PassOn(symbol, &ITextSymbolOffsets::put_YOffset, 4.0);
    return symbol;
  };
  // The display counts two map units to a point and the record holds offsets with the opposite
  // sign: 3 becomes -6. For a text hung from its top, the gap above the letters is taken off the
  // vertical offset of 4 before it is doubled and turned.
  const AnnotationRecord hanging = Written(L"Ash", offset(Aligned(Vertical::Top, Horizontal::Right)));
  EXPECT_EQ(hanging.piece_justification[0], 9);
  EXPECT_EQ(hanging.x_offset, -6);
  EXPECT_DOUBLE_EQ(hanging.y_offset, -2 * (4 - Style{TextSymbol(kBlack)}.TopGap()));
  // Text that is centred vertically has no vertical offset in its record, even though the symbol's
  // own is 4.
  const AnnotationRecord full = Written(L"Ash", offset(Aligned(Vertical::Center, Horizontal::Full)));
  EXPECT_EQ(full.piece_justification[0], 4);
  EXPECT_EQ(full.spacing, 2);
  EXPECT_EQ(full.y_offset, 0);

  // The line break of two characters becomes a single backslash in the record.
  const AnnotationRecord stacked = Written(L"AB\r\nCD", Aligned(Vertical::Baseline, Horizontal::Right));
  EXPECT_EQ(stacked.Text(), "AB\\CD");
  EXPECT_EQ(stacked.line_justification, 2);
  // At 90 degrees the text runs upwards, so its last point keeps x = 50 and rises by the width of
  // the text, at two units to the point.
  const AnnotationRecord upright = Written(L"Ash", Turned(90));
  EXPECT_THAT(upright.WholePlacement().points.back(), IsAt(50, 60 + 2 * Style{TextSymbol(kBlack)}.WidthOf(L"Ash")));
  // The two points of the leader are counted as -2: the sign is part of what the record stores.
  const AnnotationRecord led =
      Written(L"Ash", Led(MakePolyline({{1, 2}, {3, 4}}), As<ILineSymbol>(host::MakeLine(kRed))));
  EXPECT_EQ(led.leader_point_count, -2);
}

TEST_F(AnnotationWriting, WritesTheElementOfARecordWithPiecesAsThatRecord) {
  for (const int count : {1, 3}) {
    const AnnotationRecord first = Written(GroupOf(count, L"w"));
    // The element made from the record goes back in and must give the same bytes. The number of
    // the symbol is taken from the first record beforehand, so it does not count in the
    // comparison.
    AnnotationRecord again = Written(ElementsOf(layer_).back());
    EXPECT_EQ(again.piece_count, count);
    again.symbol_id = first.symbol_id;
    EXPECT_EQ(std::memcmp(&first, &again, sizeof first), 0) << count;
  }
}

TEST_F(AnnotationWriting, CutsWhatDoesNotFitARecord) {
  // A piece at a point takes two points, and there is room for the points of 20 pieces: 20 * 2 =
  // 40. Starts count from 1, so the twentieth is 1 + 19 * 2 = 39. The count of pieces still says
  // 25, but 20 are drawn.
  const AnnotationRecord many = Written(GroupOf(25, L"w"));
  EXPECT_EQ(many.piece_count, 25);
  EXPECT_EQ(many.point_count, 40);
  EXPECT_EQ(many.piece_start[19], 39);
  EXPECT_EQ(DrawnTexts(layer_), StringArray(20, L"w"));

  // The text holds 320 bytes: two pieces of 150 leave 20 for the third, and the other two are
  // dropped.
  const AnnotationRecord wordy = Written(GroupOf(5, std::wstring(150, L'w')));
  EXPECT_EQ(wordy.piece_count, 3);
  EXPECT_EQ(wordy.text_length, 320);
  // A member without geometry takes neither a piece nor any text. Had its 400 characters been
  // stored, they would have left no room for the two that follow.
  const auto nowhere = MakeTextElement(nullptr, std::wstring(400, L'w'));
  const auto somewhere = MakeTextElement(MakePoint(1, 1), L"w");
  EXPECT_EQ(Written(host::MakeGroupElement({nowhere, somewhere, somewhere})).piece_count, 2);
  // The euro sign takes three bytes in UTF-8, so 106 of them make 318, and the two bytes left over
  // stay unused rather than hold part of a character.
  EXPECT_EQ(Written(std::wstring(200, L'\u20AC'), TextSymbol(kBlack)).text_length, 318) << "whole characters only";

  std::vector<WKSPoint> wave;
  // 1200 points are far more than the record takes, so the line has to be thinned. The leader must
  // still end where the wave ends.
  for (double x = 0; x < 1200; ++x) wave.push_back({x, 100 + 50 * std::sin(x / 20)});
  const AnnotationRecord long_line =
      Written(MakeTextElement(MakePolyline(wave), L"Ash", Led(MakePolyline(wave), nullptr)));
  EXPECT_THAT(long_line.point_count, testing::AllOf(testing::Gt(100), testing::Le(501)));
  EXPECT_THAT(long_line.Leader().back(), IsAt(wave.back().x, wave.back().y));
}

TEST_F(AnnotationWriting, GivesATextOnALineWithoutPointsTheSlotOfItsAnchor) {
  const auto nowhere = [](const wchar_t* text) { return MakeTextElement(Create<IPolyline>(CLSID_Polyline), text); };
  const AnnotationRecord alone = Written(nowhere(L"Ash"));
  EXPECT_EQ(alone.piece_start[0], 1);
  EXPECT_EQ(alone.point_count, 1);

  // The first text fills slots 1 and 2, the one without points gets slot 3 alone, and the third
  // starts at 4 and ends at 5. Without a slot of its own, the middle piece would share its start
  // with a neighbour.
  const AnnotationRecord group = Written(host::MakeGroupElement(
      {MakeTextElement(MakePoint(1, 1), L"one"), nowhere(L"two"), MakeTextElement(MakePoint(3, 3), L"three")}));
  EXPECT_THAT(std::vector<SHORT>(group.piece_start, group.piece_start + 3), ElementsAre(1, 3, 4));
  EXPECT_EQ(group.point_count, 5);
  EXPECT_THAT(DrawnTexts(layer_), ElementsAre(L"one", L"three")) << "the piece before keeps its point";
}

TEST_F(AnnotationWriting, RefusesWhatARecordCannotHold) {
  // Builds a line of separate parts, one above the other, with two points each: dashes(300) has
  // 600 points.
  const auto dashes = [](int count) {
    const auto line = MakePolyline({{0, 0}, {1, 0}});
    for (double y = 1; y < count; ++y) AddPart(line, {{0, y}, {1, y}});
    return line;
  };
  const auto text = MakeTextElement(MakePoint(1, 1), L"Ash");
  const auto marker = host::MakeShapeElement(MakePoint(1, 1), host::MakeMarker(kRed));
  // In turn: an element that is no text, a group with such a member, a text on a line of too many
  // parts, and a leader in more than one part. A single unfit member is enough to refuse the whole
  // group.
  for (const auto& element : {marker, host::MakeGroupElement({text, marker}), MakeTextElement(dashes(300), L"Ash"),
                              MakeTextElement(MakePoint(1, 1), L"Ash", Led(dashes(3), nullptr))}) {
    EXPECT_HR(writer_->WriteElement(source_, element), E_FAIL);
  }
  // The id is 2147483648, one more than a signed 32-bit number can hold. The shift is done on a
  // LONGLONG because it would overflow an int.
  const auto far_row = Get(sources_, &ITable::GetRow, AddRow(sources_, {}, LONGLONG{1} << 31));
  EXPECT_HR(writer_->WriteElement(far_row, text), E_FAIL);
  ASSERT_OK(writer_->EndWrite());
  EXPECT_HR(writer_->WriteElement(source_, text), E_FAIL);
  // Covers the refusals above as well: none of them may leave a record behind.
  EXPECT_THAT(IdsOf(streets_), IsEmpty());
}

TEST_F(AnnotationWriting, CopiesTheIdAndTheMappedFields) {
  const Variant from = MakeVariantArray(std::vector<LONG>{1, 2});
  // Both source fields go to the same target. NOTHING comes second and is null, so KIND would lose
  // "lane" if nulls were copied.
  const Variant to = MakeVariantArray(std::vector<LONG>{3, 3});
  ASSERT_OK(writer_->SetFieldMap(2, from, to));
  // The count may not exceed the length of the arrays, and both arguments must be arrays even if
  // the count is 0. The map set before stays in force, as the record written next shows.
  EXPECT_HR(writer_->SetFieldMap(3, from, to), E_INVALIDARG);
  EXPECT_HR(writer_->SetFieldMap(0, from, Variant{1}), E_INVALIDARG);
  Written(L"Ash", TextSymbol(kBlack));
  // The id of the source row arrives in this field although the map does not mention it.
  EXPECT_EQ(ToLong(ValueOf(FeatureOf(streets_, 1), L"streets-id")), 42);
  EXPECT_EQ(ToText(ValueOf(FeatureOf(streets_, 1), L"KIND")), String{L"lane"}) << "a null is not copied";
}

TEST_F(AnnotationWriting, NumbersNewSymbolsAboveAllKnownOnesAndListsThemInAFile) {
  // The write of the fixture was begun before this record existed, so the layer is drawn and a
  // write begun anew. The first new symbol must then get 8.
  AddAnnotation(streets_, RecordAt(1, 7));
  DrawCalls(layer_);
  ASSERT_OK(writer_->BeginWrite(Make<RecordingDisplay>(kHalfScale)));
  // The file is written from what each symbol's font answers. This one is the test's, which keeps the name and the
  // character set that it is given: the name has its quotes doubled and its line break left out, and a set without a
  // word has an empty one. It comes first, so that no font of the system is asked to compare itself with it.
  const auto odd =
      Bold(L"A \"B\"\r\nC", WithGivenFace(Aligned(Vertical::Top, Horizontal::Full, TextSymbol(RGB(0, 128, 255)))), 128);
  EXPECT_EQ(Written(L"Elm", odd).symbol_id, 8);
  EXPECT_EQ(Written(L"Ash", Bold(L"Test", Turned(30, TextSymbol(kRed)))).symbol_id, 9);
  EXPECT_EQ(DrawCalls(layer_).at(2).Color(), kRed);
  // Neither size nor angle tells symbols apart: this text is larger and not turned, yet shares
  // number 9 with the one before. Each text keeps its own angle in its record.
  EXPECT_EQ(Written(L"Oak", Bold(L"Test", TextSymbol(kRed, 30))).symbol_id, 9);
  EXPECT_EQ(Style{DrawCalls(layer_).at(3).symbol}.angle, 0) << "the angle of the symbol's first text is not its own";

  // The system's font answers the name and character set of the face that it is drawn with: no family is named
  // "Test".
  const std::string expected =
      std::string{kHeader} +
      R"(1, "A ""B""C", "Yes", "No", "No", "No", "", 0, 128, 255, "Top", "Full", 0.000000, "No")"
      "\r\n"
      R"(2, "DejaVu Sans", "Yes", "No", "No", "No", "Ansi", 255, 0, 0, "Baseline", "Left", 0.000000, "No")"
      "\r\n";
  ASSERT_OK(writer_->EndWrite());
  EXPECT_EQ(SymbolFile(), expected);
  // Ending a second time succeeds and leaves the file as it was.
  ASSERT_OK(writer_->EndWrite());
  EXPECT_EQ(SymbolFile(), expected) << "no write was open";
}

TEST_F(AnnotationWriting, ReadsASymbolOnceToMatchItCountsPiecesAfterwardsAndReadsAPlaceBeforeItsAlignment) {
  // Puts a first symbol in the list, so that the spy has something to be matched against. Blue
  // differs from red, hence number 2.
  Written(L"Ash", TextSymbol(kRed));
  // Declared before the element that points to it, and so destroyed after it.
  SymbolSpy spy{TextSymbol(kBlue)};
  const auto element = Make<PlainTextElement>();
  element->geometry = MakePoint(50, 60);
  element->symbol = static_cast<ITextSymbol*>(&spy);
  element->text = BString{L"Elm"};
  // The element has two interfaces, and each brings its own IUnknown. The cast chooses one, as the
  // conversion would otherwise be ambiguous.
  EXPECT_EQ(Written(static_cast<IElement*>(element.Get())).symbol_id, 2);
  // The three lists are the steps of one write in their order: finding the symbol's number,
  // measuring the text, then placing it. An extra read or a changed order fails the test, even if
  // the record comes out the same.
  const StringArray matched{L"Font", L"Color", L"Vertical", L"Horizontal", L"RightToLeft", L"Size", L"Angle"};
  const StringArray measured{L"Size", L"Font", L"Angle", L"Size"};
  const StringArray placed{L"XOffset", L"Vertical", L"Horizontal", L"Angle", L"YOffset"};
  StringArray expected = matched;
  expected.insert(expected.end(), measured.begin(), measured.end());
  expected.insert(expected.end(), placed.begin(), placed.end());
  EXPECT_EQ(spy.calls, expected);

  GroupSpy group{GroupOf(2, L"w")};
  Written(static_cast<IGroupElement*>(&group));
  EXPECT_THAT(group.calls, ElementsAre(L"Element 0", L"ElementCount", L"Element 0", L"Element 1"))
      << "the members are counted once the first has given its symbol";
}

TEST_F(AnnotationWriting, KeepsTheSymbolFileInItsFolderAndReportsItsFailure) {
  // Slashes, backslashes and colons each become an underscore, while the dots stay: what is left
  // can no longer lead out of the folder.
  layer_->put_Name(BString{L"/../a\\b:c"});
  ASSERT_OK(writer_->EndWrite());
  EXPECT_EQ(SymbolFile("roads__.._a_b_c.sym"), kHeader);

  layer_->put_Name(BString{L"taken"});
  // A folder of the same name keeps the file from being opened. The write has to be begun again
  // first, because ending one that is not open succeeds without writing.
  create_directory(folder_.Path() / "roads_taken.sym");
  ASSERT_OK(writer_->BeginWrite(Make<RecordingDisplay>(kHalfScale)));
  EXPECT_TRUE(FAILED(writer_->EndWrite()));
}

}  // namespace
}  // namespace quor::test
