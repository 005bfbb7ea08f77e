#pragma once

#include "qvcore/clone.h"

namespace quor::plotra {

/// What edit templates and their manager have in common: documents hold them from version 4 on, and they tell neither
/// whether they are dirty nor their size. The class adds Load and Save.
class TemplatePersistence
    : public Implements<IPersistStream, SupportedFrom<IDocumentVersionSupport, quorTelvarVersion4>> {
 public:
  HRESULT IsDirty() override { return E_NOTIMPL; }
  HRESULT GetSizeMax(ULARGE_INTEGER* /*size*/) override { return E_NOTIMPL; }
  HRESULT ConvertToSupportedObject(quorTelvarVersion /*version*/, IUnknown** substitute) override {
    return Answer(substitute, nullptr);
  }
};

}  // namespace quor::plotra
