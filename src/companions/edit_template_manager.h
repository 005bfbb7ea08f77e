#pragma once

#include <vector>

#include "companions/template_persistence.h"
#include "plotra/class_ids.h"
#include "plotra/edit_template.h"

namespace quor::plotra {

class EditTemplateManager final
    : public Object<EditTemplateManager, IEditTemplateManager, IEditTemplateManagerAdmin, TemplatePersistence> {
 public:
  static constexpr CLSID kClassID = CLSID_EditTemplateManager;
  static constexpr const wchar_t* kClassName = L"EditTemplateManager";

  // IEditTemplateManager
  HRESULT get_Count(LONG* count) override { return Answer(count, templates_.size()); }
  HRESULT get_Template(LONG index, IEditTemplate** edit_template) override;

  // IEditTemplateManagerAdmin
  HRESULT Add(IEditTemplate* edit_template) override;
  HRESULT Remove(IEditTemplate* edit_template) override;
  HRESULT get_Modified(VARIANT_BOOL* modified) override { return Answer(modified, modified_ != 0); }

  // IPersistStream
  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;

 private:
  std::vector<ComPtr<IEditTemplate>> templates_;
  BYTE modified_ = false;
};

}  // namespace quor::plotra
