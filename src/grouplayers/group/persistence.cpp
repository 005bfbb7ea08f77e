// The stream of a group layer.
#include <algorithm>

#include "grouplayers/group/group_layer.h"
#include "orlan/or_fail.h"
#include "plotra/layer_source.h"

namespace quor::plotra {
namespace {

constexpr SHORT kStreamVersions[] = {4, 9, 11, 11, 12};

/// The stream version that brought each field.
enum Since : SHORT {
  kExpanded = 2,
  kAreaOfInterest = 3,
  kWeight = 4,
  kExtensions = 5,
  kDescription = 6,
  kSymbolLevels = 7,
  kLastScales = 8,
  kSymbolLevelsAdminFlag = 9,
  kEffects = 10,
  kSkippableChildren = 11,
  kOwnFilter = 12,  // before it, the group's transparency lives in its children
};

/// The transparency of a layer seen through its group, in percent. Older readers computed it in single precision and
/// truncated it, so that 0 and 1 make 0; the copy that they read must hold what they would have made.
SHORT CombineTransparency(SHORT child, SHORT group) {
  constexpr float kFull = 100;
  const float opaque = (1.0F - static_cast<float>(child) / kFull) * (1.0F - static_cast<float>(group) / kFull);
  return static_cast<SHORT>((1.0F - opaque) * kFull);
}

/// The base path is not persisted, yet it decides how the copy writes its source. Each pair of children is taken in
/// turn, the source's before the copy's.
void CopyRelativeBasePath(ILayer* source, ILayer* copy) {
  if (!source || !copy) return;
  const auto source_children = As<ICompositeLayer>(source);
  const auto copy_children = As<ICompositeLayer>(copy);
  if (source_children && copy_children) {
    for (LONG i = 0, count = Get(source_children, &ICompositeLayer::get_Count); i < count; ++i) {
      const auto source_child = Get(source_children, &ICompositeLayer::get_Layer, i);
      CopyRelativeBasePath(source_child, Get(copy_children, &ICompositeLayer::get_Layer, i));
    }
  }

  const auto source_wrapper = As<ILayerWrapper>(source);
  const auto copy_wrapper = As<ILayerWrapper>(copy);
  if (source_wrapper && copy_wrapper) {
    const auto source_inner = Get(source_wrapper, &ILayerWrapper::get_InnerLayer);
    CopyRelativeBasePath(source_inner, Get(copy_wrapper, &ILayerWrapper::get_InnerLayer));
  }

  const auto source_data = As<IDataLayer>(source);
  const auto copy_data = As<IDataLayer>(copy);
  if (source_data && copy_data)
    copy_data->put_RelativeBasePath(BString{Get(source_data, &IDataLayer::get_RelativeBasePath)});
}

/// Moves on past the framed object that begins at `start`, whatever became of reading it.
HRESULT SkipObjectAt(IStream* stream, ULONGLONG start) {
  RETURN_IF_FAILED(StrmUtil::SetCurPos(stream, start));
  CLSID class_id{};
  ULONG length = 0;
  RETURN_IF_FAILED(StreamReader{stream}.Guid(class_id).Long(length).Result());
  // Read, not sought over: a seek would pass the end of a cut stream unnoticed.
  BYTE chunk[1024];
  for (ULONG left = length; left > 0;) {
    const ULONG step = std::min<ULONG>(left, sizeof chunk);
    RETURN_IF_FAILED(QvStreamRead(stream, chunk, step));
    left -= step;
  }
  return S_OK;
}

/// A child that cannot be made or loaded is passed over, also one that ran out of memory, and the rest is read.
void LoadSkippableChild(StreamReader& in, ComPtr<ILayer>& child) {
  ULONGLONG start = 0;
  in.Then([&] { return StrmUtil::FindCurPos(in.Stream(), start); });
  if (!in.Ok()) return;
  const HRESULT result = ExtraSafeReadObject(child.PutVoid(), IID_ILayer, in.Stream());
  if (result != E_OUTOFMEMORY) return in.Check(result);
  child.Reset();
  in.Then([&] { return SkipObjectAt(in.Stream(), start); });
}

}  // namespace

HRESULT GroupLayer::Save(IStream* stream, BOOL clear_dirty) try {
  StreamWriter out{stream, kStreamVersions, clear_dirty};
  out.Text(settings_.name).Bool(settings_.visible).Bool(settings_.show_tips).Bool(settings_.cached);
  out.Double(settings_.minimum_scale).Double(settings_.maximum_scale);
  const LayerList children = children_.All();
  out.Count(children.size());
  for (const auto& child : children) out.Then([&] { return SaveChild(child, out); });
  out.Bool(expanded_).Object(extent_.StoredArea()).Double(weight_);
  if (out.Version() >= kSymbolLevelsAdminFlag) {
    SaveExtensions(out);
    out.Text(settings_.description).Bool(use_symbol_levels_);
    out.Double(settings_.last_minimum_scale).Double(settings_.last_maximum_scale).Bool(symbol_levels_admin_flag_);
  }
  if (out.Version() >= kEffects) {
    const bool in_children = out.Version() < kOwnFilter && !children.empty();
    out.Short(in_children ? SHORT{0} : effects_.Transparency()).Short(effects_.EffectB()).Short(effects_.EffectC());
  }
  if (out.Version() >= kOwnFilter) out.Object(effects_.Filter());
  return out.Result();
}
CATCH_RETURN()

HRESULT GroupLayer::SaveChild(ILayer* child, const StreamWriter& out) const {
  ComPtr<IUnknown> saved = child;
  if (out.Version() < kOwnFilter && Is<ILayerEffects>(child)) {
    RETURN_IF_FAILED(CloneThroughStream(child, saved.Put(), FALSE));  // the child itself stays as it is
    const auto effects = As<ILayerEffects>(saved);
    if (!effects) return E_FAIL;
    CopyRelativeBasePath(child, As<ILayer>(saved));
    effects->put_Transparency(
        CombineTransparency(Get(effects, &ILayerEffects::get_Transparency), effects_.Transparency()));
  }
  if (out.Version() < kSkippableChildren) return SaveObject(saved, out.Stream(), TRUE);
  return ExtraSafeWriteObject(saved, out.Stream(), out.ClearsDirty());
}

HRESULT GroupLayer::Load(IStream* stream) try {
  StreamReader in{stream, kStreamVersions};
  in.Text(settings_.name).Bool(settings_.visible).Bool(settings_.show_tips).Bool(settings_.cached);
  in.Double(settings_.minimum_scale).Double(settings_.maximum_scale);
  LoadChildren(in);
  if (in.Ok()) LoadSettings(in);
  if (in.Ok()) LoadEffects(in);
  RETURN_IF_FAILED(in.Result());

  ClearMaskingLayers();
  put_UseMasking(VARIANT_FALSE);
  if (in.Version() < kOwnFilter) MoveTransparencyToChildren();
  return S_OK;
}
CATCH_RETURN()

// The loaded children join those that the group already has.
void GroupLayer::LoadChildren(StreamReader& in) {
  in.List([&] {
    ComPtr<ILayer> child;
    if (in.Version() >= kSkippableChildren) {
      LoadSkippableChild(in, child);
    } else {
      in.Object(child);
    }
    if (child) Add(child);
  });
}

void GroupLayer::LoadSettings(StreamReader& in) {
  const SHORT version = in.Version();
  if (version >= kExpanded) {
    in.Bool(expanded_);
  } else {
    expanded_ = VARIANT_TRUE;
  }
  if (version >= kAreaOfInterest) in.Object(extent_.StoredArea());
  if (version >= kWeight) in.Double(weight_);
  if (version >= kExtensions) LoadExtensions(in);
  if (version >= kDescription) in.Text(settings_.description);
  if (SHORT dropped = 0; version == kDescription) in.Short(dropped);
  if (version >= kSymbolLevels) in.Bool(use_symbol_levels_);
  if (version >= kLastScales) {
    OrFail(in, [&](StreamReader& scales) {
      scales.Double(settings_.last_minimum_scale).Double(settings_.last_maximum_scale);
    });
  }
  if (version >= kSymbolLevelsAdminFlag) in.Bool(symbol_levels_admin_flag_);
}

void GroupLayer::LoadEffects(StreamReader& in) {
  if (in.Version() >= kEffects) {
    // Effects B and C are kept as they are read; the transparency only once all three are there.
    SHORT transparency = 0;
    SHORT effect = 0;
    in.Short(transparency);
    if (in.Short(effect).Ok()) effects_.put_EffectB(effect);
    if (in.Short(effect).Ok()) effects_.put_EffectC(effect);
    if (!in.Ok()) return;
    effects_.put_Transparency(transparency);
  }
  effects_.DropFilter();
  ComPtr<IDisplayFilter> filter;
  if (in.Version() >= kOwnFilter && in.Object(filter).Ok()) effects_.putref_DisplayFilter(filter);
}

void GroupLayer::MoveTransparencyToChildren() {
  const SHORT percent = effects_.Transparency();
  if (percent == 0 || children_.Empty()) return;
  for (const auto& child : children_.All()) {
    if (const auto effects = As<ILayerEffects>(child)) effects->put_Transparency(percent);
  }
  effects_.put_Transparency(0);
}

}  // namespace quor::plotra
