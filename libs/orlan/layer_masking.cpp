/*
 * Keeps pairs of a layer and a mask, and draws the masks into the display ahead of the layer.
 * MaskLayer saves the display's clip region, then either draws the masks at once or, when a pair
 * names levels, registers this object as the layer's controller. In that case the masks are drawn
 * by UpdateLevelMasking, which starts from the saved clip again for the level it is given.
 * CleanupMasking ends the cycle by detaching the controller and restoring the clip, so the saved
 * clip exists just between those two calls.
 */
#include "orlan/layer_masking.h"

#include <algorithm>

#include "plotra/host/symbol.h"
#include "plotra/host/system.h"
#include "qvcore/scoped_property.h"

namespace quor {
namespace {

void DrawAsMask(ILayer* mask, IDisplay* display, ISpatialReference* reference, ITrackCancel* cancel) {
  if (reference) mask->putref_SpatialReference(reference);
  // A mask that is a child of a group still has the level of its last draw, at which it may have nothing to show.
  if (const auto level = As<IMapLevel>(mask)) level->put_MapLevel(kAllDrawLevels);
  // The mask is an ordinary layer that may also draw for itself, so the flag is set for the length
  // of this call and then put back.
  const ScopedProperty as_mask{mask, &IAdvancedLayerDrawingAdmin::get_DrawAsMask,
                               &IAdvancedLayerDrawingAdmin::put_DrawAsMask, VARIANT_TRUE};
  mask->Draw(quorDrawPhase::Geography, display, cancel);
}

/// Those of `pairs` that apply at `level`. All of them do while a layer is not drawn level by level.
template <class Pairs>
void DrawMasks(const Pairs& pairs, LONG level, IDisplay* display, ISpatialReference* reference, ITrackCancel* cancel,
               VARIANT_BOOL& keep_going) {
  for (const auto& pair : pairs) {
    // A pair with levels {1, 3} is skipped at level 2 and drawn at level 3; one with an empty list
    // is drawn at both.
    if (level >= 0 && !pair.levels.empty() && std::ranges::count(pair.levels, level) == 0) continue;
    DrawAsMask(pair.mask, display, reference, cancel);
    // Any answer but S_OK counts as a cancel. Without a tracker nothing writes keep_going, so the
    // caller must pass it in as true: a false value would end the loop after the first mask.
    if (cancel && cancel->Continue(&keep_going) != S_OK) keep_going = VARIANT_FALSE;
    if (!keep_going) return;
  }
}

}  // namespace

/// The clip region that a display had.
class LayerMasking::SavedClip {
 public:
  // GetClipRgn copies into a region that must exist already, hence the empty one made first. It
  // answers 1 when the device context has a clip region and 0 when it has none. The initializers
  // depend on the members being declared in this order.
  explicit SavedClip(IDisplay* display)
      : dc_(FromOleHandle<HDC>(Get(display, &IDisplay::get_hDC))),
        region_(CreateRectRgn(0, 0, 0, 0)),
        clipped_(dc_ && GetClipRgn(dc_, region_) > 0) {}
  // The object owns its region handle, and a copy would delete it a second time.
  SavedClip(const SavedClip&) = delete;
  SavedClip& operator=(const SavedClip&) = delete;
  ~SavedClip() { DeleteObject(region_); }

  void Restore() const {
    // A null region removes clipping altogether, which is the right state for a display that had
    // no clip region.
    if (dc_) SelectClipRgn(dc_, clipped_ ? region_ : nullptr);
  }

 private:
  HDC dc_;
  HRGN region_;
  bool clipped_;
};

// Constructor and destructor are defined here because the unique_ptr member needs the complete
// SavedClip, which the header only declares.
LayerMasking::LayerMasking() = default;

LayerMasking::~LayerMasking() = default;

HRESULT LayerMasking::put_MaskingLayers(ILayer* layer, IArray* masks) try {
  RETURN_IF_NULL(layer, masks);
  if (SameObject(layer, this)) return E_INVALIDARG;
  std::vector<Pair> added;
  for (LONG i = 0, count = Get(masks, &IArray::get_Count); i < count; ++i) {
    const auto mask = As<ILayer>(Get(masks, &IArray::get_Element, i));
    // A mask has to answer the interface through which DrawAsMask sets its flag. One bad element
    // refuses the whole array before the existing pairs are touched.
    if (!Is<IAdvancedLayerDrawingAdmin>(mask) || SameObject(mask, layer)) return E_INVALIDARG;
    added.push_back({layer, mask, {}});
  }
  // The new masks replace the old ones, level lists included, so an empty array just clears the
  // layer's masking. Appending the new pairs in one block keeps those of a layer adjacent, which
  // get_MaskedLayers relies on.
  ClearMasking(layer);
  pairs_.insert(pairs_.end(), added.begin(), added.end());
  return S_OK;
}
CATCH_RETURN()

HRESULT LayerMasking::get_MaskingLayers(ILayer* layer, IArray** masks) try {
  RETURN_IF_NULL(layer, masks);
  ComPtr<IArray> array;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_Array, array));
  for (const Pair& pair : PairsOf(layer)) RETURN_IF_FAILED(array->Add(pair.mask));
  return Answer(masks, array);
}
CATCH_RETURN()

HRESULT LayerMasking::ClearMasking(ILayer* layer) {
  RETURN_IF_NULL(layer);
  std::erase_if(pairs_, [layer](const Pair& pair) { return SameObject(pair.layer, layer); });
  return S_OK;
}

HRESULT LayerMasking::get_MaskedLayers(IArray** layers) {
  RETURN_IF_NULL(layers);
  ComPtr<IArray> array;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_Array, array));
  const ILayer* previous = nullptr;  // the pairs of one layer stand together
  for (const Pair& pair : pairs_) {
    if (std::exchange(previous, pair.layer) != pair.layer) RETURN_IF_FAILED(array->Add(pair.layer));
  }
  return Answer(layers, array);
}

HRESULT LayerMasking::put_LevelMasking(ILayer* layer, ILayer* mask, VARIANT levels) try {
  Pair* pair = FindPair(layer, mask);
  // The type must match exactly, so an array passed by reference is refused.
  if (!pair || (levels.vt != VT_EMPTY && levels.vt != (VT_ARRAY | VT_I4))) return E_INVALIDARG;
  const SafeArray array{levels};
  const auto values = array.Elements<LONG>(VT_I4);
  pair->levels.assign(values.begin(), values.end());
  return S_OK;
}
CATCH_RETURN()

HRESULT LayerMasking::get_LevelMasking(ILayer* layer, ILayer* mask, VARIANT* levels) try {
  const Pair* pair = FindPair(layer, mask);
  return pair ? Answer(levels, MakeVariantArray(pair->levels)) : E_INVALIDARG;
}
CATCH_RETURN()

HRESULT LayerMasking::UpdateLevelMasking(ILayer* layer, IDisplay* display, ISpatialReference* reference,
                                         ITrackCancel* cancel, VARIANT_BOOL* keep_going, LONG level) try {
  RETURN_IF_NULL(layer, display, keep_going);
  // There is a saved clip only after MaskLayer has answered true and until CleanupMasking runs.
  if (!unmasked_clip_) return E_UNEXPECTED;
  // The layer is in the middle of its draw, and the masks' own draws end by removing the display's filter.
  display->putref_Filter(nullptr);
  // Going back to the unmasked clip first keeps the masks of the level before from cutting into
  // this one.
  unmasked_clip_->Restore();
  DrawMasks(PairsOf(layer), level, display, reference, cancel, *keep_going);
  return display->putref_Filter(
      As<IDisplayFilter>(Get(As<IDisplayFilterManager>(layer), &IDisplayFilterManager::get_DisplayFilter)));
}
CATCH_RETURN()

HRESULT LayerMasking::IsLayerMasked(ILayer* layer, VARIANT_BOOL* masked) try {
  return Answer(masked, use_masking_ && !PairsOf(layer).empty());
}
CATCH_RETURN()

bool LayerMasking::MaskLayer(ILayer* layer, IDisplay* display, ISpatialReference* reference, ITrackCancel* cancel,
                             VARIANT_BOOL& keep_going) {
  if (!use_masking_) return false;
  // This is a copy that holds references, so the loop over it stays valid even if drawing a mask
  // leads to a change in pairs_.
  const std::vector<Pair> pairs = PairsOf(layer);
  if (pairs.empty()) return false;

  // The clip has to be saved before the first mask changes it.
  unmasked_clip_ = std::make_unique<SavedClip>(display);
  const auto admin = As<IAdvancedLayerDrawingAdmin>(layer);
  // One pair with levels is enough to defer all the layer's masks to UpdateLevelMasking; those
  // without levels are then drawn again at each level it is called for.
  if (admin && std::ranges::any_of(pairs, [](const Pair& pair) { return !pair.levels.empty(); })) {
    admin->putref_LevelMaskingController(this);
  } else {
    DrawMasks(pairs, kAllDrawLevels, display, reference, cancel, keep_going);
  }
  return true;
}

void LayerMasking::CleanupMasking(ILayer* layer) {
  if (const auto admin = As<IAdvancedLayerDrawingAdmin>(layer)) admin->putref_LevelMaskingController(nullptr);
  // Moving the pointer out empties the member, so a second cleanup restores nothing and a late
  // UpdateLevelMasking is refused.
  if (const auto clip = std::move(unmasked_clip_)) clip->Restore();
}

void LayerMasking::RemoveMaskingLayer(ILayer* mask) {
  std::erase_if(pairs_, [mask](const Pair& pair) { return SameObject(pair.mask, mask); });
}

std::vector<LayerMasking::Pair> LayerMasking::PairsOf(ILayer* layer) const {
  std::vector<Pair> found;
  std::ranges::copy_if(pairs_, std::back_inserter(found),
                       [layer](const Pair& pair) { return SameObject(pair.layer, layer); });
  return found;
}

// The pointer leads into pairs_ and is valid only until pairs are added or removed.
LayerMasking::Pair* LayerMasking::FindPair(ILayer* layer, ILayer* mask) {
  const auto found = std::ranges::find_if(
      pairs_, [&](const Pair& pair) { return SameObject(pair.layer, layer) && SameObject(pair.mask, mask); });
  return found == pairs_.end() ? nullptr : &*found;
}

}  // namespace quor
