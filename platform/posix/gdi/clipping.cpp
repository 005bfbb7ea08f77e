/*
 * Combines regions, both those behind handles and the clip of a device context. A context without
 * a clip has a null pointer and counts as open over its whole bounds. Regions are shared by
 * pointer and combining builds a new one, so a handle and a context can hold the same region
 * without one call changing the other's. Clip changes go through `Context::SetClip`, which also
 * drops the canvas made for the old clip.
 */
#include "platform/posix/gdi/context.h"
#include "platform/posix/system/text.h"

using namespace quor::posix;

namespace {

// Relies on the five modes having consecutive values.
bool IsMode(int mode) { return mode >= RGN_AND && mode <= RGN_COPY; }

RegionPointer ClipOrBounds(Context& context) {
  const RegionPointer& clip = context.State().clip;
  return clip ? clip : std::make_shared<Region>(context.Bounds());
}

int CombineClip(Context& context, RegionPointer region, int mode) {
  // Intersecting with no clip takes the region as it is, even where it reaches past the bounds.
  // The other modes need something to start from: excluding a corner from an unclipped context
  // leaves its bounds without that corner.
  const bool replaces = mode == RGN_COPY || (mode == RGN_AND && !context.State().clip);
  context.SetClip(replaces ? std::move(region) : std::make_shared<Region>(*ClipOrBounds(context), *region, mode));
  return context.State().clip->Complexity();
}

int CombineClip(HDC dc, const RECT& box, int mode) {
  return WithContext(dc, RGN_ERROR,
                     [&](Context& context) { return CombineClip(context, std::make_shared<Region>(box), mode); });
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return MakeHandle<RegionObject>(std::make_shared<Region>(Between(left, top, right, bottom)));
}

int CombineRgn(HRGN result, HRGN first, HRGN second, int mode) {
  RegionObject* target = Find<RegionObject>(result);
  const RegionObject* a = Find<RegionObject>(first);
  const RegionObject* b = Find<RegionObject>(second);
  // `second` matters only when combining, so a copy may pass null for it.
  if (!target || !a || !IsMode(mode) || (!b && mode != RGN_COPY)) return RGN_ERROR;
  // The new region is complete before it is assigned, so `result` may be the same handle as
  // `first` or `second`.
  target->region = mode == RGN_COPY ? a->region : std::make_shared<Region>(*a->region, *b->region, mode);
  return target->region->Complexity();
}

int ExtSelectClipRgn(HDC dc, HRGN region, int mode) {
  return WithContext(dc, RGN_ERROR, [&](Context& context) {
    if (const RegionObject* object = Find<RegionObject>(region); object && IsMode(mode))
      return CombineClip(context, object->region, mode);
    // A null handle is valid only with `RGN_COPY`, where it removes the clip. A handle that is not
    // a region ends here as an error, as does a bad mode.
    if (region || mode != RGN_COPY) return RGN_ERROR;
    context.SetClip(nullptr);
    return SIMPLEREGION;
  });
}

int SelectClipRgn(HDC dc, HRGN region) { return ExtSelectClipRgn(dc, region, RGN_COPY); }
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  return CombineClip(dc, Between(left, top, right, bottom), RGN_AND);
}
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  return CombineClip(dc, Between(left, top, right, bottom), RGN_DIFF);
}

BOOL SelectClipPath(HDC dc, int mode) {
  return WithContext(dc, FALSE, [&](Context& context) {
    ContextState& state = context.State();
    if (!IsMode(mode)) return Fail(ERROR_INVALID_PARAMETER);
    if (state.path_stage != PathStage::Ended) return Fail(ERROR_CAN_NOT_COMPLETE);
    // Read before `AbortPath` below discards the path. The checks above come earlier still, so a
    // call they refuse leaves the path in place.
    const bool has_figures = !state.path.IsEmpty();
    if (context.type == OBJ_ENHMETADC) {
      context.Record(EMR_SELECTCLIPPATH, static_cast<DWORD>(mode));
    } else if (has_figures) {
      CombineClip(context, context.RegionInside(state.path), mode);
    }
    return AbortPath(dc) && has_figures ? TRUE : FALSE;
  });
}

int GetClipRgn(HDC dc, HRGN region) {
  Context* context = Find<Context>(dc);
  RegionObject* target = Find<RegionObject>(region);
  if (!context || !target) return -1;
  // Here `region` keeps its old content, and 0 tells the caller that there is no clip.
  if (!context->State().clip) return 0;
  target->region = context->State().clip;
  return 1;
}

int GetClipBox(HDC dc, RECT* box) {
  if (!box) return RGN_ERROR;
  return WithContext(dc, RGN_ERROR, [box](Context& context) {
    // The clip may reach past the bounds, so it is cut to them before it is measured.
    const Region visible{*ClipOrBounds(context), Region{context.Bounds()}, RGN_AND};
    *box = visible.Complexity() == NULLREGION ? RECT{} : visible.Extent();
    return visible.Complexity();
  });
}

BOOL PtVisible(HDC dc, int x, int y) {
  return WithContext(dc, FALSE, [&](Context& context) {
    // Both tests are needed, for a clip can contain points outside the bounds.
    return Region{context.Bounds()}.Contains(x, y) && ClipOrBounds(context)->Contains(x, y);
  });
}
