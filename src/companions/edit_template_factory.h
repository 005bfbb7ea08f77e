#pragma once

#include "plotra/class_ids.h"
#include "plotra/edit_template.h"
#include "qvcore/object.h"

namespace quor::plotra {

class EditTemplateFactory final : public Object<EditTemplateFactory, IEditTemplateFactory> {
 public:
  static constexpr CLSID kClassID = CLSID_EditTemplateFactory;
  static constexpr const wchar_t* kClassName = L"EditTemplateFactory";

  HRESULT Generate(BSTR name, ILayer* layer, IEditTemplate** edit_template) override;
};

}  // namespace quor::plotra
