#include "grouplayers/group/queries.h"

#include "plotra/host/system.h"
#include "resources/strings.h"

namespace quor::plotra {
namespace {

constexpr const wchar_t* kChildIndent = L"   ";
constexpr const wchar_t* kDetailsIndent = L"      ";

/// Null when the child is not asked, fails, or finds nothing.
ComPtr<IArray> IdentifyChild(ILayer* child, double scale, IGeometry* geometry, ITrackCancel* cancel) {
  const auto identify = As<IIdentify>(child);
  if (!identify || !IsLayerVisibleAtScale(child, scale)) return nullptr;
  const auto cancellable = As<IIdentify2>(identify);
  ComPtr<IArray> results;
  const HRESULT result = cancellable ? cancellable->Identify(geometry, cancel, results.Put())
                                     : identify->Identify(geometry, results.Put());
  return SUCCEEDED(result) ? results : nullptr;
}

HRESULT AppendChildDetails(ILayer* child, const String& indent, String& text) {
  const String next_line = kLineBreak + indent;
  String name;
  RETURN_IF_FAILED(child->get_Name(name.Put()));
  text += next_line + Text(StringId::ChildName, name) + next_line;

  const auto publish = As<IPublishLayer>(child);
  if (!publish) {
    text += Text(StringId::ChildType, Text(StringId::UnknownChildType)) + kLineBreak;
    return S_OK;
  }
  VARIANT_BOOL publishable = VARIANT_FALSE;
  String type;
  RETURN_IF_FAILED(publish->get_Publishable(&publishable));
  RETURN_IF_FAILED(publish->get_LayerTypeName(type.Put()));
  text += Text(StringId::ChildType, type) + next_line;
  if (publishable != VARIANT_TRUE) return S_OK;

  if (!Is<IGroupLayer>(child)) {
    VARIANT_BOOL valid = VARIANT_FALSE;
    RETURN_IF_FAILED(publish->get_DataValid(&valid));
    text += Text(valid == VARIANT_TRUE ? StringId::ChildDataValid : StringId::ChildDataInvalid) + next_line;
  }
  String details;
  RETURN_IF_FAILED(publish->GetDataDetails(BString{indent + kDetailsIndent}, details.Put()));
  text += details.empty() ? kLineBreak : Text(StringId::ChildDetails, details) + indent;
  return S_OK;
}

}  // namespace

HRESULT GroupQueries::Identify(IGeometry* geometry, ITrackCancel* cancel, IArray** results) try {
  RETURN_IF_FAILED(Answer(results, nullptr));
  VARIANT_BOOL go_on = VARIANT_TRUE;
  const auto ask_tracker = [&] {
    if (cancel) cancel->Continue(&go_on);
  };
  ask_tracker();
  ComPtr<IArray> all;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_Array, all));
  for (const auto& child : children_.All()) {
    if (!go_on) break;
    ask_tracker();
    const auto found = IdentifyChild(child, identify_scale_, geometry, cancel);
    for (LONG i = 0, count = Get(found, &IArray::get_Count); go_on && i < count; ++i) {
      all->Add(Get(found, &IArray::get_Element, i));
      ask_tracker();
    }
  }
  return Answer(results, all);
}
CATCH_RETURN()

HRESULT GroupQueries::GetTipText(IDisplay* display, double x, double y, double tolerance, BSTR* text) try {
  RETURN_IF_NULL(text);
  *text = nullptr;
  if (!settings_.show_tips) return S_FALSE;
  const auto transformation = Get(display, &IDisplay::get_DisplayTransformation);
  if (display && !transformation) return E_FAIL;
  const double scale = Get(transformation, &IDisplayTransformation::get_MapScale);

  for (const auto& child : children_.All()) {
    if (!IsLayerVisibleAtScale(child, scale) || !Get(child, &ILayer::get_ShowTips)) continue;
    if (const auto with_display = As<ILayerImpl>(child)) {
      with_display->GetTipText(display, x, y, tolerance, text);
    } else {
      child->get_TipText(x, y, tolerance, text);
    }
    if (*text) return S_OK;
  }
  return S_FALSE;
}
CATCH_RETURN()

HRESULT GroupQueries::GetDataDetails(BSTR prefix, BSTR* text) try {
  RETURN_IF_NULL(text);
  String details = String{prefix} + Text(StringId::ContainedLayers) + kLineBreak;
  for (const auto& child : children_.All()) {
    if (FAILED(AppendChildDetails(child, String{prefix} + kChildIndent, details))) return E_FAIL;
  }
  if (!children_.Empty()) details += kLineBreak;
  return Answer(text, details);
}
CATCH_RETURN()

}  // namespace quor::plotra
