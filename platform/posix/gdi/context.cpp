/*
 * Holds what a device context has selected, saves and restores it, and paints paths with it. Fills
 * turn a path into runs and paint them on the canvas, while strokes go either to hairlines or
 * through the stencil. Canvas and stencil are built on demand from the current bitmap and clip, so
 * those two may change only through `SetBitmap` and `SetClip`, which discard what no longer fits.
 * The handle functions at the end look up the context and pass the work on.
 */
#include "platform/posix/gdi/context.h"

#include <cmath>
#include <utility>

#include "platform/posix/com/object.h"

using namespace quor::posix;

namespace {

constexpr int kDotsPerInch = 96;
constexpr double kMillimetresInInch = 25.4;

// The bitmap without pixels that a new context starts with. `handle` is initialised before the
// constructor body runs, so the lookup there finds it.
struct DefaultBitmap {
  DefaultBitmap() { FindObject(handle)->stock = true; }

  HBITMAP handle = MakeHandle<Bitmap>(0, 0, true);
};

template <class T>
std::shared_ptr<T> Stock(int index) {
  return Retain<T>(*FindObject(GetStockObject(index)));
}

template <class T>
HGDIOBJ Replace(std::shared_ptr<T>& selected, GdiObject& object) {
  // The old pointer lives until the end of this statement, so its handle can still be read even if
  // the context was the last owner.
  return std::exchange(selected, Retain<T>(object))->handle;
}

// Stores the new value and answers the old one. `failure` should be a value that the setting
// doesn't normally take, or callers can't tell the two apart.
template <class T>
T Exchange(HDC dc, T ContextState::*setting, T value, T failure) {
  return WithContext(dc, failure, [&](Context& context) { return std::exchange(context.State().*setting, value); });
}

// The pattern repeats every 8 pixels and is tied to the bitmap's coordinates rather than to the
// shape, so hatches of neighbouring shapes line up. For example, (3, 3) is on a falling line and
// (3, 4) on a rising one, as 3 + 4 + 1 = 8.
bool IsOnHatch(ULONG_PTR hatch, LONG x, LONG y) {
  constexpr LONG kSpacing = 8;
  const bool horizontal = y % kSpacing == 3;
  const bool vertical = x % kSpacing == 4;
  const bool falling = x % kSpacing == y % kSpacing;
  const bool rising = (x + y + 1) % kSpacing == 0;
  switch (hatch) {
    case HS_HORIZONTAL: return horizontal;
    case HS_VERTICAL: return vertical;
    case HS_FDIAGONAL: return falling;
    case HS_BDIAGONAL: return rising;
    case HS_CROSS: return horizontal || vertical;
    default: return falling || rising;
  }
}

POINT Nearest(Vertex vertex) {
  // In the default rounding mode, halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
  // 4.
  const auto nearest = [](double value) { return static_cast<LONG>(std::lrint(value)); };
  return {nearest(vertex.x), nearest(vertex.y)};
}

void DrawHairlines(const Canvas& canvas, const Path& path, Pixel pixel) {
  path.ForEachFigure([&](std::span<const Vertex> figure, bool closed) {
    // A closed figure starts at its last vertex, so the closing edge is drawn first. An open one
    // starts at its first vertex, which makes the first step empty. Each hairline leaves out its
    // end, so the next one paints the joint.
    POINT from = Nearest(closed ? figure.back() : figure.front());
    for (const Vertex& vertex : figure) {
      const POINT to = Nearest(vertex);
      if (to.x != from.x || to.y != from.y) canvas.DrawHairline(from, to, pixel);
      from = to;
    }
  });
}

}  // namespace

namespace quor::posix {

// Fills in every selectable object, because painting and selecting use these pointers without a
// null check. The clip stays null, meaning none.
Context::Context(DWORD object_type) : GdiObject{kKind, object_type} {
  state_.pen = Stock<Pen>(BLACK_PEN);
  state_.brush = Stock<Brush>(WHITE_BRUSH);
  state_.font = Stock<Font>(SYSTEM_FONT);
  state_.bitmap = Retain<Bitmap>(*FindObject(Shared<DefaultBitmap>().handle));
}

void Context::SetBitmap(std::shared_ptr<Bitmap> bitmap) {
  if (bitmap == state_.bitmap) return;
  state_.bitmap = std::move(bitmap);
  // The canvas points straight into the old bitmap's pixels, and the stencil has the old bitmap's
  // size.
  canvas_.reset();
  stencil_.reset();
}

void Context::SetClip(RegionPointer clip) {
  if (clip == state_.clip) return;
  state_.clip = std::move(clip);
  // The canvas holds bounds and a mask taken from the old clip. The stencil depends on the
  // bitmap's size alone and can stay.
  canvas_.reset();
}

int Context::Save() {
  saved_.push_back(state_);
  // Levels count from 1, which leaves 0 free for `SaveDC` to report failure.
  return static_cast<int>(saved_.size());
}

bool Context::Restore(int level) {
  // A negative level counts back from the newest: with three saved states, -1 gives index 2, while
  // level 2 gives index 1. Level 0 gives -1 and is refused.
  const std::ptrdiff_t index = level < 0 ? std::ssize(saved_) + level : level - 1;
  if (index < 0 || index >= std::ssize(saved_)) return false;
  // Both setters must run before the state is replaced. Afterwards they would find the bitmap and
  // clip already equal and keep a stale canvas or stencil.
  SetBitmap(saved_[index].bitmap);
  SetClip(saved_[index].clip);
  state_ = std::move(saved_[index]);
  // Drops the restored state and those saved after it.
  saved_.resize(index);
  return true;
}

Path& Context::BeginFigures() {
  state_.continues_figure = false;
  // An open path collects the figures of several calls, so it isn't cleared.
  if (IsBuildingPath()) return state_.path;
  figures_.Clear();
  return figures_;
}

void Context::Fill(const Path& path, const LOGBRUSH& brush, int fill_mode) {
  if (brush.lbStyle == BS_NULL) return;
  const Canvas& canvas = OpenPixels();
  const Pixel pixel = ToPixel(brush.lbColor);
  // Converting within the canvas bounds gives `Canvas::Fill` runs that meet its precondition.
  for (const Run& run : scan_converter_.Convert(path, fill_mode, canvas.Bounds())) {
    if (brush.lbStyle == BS_SOLID) {
      canvas.Fill(run, pixel);
      continue;
    }
    // The background goes first, so that the hatch lines land on top. In transparent mode, the
    // gaps keep what was there.
    if (state_.background_mode == OPAQUE) canvas.Fill(run, ToPixel(state_.background_color));
    canvas.ForEachPixel(run, [&](Pixel& target, LONG x) {
      if (IsOnHatch(brush.lbHatch, x, run.y)) target = pixel;
    });
  }
}

void Context::FillSmoothly(const Path& path, COLORREF color) {
  StencilForBitmap().FillSmoothly(path, ToPixel(color), OpenPixels());
}

void Context::Stroke(const Path& path) {
  const Pen& pen = *state_.pen;
  if (pen.IsHairline()) {
    DrawHairlines(OpenPixels(), path, pen.pixel);
  } else if (!pen.IsNull()) {
    // Only the gaps of a plain pen, which is dashed only when one pixel wide, show the background.
    if (pen.type == OBJ_PEN && !pen.dashes.empty() && state_.background_mode == OPAQUE) {
      // Draws the whole line in the background colour first. The dashes then cover their part of
      // it and leave the gaps showing.
      DrawHairlines(OpenPixels(), path, ToPixel(state_.background_color));
    }
    StencilForBitmap().Stroke(path, pen, OpenPixels());
  }
}

RegionPointer Context::RegionInside(const Path& path) {
  // Uses the full bounds rather than those of the canvas, so the current clip doesn't cut the
  // region before the caller combines the two.
  return std::make_shared<Region>(scan_converter_.Convert(path, state_.fill_mode, Bounds()));
}

// A record is its type, its size in bytes and one parameter, followed by the data padded with
// zeros to whole words. Five bytes of data take two words, so the size is 12 + 8 = 20.
void Context::Record(DWORD record_type, DWORD parameter, std::span<const BYTE> data) {
  const std::size_t data_words = (data.size() + sizeof(DWORD) - 1) / sizeof(DWORD);
  const auto size = static_cast<DWORD>(sizeof(ENHMETARECORD) + data_words * sizeof(DWORD));
  records_.insert(records_.end(), {record_type, size, parameter});
  records_.resize(records_.size() + data_words);
  // The address is worked out after the resize, which may have moved the records.
  std::ranges::copy(data, reinterpret_cast<BYTE*>(records_.data() + records_.size() - data_words));
}

Stencil& Context::StencilForBitmap() {
  if (!stencil_) stencil_.emplace(state_.bitmap->width, state_.bitmap->height);
  return *stencil_;
}

}  // namespace quor::posix

// Each call makes a new context whatever the window, so each needs its own `ReleaseDC`, which
// deletes it.
HDC GetDC(HWND) { return MakeHandle<Context>(OBJ_DC); }
int ReleaseDC(HWND, HDC dc) { return DeleteDC(dc); }
HDC CreateCompatibleDC(HDC) { return MakeHandle<Context>(OBJ_MEMDC); }
// The lookup keeps handles of other kinds, such as pens, from being deleted here.
BOOL DeleteDC(HDC dc) { return Find<Context>(dc) && DeleteObject(dc); }

int SaveDC(HDC dc) {
  return WithContext(dc, 0, [](Context& context) { return context.Save(); });
}
BOOL RestoreDC(HDC dc, int level) {
  return WithContext(dc, FALSE, [level](Context& context) { return context.Restore(level); });
}

int GetDeviceCaps(HDC dc, int index) {
  if (!Find<Context>(dc)) return 0;
  const auto millimetres = [](LONG pixels) {
    // The screen's 1920 by 1080 pixels come to 508 by 286 millimetres, the second rounded from
    // 285.75.
    return static_cast<int>(std::lround(pixels * kMillimetresInInch / kDotsPerInch));
  };
  switch (index) {
    case HORZSIZE: return millimetres(Context::kScreen.right);
    case VERTSIZE: return millimetres(Context::kScreen.bottom);
    case HORZRES: return Context::kScreen.right;
    case VERTRES: return Context::kScreen.bottom;
    case BITSPIXEL: return kBitsInPixel;
    case LOGPIXELSX:
    case LOGPIXELSY: return kDotsPerInch;
    default: return 0;
  }
}

// Every call paints at once, so none is ever pending.
BOOL GdiFlush() { return TRUE; }

HGDIOBJ SelectObject(HDC dc, HGDIOBJ handle) {
  Context* context = Find<Context>(dc);
  GdiObject* object = FindObject(handle);
  if (!context || !object) return nullptr;
  ContextState& state = context->State();
  switch (object->kind) {
    case Kind::Pen: return Replace(state.pen, *object);
    case Kind::Brush: return Replace(state.brush, *object);
    case Kind::Font: return Replace(state.font, *object);
    case Kind::Bitmap: {
      if (context->type != OBJ_MEMDC) return nullptr;
      // Read before `SetBitmap`, which may let go of the last reference to the old bitmap.
      const HGDIOBJ previous = state.bitmap->handle;
      context->SetBitmap(Retain<Bitmap>(*object));
      return previous;
    }
    default: return nullptr;
  }
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  // The result type is spelled out because it can't be deduced from `nullptr`.
  return WithContext<HGDIOBJ>(dc, nullptr, [type](Context& context) -> HGDIOBJ {
    switch (type) {
      case OBJ_PEN: return context.State().pen->handle;
      case OBJ_BRUSH: return context.State().brush->handle;
      case OBJ_FONT: return context.State().font->handle;
      case OBJ_BITMAP: return context.State().bitmap->handle;
      default: return nullptr;
    }
  });
}

int GetPolyFillMode(HDC dc) {
  return WithContext(dc, 0, [](Context& context) { return context.State().fill_mode; });
}
int SetPolyFillMode(HDC dc, int mode) { return Exchange(dc, &ContextState::fill_mode, mode, 0); }
int SetBkMode(HDC dc, int mode) { return Exchange(dc, &ContextState::background_mode, mode, 0); }
COLORREF SetBkColor(HDC dc, COLORREF color) {
  // Zero is black, a valid colour, so failure needs a value of its own.
  return Exchange(dc, &ContextState::background_color, color, CLR_INVALID);
}
COLORREF SetTextColor(HDC dc, COLORREF color) { return Exchange(dc, &ContextState::text_color, color, CLR_INVALID); }
UINT SetTextAlign(HDC dc, UINT alignment) { return Exchange(dc, &ContextState::text_alignment, alignment, GDI_ERROR); }
