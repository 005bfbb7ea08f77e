/*
 * Keeps the process's table of GDI handles and makes, describes and deletes the pens, brushes and
 * fonts behind them. A creation function checks its input and passes a new object to AddHandle,
 * which puts it in a slot under a mutex; FindObject later reads that slot with a single atomic
 * load. Deleting an object empties its slot for reuse, while stock objects stay in theirs.
 */
#include "platform/posix/gdi/objects.h"

#include <array>
#include <cstdlib>
#include <map>
#include <mutex>
#include <span>

#include "platform/posix/com/object.h"
#include "platform/posix/system/text.h"

using namespace quor::posix;

namespace {

// A handle is a slot's index and, above it, a serial number that tells a stale handle from the slot's present one.
constexpr std::uintptr_t kSlotCount = 0x10000;
// Serials run from 1 to this, so no handle is null and the largest is 0x7FFFFFFF.
constexpr std::uintptr_t kLastSerial = 0x7FFF;

constinit std::array<std::atomic<GdiObject*>, kSlotCount> slots{};

struct SlotAllocator {
  std::mutex mutex;
  std::vector<std::uintptr_t> freed;
  // Slots from this one up have never been used.
  std::uintptr_t next_unused = 0;
  std::uintptr_t serial = 0;
};

std::uintptr_t SlotOf(const void* handle) { return reinterpret_cast<std::uintptr_t>(handle) % kSlotCount; }

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

struct StockObjects {
  StockObjects() {
    const LOGFONTW font{};
    const LOGBRUSH hollow{BS_NULL, kBlack, 0};
    handles = {{WHITE_BRUSH, CreateSolidBrush(kWhite)},     {BLACK_BRUSH, CreateSolidBrush(kBlack)},
               {NULL_BRUSH, CreateBrushIndirect(&hollow)},  {WHITE_PEN, CreatePen(PS_SOLID, 1, kWhite)},
               {BLACK_PEN, CreatePen(PS_SOLID, 1, kBlack)}, {NULL_PEN, CreatePen(PS_NULL, 1, kBlack)},
               {SYSTEM_FONT, CreateFontIndirectW(&font)},   {DEFAULT_GUI_FONT, CreateFontIndirectW(&font)}};
    // The mark makes DeleteObject report success for these and yet leave them in place.
    for (const auto& entry : handles) FindObject(entry.second)->stock = true;
  }

  std::map<int, HGDIOBJ> handles;
};

/// In pixels. A geometric pen's dashes grow with its width.
std::vector<double> StandardDashes(DWORD style, double width) {
  const bool geometric = style & PS_GEOMETRIC;
  const double dot = geometric ? width : 3;
  const double dash = geometric ? 3 * width : 9;
  const double gap = geometric ? width : 6;
  // Lengths alternate between drawn and blank. A cosmetic PS_DASHDOT gives 9, 6, 3, 6; a geometric
  // one of width 4 gives 12, 4, 4, 4. An empty list means an unbroken line.
  switch (style & PS_STYLE_MASK) {
    case PS_DASH: return {geometric ? dash : 2 * dash, gap};
    case PS_DOT: return {dot, dot};
    case PS_DASHDOT: return {dash, gap, dot, gap};
    case PS_DASHDOTDOT: return {dash, dot, dot, dot, dot, dot};
    default: return {};
  }
}

template <class Description>
int Describe(const Description& description, int size, void* out) {
  // With no buffer the answer is the size needed. A buffer that is too small gets nothing and the
  // answer is 0; a larger one is filled only as far as the description goes.
  if (out && size < static_cast<int>(sizeof description)) return 0;
  if (out) std::memcpy(out, &description, sizeof description);
  return sizeof description;
}

}  // namespace

namespace quor::posix {

HGDIOBJ AddHandle(std::shared_ptr<GdiObject> object) {
  auto& allocator = Shared<SlotAllocator>();
  const std::lock_guard lock{allocator.mutex};
  if (allocator.freed.empty()) {
    // All slots are in use. The object goes away with the `object` parameter.
    if (allocator.next_unused == kSlotCount) return nullptr;
    allocator.freed.push_back(allocator.next_unused++);
  }
  const std::uintptr_t slot = allocator.freed.back();
  allocator.freed.pop_back();
  // Steps from 1 to 0x7FFF and back to 1. The slot freed last is the first to be reused, so it is
  // the new serial that makes its old handle fail: slot 5 may go from 0x20005 to 0x30005.
  allocator.serial = allocator.serial % kLastSerial + 1;

  GdiObject& added = *object;
  added.handle = reinterpret_cast<HGDIOBJ>(allocator.serial * kSlotCount + slot);
  added.self = std::move(object);
  // Comes after `handle` and `self` are set: the release here pairs with the acquire in
  // FindObject, so a thread that sees the pointer also sees both.
  slots[slot].store(&added, std::memory_order_release);
  return added.handle;
}

void RemoveHandle(GdiObject& object) {
  // Declared before the lock and so destroyed after it: the object outlives the uses of its handle
  // below, and its destructor runs with the mutex released.
  const auto last_share = std::move(object.self);
  auto& allocator = Shared<SlotAllocator>();
  const std::lock_guard lock{allocator.mutex};
  slots[SlotOf(object.handle)] = nullptr;
  allocator.freed.push_back(SlotOf(object.handle));
}

GdiObject* FindObject(const void* handle) {
  if (!handle) return nullptr;
  GdiObject* object = slots[SlotOf(handle)].load(std::memory_order_acquire);
  // The slot may hold a later object, whose handle then differs in its serial.
  return object && object->handle == handle ? object : nullptr;
}

}  // namespace quor::posix

HGDIOBJ GetStockObject(int index) {
  const auto& handles = Shared<StockObjects>().handles;
  const auto found = handles.find(index);
  return found == handles.end() ? nullptr : found->second;
}

BOOL DeleteObject(HGDIOBJ handle) {
  GdiObject* object = FindObject(handle);
  if (!object) return FALSE;
  if (!object->stock) RemoveHandle(*object);
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ handle) {
  const GdiObject* object = FindObject(handle);
  return object ? object->type : Fail(ERROR_INVALID_HANDLE);
}

int GetObjectW(HGDIOBJ handle, int size, void* description) {
  if (const Brush* brush = Find<Brush>(handle)) return Describe(brush->description, size, description);
  if (const Font* font = Find<Font>(handle)) return Describe(font->description, size, description);
  Bitmap* bitmap = Find<Bitmap>(handle);
  if (!bitmap) return 0;
  constexpr LONG kPixelSize = sizeof(Pixel);
  return Describe(
      BITMAP{0, bitmap->width, bitmap->height, bitmap->width * kPixelSize, 1, kBitsInPixel, bitmap->pixels.data()},
      size, description);
}

HPEN CreatePen(int style, int width, COLORREF color) {
  // Widened before the sign is dropped, as the lowest int has no positive counterpart. Widths 0
  // and -3 become 1 and 3.
  const auto pixels = static_cast<DWORD>(std::max(std::llabs(width), 1LL));
  // Dashes are for pens one pixel wide; a wider one gets none, though it keeps its `style`.
  return MakeHandle<Pen>(OBJ_PEN, style, pixels, color, StandardDashes(pixels == 1 ? style : PS_SOLID, pixels));
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD dash_count, const DWORD* dashes) {
  constexpr DWORD kMostDashes = 16;
  const bool user_style = (style & PS_STYLE_MASK) == PS_USERSTYLE;
  // The count is checked before the span is read. Lengths that are all 0 do not count as dashes.
  const bool has_dashes = dashes && dash_count <= kMostDashes &&
                          std::ranges::any_of(std::span{dashes, dash_count}, [](DWORD length) { return length > 0; });
  // Dashes must come with PS_USERSTYLE and with no other style, and a pen that is not geometric
  // must have width 1.
  if (!brush || user_style != has_dashes || (!(style & PS_GEOMETRIC) && width != 1)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  width = std::max<DWORD>(width, 1);
  // A hollow brush makes a pen that draws nothing, whatever style was asked for.
  return MakeHandle<Pen>(OBJ_EXTPEN, brush->lbStyle == BS_NULL ? PS_NULL : style, width, brush->lbColor,
                         user_style ? std::vector<double>(dashes, dashes + dash_count) : StandardDashes(style, width));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (!brush || brush->lbStyle > BS_HATCHED || (brush->lbStyle == BS_HATCHED && brush->lbHatch > HS_DIAGCROSS))
    return nullptr;
  return MakeHandle<Brush>(*brush);
}

HBRUSH CreateSolidBrush(COLORREF color) { return MakeHandle<Brush>(LOGBRUSH{BS_SOLID, color, 0}); }

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  // A negative hatch turns into a huge unsigned value, which CreateBrushIndirect refuses.
  const LOGBRUSH brush{BS_HATCHED, color, static_cast<ULONG_PTR>(hatch)};
  return CreateBrushIndirect(&brush);
}

HFONT CreateFontIndirectW(const LOGFONTW* font) { return font ? MakeHandle<Font>(*font) : nullptr; }
