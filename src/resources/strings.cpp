#include "resources/strings.h"

namespace quor::plotra {
namespace {

const ResourceModule* g_resourceModule = nullptr;

const wchar_t* OwnText(StringId id) {
  using enum StringId;
  switch (id) {
    case NullValue: return L"<Null>";
    case FeatureCount: return L"Feature count:  %ld";
  }
  return L"";
}

}  // namespace

void UseResourceModule(const ResourceModule* localized) { g_resourceModule = localized; }

String Text(StringId id) {
  const wchar_t* translated = g_resourceModule ? g_resourceModule->FindText(static_cast<UINT>(id)) : nullptr;
  return translated ? translated : OwnText(id);
}

void ReportError(StringId message, StringId caption, HWND owner) {
  QvMessageBox(owner, Text(message), Text(caption), MB_OK | MB_ICONERROR);
}

}  // namespace quor::plotra
