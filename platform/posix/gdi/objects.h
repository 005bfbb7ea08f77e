/*
 * Defines the objects behind GDI handles, the lookup from handle to object, and small helpers for
 * pixels and rectangles. MakeHandle builds an object and registers it, Find turns a handle back
 * into a typed pointer if the kind matches, and Retain gives out a further share that outlives the
 * handle. Descriptions of pens, brushes and fonts are constant once made, while a bitmap's pixels
 * can be written.
 */
#pragma once
// What GDI handles stand for.

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "platform/windows_api.h"

namespace quor::posix {

/// 0xAARRGGBB.
using Pixel = std::uint32_t;
inline constexpr WORD kBitsInPixel = 32;

// RGB puts its first argument in the lowest byte, so passing blue first swaps the two ends: red,
// 0x0000FF as a COLORREF, becomes 0xFF0000. The top byte comes out as 0. The same swap undoes
// itself, which is why ToColor can reuse it.
constexpr Pixel ToPixel(COLORREF color) { return RGB(GetBValue(color), GetGValue(color), GetRValue(color)); }
constexpr COLORREF ToColor(Pixel pixel) { return ToPixel(pixel); }

inline bool IsEmpty(const RECT& box) { return box.left >= box.right || box.top >= box.bottom; }

inline RECT Intersection(const RECT& a, const RECT& b) {
  const RECT box{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
  // Boxes that do not meet give all zeros, never a box with its sides crossed.
  return IsEmpty(box) ? RECT{} : box;
}

/// The rectangle between two corners given in any order.
inline RECT Between(LONG x0, LONG y0, LONG x1, LONG y1) {
  return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

enum class Kind { Context, Pen, Brush, Font, Bitmap, Region, Metafile };

// The object owns itself through `self` from AddHandle until RemoveHandle. `kind` decides which
// class a handle may be cast to; `type` can differ within a kind, as with OBJ_PEN and OBJ_EXTPEN.
struct GdiObject {
  GdiObject(Kind object_kind, DWORD object_type) : kind{object_kind}, type{object_type} {}
  GdiObject(const GdiObject&) = delete;
  virtual ~GdiObject() = default;

  const Kind kind;
  /// What `GetObjectType` answers.
  const DWORD type;
  HGDIOBJ handle = nullptr;
  bool stock = false;
  /// The handle's share in the object. The contexts that have it selected hold the others.
  std::shared_ptr<GdiObject> self;
};

/// Gives the object a handle; null when there are none left.
HGDIOBJ AddHandle(std::shared_ptr<GdiObject> object);
// May destroy the object, so the reference must not be used afterwards unless the caller holds a
// share.
void RemoveHandle(GdiObject& object);
/// Takes no lock. Null for a handle that is not in use.
GdiObject* FindObject(const void* handle);

template <class T>
T* Find(const void* handle) {
  GdiObject* object = FindObject(handle);
  return object && object->kind == T::kKind ? static_cast<T*>(object) : nullptr;
}

// The caller must know that the object is a T, as the cast is unchecked. Once RemoveHandle has
// taken `self`, the result is null.
template <class T>
std::shared_ptr<T> Retain(GdiObject& object) {
  return std::static_pointer_cast<T>(object.self);
}

template <class T, class... Arguments>
typename T::Handle MakeHandle(Arguments&&... arguments) {
  return static_cast<typename T::Handle>(AddHandle(std::make_shared<T>(std::forward<Arguments>(arguments)...)));
}

struct Pen final : GdiObject {
  using Handle = HPEN;
  static constexpr Kind kKind = Kind::Pen;

  Pen(DWORD object_type, DWORD pen_style, DWORD pen_width, COLORREF color, std::vector<double> dash_lengths)
      : GdiObject{kKind, object_type},
        style{pen_style},
        width{pen_width},
        pixel{ToPixel(color)},
        dashes{std::move(dash_lengths)} {}

  bool IsNull() const { return (style & PS_STYLE_MASK) == PS_NULL; }
  // Polyline draws such pens straight into the pixels, without building a path.
  bool IsHairline() const { return width == 1 && dashes.empty() && !IsNull(); }

  const DWORD style;
  const DWORD width;
  const Pixel pixel;
  const std::vector<double> dashes;
};

struct Brush final : GdiObject {
  using Handle = HBRUSH;
  static constexpr Kind kKind = Kind::Brush;

  explicit Brush(const LOGBRUSH& brush) : GdiObject{kKind, OBJ_BRUSH}, description{brush} {}

  const LOGBRUSH description;
};

class Typeface;

struct Font final : GdiObject {
  using Handle = HFONT;
  static constexpr Kind kKind = Kind::Font;

  explicit Font(const LOGFONTW& font) : GdiObject{kKind, OBJ_FONT}, description{font} {}

  const LOGFONTW description;
  /// Looked up at first use.
  std::atomic<Typeface*> typeface = nullptr;
};

struct Bitmap final : GdiObject {
  using Handle = HBITMAP;
  static constexpr Kind kKind = Kind::Bitmap;

  Bitmap(LONG columns, LONG rows, bool top_first)
      : GdiObject{kKind, OBJ_BITMAP},
        width{columns},
        height{rows},
        stride{top_first ? columns : -columns},
        pixels(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {}

  RECT Bounds() const { return {0, 0, width, height}; }
  // Takes y from the top whichever way the rows are stored. With 3 rows of 4 pixels stored bottom
  // first, the stride is -4: y = 0 gives offset 8, the last row in memory, and y = 2 gives 0.
  Pixel* Row(std::ptrdiff_t y) { return pixels.data() + (stride < 0 ? y + 1 - height : y) * stride; }

  const LONG width;
  const LONG height;
  /// From a pixel to the one below it.
  const std::ptrdiff_t stride;
  std::vector<Pixel> pixels;
};

}  // namespace quor::posix
