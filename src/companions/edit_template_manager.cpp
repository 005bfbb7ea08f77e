#include "companions/edit_template_manager.h"

#include <algorithm>

namespace quor::plotra {
namespace {

constexpr SHORT kStreamVersions[] = {kNotAtThisVersion, kNotAtThisVersion, kNotAtThisVersion, kNotAtThisVersion, 1, 2};

}  // namespace

HRESULT EditTemplateManager::get_Template(LONG index, IEditTemplate** edit_template) {
  RETURN_IF_NULL(edit_template);
  *edit_template = nullptr;
  return HasIndex(templates_, index) ? Answer(edit_template, templates_[index]) : DISP_E_BADINDEX;
}

HRESULT EditTemplateManager::Add(IEditTemplate* edit_template) try {
  RETURN_IF_NULL(edit_template);
  modified_ = true;
  templates_.emplace_back(edit_template);
  return S_OK;
}
CATCH_RETURN()

HRESULT EditTemplateManager::Remove(IEditTemplate* edit_template) {
  RETURN_IF_NULL(edit_template);
  const auto found = std::ranges::find(templates_, edit_template, &ComPtr<IEditTemplate>::Get);
  if (found == templates_.end()) return E_FAIL;
  modified_ = true;
  templates_.erase(found);
  return S_OK;
}

HRESULT EditTemplateManager::Save(IStream* stream, BOOL clear_dirty) try {
  RETURN_IF_NULL(stream);
  StreamWriter out{stream, kStreamVersions, clear_dirty};
  if (!out.Ok()) return E_FAIL;
  out.Count(templates_.size());
  for (const auto& edit_template : templates_) out.Object(edit_template);
  if (out.Version() >= 2) out.Byte(modified_);
  return out.Result();
}
CATCH_RETURN()

HRESULT EditTemplateManager::Load(IStream* stream) try {
  RETURN_IF_NULL(stream);
  templates_.clear();
  StreamReader in{stream, kStreamVersions};
  in.List([&] {
    ComPtr<IEditTemplate> loaded;
    if (in.SkippableObject(loaded).Ok() && loaded) in.Check(Add(loaded));
  });
  if (in.Version() >= 2) in.Byte(modified_);
  return in.Result();
}
CATCH_RETURN()

}  // namespace quor::plotra
