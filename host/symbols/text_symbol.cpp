#include "host/symbols/text_symbol.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "host/geometry/makers.h"
#include "platform/per_thread.h"
#include "qvcore/stream.h"
#include "qvcore/text_tags.h"

namespace quor::host {
namespace {

/// Smaller text would be a smudge.
constexpr double kLeastPixels = 0.5;

Face FaceOf(IFont* font) {
  return {.name = Get(font, &IFont::get_Name),
          .weight = Get(font, &IFont::get_Weight),
          .charset = Get(font, &IFont::get_Charset),
          .italic = Get(font, &IFont::get_Italic) != FALSE,
          .underline = Get(font, &IFont::get_Underline) != FALSE,
          .strikethrough = Get(font, &IFont::get_Strikethrough) != FALSE};
}

/// The size a font was given. The system's font answers the size it is realised at, in whole pixels at its ratio
/// (10 points at 96 pixels an inch come back as 9.75, and 8 points at a hundred pixels a point as 8.01), but the
/// standard font saves the size it was given: after a byte of version, the character set, a byte of style and the
/// weight, in 32 bits.
LONGLONG GivenSize(IFont* font) {
  constexpr size_t kSizeAt = 6;
  const auto persist = As<IPersistStream>(font);
  CLSID kind{};
  ComPtr<IStream> stream;
  std::vector<BYTE> saved;
  if (persist && SUCCEEDED(persist->GetClassID(&kind)) && kind == CLSID_StdFont &&
      SUCCEEDED(CreateMemoryStream(stream.Put())) && SUCCEEDED(persist->Save(stream, FALSE)) &&
      SUCCEEDED(ReadAllBytes(stream, saved)) && saved.size() >= kSizeAt + sizeof(DWORD)) {
    DWORD size = 0;
    for (size_t at = kSizeAt + sizeof(DWORD); at-- > kSizeAt;) size = size << 8 | saved[at];
    return size;
  }
  return Get(font, &IFont::get_Size).int64;
}

/// Whether a text painted about `middle` with the font that `dc` holds can reach what `dc` shows. The text may
/// turn any way about its middle, and its glyphs may stand out of their cells by a whole font's height. A
/// metafile keeps what lies outside its frame, so there it is always painted.
bool MayShow(HDC dc, POINT middle, std::wstring_view text, LONG font_pixels) {
  RECT shown{};
  if (GetObjectType(dc) == OBJ_ENHMETADC || GetClipBox(dc, &shown) == RGN_ERROR) return true;
  if (middle.x >= shown.left && middle.x < shown.right && middle.y >= shown.top && middle.y < shown.bottom) {
    return true;
  }
  SIZE cells{};
  if (!GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &cells)) return true;
  const double margin = std::max<double>(cells.cy, font_pixels);
  const double reach = std::hypot(cells.cx / 2.0 + margin, cells.cy + margin);
  const LONG dx = std::max<LONG>({shown.left - middle.x, 0, middle.x - shown.right});
  const LONG dy = std::max<LONG>({shown.top - middle.y, 0, middle.y - shown.bottom});
  return std::hypot(dx, dy) <= reach;
}

}  // namespace

void TextSymbol::Extent::Add(const Pose& place, const WKSEnvelope& around) {
  if (!frame) frame = place;
  auto corners = CornersOf(around, place);
  for (WKSPoint& corner : corners) corner = frame->Locate(corner);
  box.Union(BoundsOf(corners));
}

template <class Visit>
void TextSymbol::ForEachRun(const Canvas& canvas, IGeometry* geometry, const String& text, const Visit& visit) const {
  const WKSShape shape = Get(geometry, &IGeometry::QueryShape);
  if (shape.type == quorGeometryType::Bag) {
    const auto members = As<IGeometryCollection>(geometry);
    const LONG count = Get(members, &IGeometryCollection::get_GeometryCount);
    for (LONG i = 0; i < count; ++i) {
      const String piece = path_ ? Get(path_, &ITextPath::GetPiece, BString{WithoutTags(text)}, i) : text;
      ForEachRun(canvas, Get(members, &IGeometryCollection::get_Geometry, i), piece, visit);
    }
  }
  if (shape.part_count == 0) return;

  Points path = PartOf(shape, 0);
  const WKSPoint spot = IsArea(shape.type) ? MiddleOf(geometry, shape) : path.front();
  if (IsArea(shape.type) || !IsLineOrArea(shape.type)) path = {&spot, 1};

  const bool may_have_tags = text.find(L'<') != String::npos;
  const String plain = may_have_tags ? WithoutTags(text) : String{};
  const TextLayout layout{style_, may_have_tags ? plain : text, canvas.ToMap(1)};
  static PerThread<std::vector<TextRun>> runs_of_thread;
  std::vector<TextRun>& runs = runs_of_thread.Get();
  runs.clear();
  layout.Arrange(path, runs);
  for (const TextRun& run : runs) visit(layout, run);
}

HRESULT TextSymbol::get_Font(IFontDisp** font) {
  RETURN_IF_NULL(font);
  *font = nullptr;
  if (!has_font_) return S_OK;
  Face& face = style_.face;
  FONTDESC description{sizeof(FONTDESC), face.name.data(),  {}, face.weight, face.charset, face.italic,
                       face.underline,   face.strikethrough};
  description.cySize.int64 = font_size_;
  return OleCreateFontIndirect(&description, IID_IFontDisp, reinterpret_cast<void**>(font));
}

HRESULT TextSymbol::put_Font(IFontDisp* font) try {
  const auto properties = As<IFont>(font);
  if (font && !properties) return E_INVALIDARG;
  style_.face = font ? FaceOf(properties) : Face{};
  font_size_ = font ? GivenSize(properties) : kTenPoints;
  has_font_ = font != nullptr;
  return S_OK;
}
CATCH_RETURN()

HRESULT TextSymbol::GetTextSize(OLE_HANDLE /*hdc*/, IDisplayTransformation* /*transformation*/, BSTR text,
                                double* width, double* height) try {
  RETURN_IF_NULL(width, height);
  const String plain = WithoutTags(text ? text : L"");
  const TextLayout layout{style_, plain, 1};
  *width = layout.Width();
  *height = layout.Height();
  return S_OK;
}
CATCH_RETURN()

HRESULT TextSymbol::GetTopGap(OLE_HANDLE /*hdc*/, IDisplayTransformation* /*transformation*/, double* gap) try {
  return Answer(gap, FontMetrics::Of(style_.face).TopGap() * style_.size);
}
CATCH_RETURN()

HRESULT TextSymbol::GetAscent(OLE_HANDLE /*hdc*/, IDisplayTransformation* /*transformation*/, double* ascent) try {
  return Answer(ascent, FontMetrics::Of(style_.face).Ascent() * style_.size);
}
CATCH_RETURN()

HRESULT TextSymbol::ParseText(BSTR text, BSTR* plain, LONG /*flags*/) try {
  return Answer(plain, WithoutTags(text ? text : L""));
}
CATCH_RETURN()

HRESULT TextSymbol::Paint(const Canvas& canvas, IGeometry* shape) {
  if (background_) {
    RETURN_IF_FAILED(PlaceBackground(ExtentOf(canvas, shape)));
    RETURN_IF_FAILED(background_->Draw(canvas.Handle(), canvas.Transformation()));
  }
  const double pixels = canvas.ToPixels(style_.size);
  if (ink_.empty || !(pixels >= kLeastPixels)) return S_OK;

  const HDC dc = canvas.Dc();
  SetTextColor(dc, ink_.rgb);
  SetBkMode(dc, TRANSPARENT);
  // Each run is painted about its middle, which halves what a font of whole pixels adds to its width.
  SetTextAlign(dc, TA_CENTER | TA_BASELINE);
  ForEachRun(canvas, shape, text_, [&](const TextLayout& /*layout*/, const TextRun& run) {
    const double degrees = run.start.radians / kRadiansPerDegree + canvas.RotationDegrees();
    const LONG font_pixels = WholePixels(pixels);
    SelectTool(dc, DescribeFont(style_.face, font_pixels, degrees));
    const POINT middle = canvas.ToDevice(run.start.Moved(run.width / 2, 0));
    // The system renders every glyph of a text before it clips, however far off it lies.
    if (!MayShow(dc, middle, run.text, font_pixels)) return;
    TextOutW(dc, middle.x, middle.y, run.text.data(), static_cast<int>(run.text.size()));
  });
  return S_OK;
}

HRESULT TextSymbol::Measure(const Canvas& canvas, IGeometry* shape, IPolygon* boundary) {
  Extent extent = ExtentOf(canvas, shape);
  if (background_) {
    RETURN_IF_FAILED(PlaceBackground(extent));
    RETURN_IF_FAILED(background_->QueryBoundary(canvas.Handle(), canvas.Transformation(), boundary));
    extent.Add({}, Get(boundary, &IGeometry::QueryBounds));
  }
  return SetBoundary(boundary, extent.box, extent.frame.value_or(Pose{}));
}

void TextSymbol::Read(StreamReader& in) {
  Face& face = style_.face;
  ink_.Read(in);
  in.Bool(has_font_).Text(face.name).LongLong(font_size_).Short(face.weight).Short(face.charset);
  in.Bool(face.italic).Bool(face.underline).Bool(face.strikethrough);
  in.Double(style_.size).Double(style_.angle).Double(style_.angle_limit);
  in.Double(style_.x_offset).Double(style_.y_offset).Double(style_.leading).Double(style_.spread);
  in.Long(style_.vertical).Long(style_.horizontal).Bool(style_.right_to_left).Object(background_).Object(path_);
}

void TextSymbol::Write(StreamWriter& out) const {
  const Face& face = style_.face;
  ink_.Write(out);
  out.Bool(has_font_).Text(face.name).LongLong(font_size_).Short(face.weight).Short(face.charset);
  out.Bool(face.italic).Bool(face.underline).Bool(face.strikethrough);
  out.Double(style_.size).Double(style_.angle).Double(style_.angle_limit);
  out.Double(style_.x_offset).Double(style_.y_offset).Double(style_.leading).Double(style_.spread);
  out.Long(style_.vertical).Long(style_.horizontal).Bool(style_.right_to_left).Object(background_).Object(path_);
}

TextSymbol::Extent TextSymbol::ExtentOf(const Canvas& canvas, IGeometry* shape) const {
  Extent extent;
  ForEachRun(canvas, shape, text_, [&](const TextLayout& layout, const TextRun& run) {
    extent.Add(run.start, {0, -layout.Descent(), run.width, layout.Ascent()});
  });
  // Without any text, the place itself stands for it.
  if (!extent.frame) extent.Add({}, Get(shape, &IGeometry::QueryBounds));
  return extent;
}

HRESULT TextSymbol::PlaceBackground(const Extent& extent) const {
  return background_->SetTextBounds(MakeEnvelope(BoundsOf(CornersOf(extent.box, extent.frame.value_or(Pose{})))));
}

HRESULT PieceTextPath::GetPiece(BSTR text, LONG index, BSTR* piece) try {
  StringArray words = Split(String{text}, L" ");
  std::erase(words, String{});
  return Answer(piece, HasIndex(words, index) ? words[index] : String{});
}
CATCH_RETURN()

}  // namespace quor::host
