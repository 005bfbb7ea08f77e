#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/posix/gdi/canvas.h"
#include "platform/posix/gdi/objects.h"
#include "platform/posix/gdi/path.h"
#include "platform/posix/gdi/region.h"
#include "platform/posix/gdi/scan_converter.h"
#include "platform/posix/gdi/stencil.h"

namespace quor::posix {

enum class PathStage { None, Open, Ended };

/// What `SaveDC` saves.
struct ContextState {
  std::shared_ptr<Pen> pen;
  std::shared_ptr<Brush> brush;
  std::shared_ptr<Font> font;
  std::shared_ptr<Bitmap> bitmap;
  RegionPointer clip;
  int fill_mode = ALTERNATE;
  int background_mode = OPAQUE;
  COLORREF background_color = RGB(255, 255, 255);
  COLORREF text_color = RGB(0, 0, 0);
  UINT text_alignment = TA_LEFT | TA_TOP;
  POINT position{};
  /// Whether `LineTo` carries on the path's last figure.
  bool continues_figure = false;
  PathStage path_stage = PathStage::None;
  Path path;
};

/// A device context. The screen and metafiles have a bitmap without pixels, so that nothing is painted on them.
class Context final : public GdiObject {
 public:
  using Handle = HDC;
  static constexpr Kind kKind = Kind::Context;
  static constexpr RECT kScreen{0, 0, 1920, 1080};

  explicit Context(DWORD object_type);

  /// Its bitmap and clip region change only through the methods below.
  ContextState& State() { return state_; }
  void SetBitmap(std::shared_ptr<Bitmap> bitmap);
  void SetClip(RegionPointer clip);
  int Save();
  bool Restore(int level);

  RECT Bounds() const { return type == OBJ_MEMDC ? state_.bitmap->Bounds() : kScreen; }
  bool IsBuildingPath() const { return state_.path_stage == PathStage::Open; }

  const Canvas& OpenPixels() {
    if (!canvas_) canvas_.emplace(*state_.bitmap, state_.clip.get());
    return *canvas_;
  }

  /// Where the figures of one call go: the open path, or else an empty one that the caller then paints.
  Path& BeginFigures();
  void Fill(const Path& path, const LOGBRUSH& brush, int fill_mode);
  void Fill(const Path& path) { Fill(path, state_.brush->description, state_.fill_mode); }
  void FillSmoothly(const Path& path, COLORREF color);
  void Stroke(const Path& path);
  RegionPointer RegionInside(const Path& path);

  /// Adds a record to the metafile.
  void Record(DWORD record_type, DWORD parameter, std::span<const BYTE> data = {});
  std::vector<DWORD> TakeRecords() { return std::move(records_); }

 private:
  Stencil& StencilForBitmap();

  ContextState state_;
  std::vector<ContextState> saved_;
  std::vector<DWORD> records_;
  // These follow from the state and are made when first needed.
  std::optional<Canvas> canvas_;
  std::optional<Stencil> stencil_;
  // Kept between calls for their memory alone.
  Path figures_;
  ScanConverter scan_converter_;
};

/// Answers what `action` makes of the context, or `failure` when `dc` is none.
template <class Result, class Action>
Result WithContext(HDC dc, Result failure, Action action) {
  if (Context* context = Find<Context>(dc)) return static_cast<Result>(action(*context));
  SetLastError(ERROR_INVALID_HANDLE);
  return failure;
}

}  // namespace quor::posix
