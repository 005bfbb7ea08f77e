// The classes through which a client receives a layer's events without being kept alive by it.
#pragma once

#include "plotra/class_ids.h"
#include "plotra/events.h"
#include "qvcore/connection_helper.h"

namespace quor::plotra {

class CorvelSelectionEventsHelper final
    : public Object<CorvelSelectionEventsHelper, ConnectionHelper<ICorvelSelectionEvents>> {
 public:
  static constexpr CLSID kClassID = CLSID_CorvelSelectionEventsHelper;
  static constexpr const wchar_t* kClassName = L"CorvelSelectionEventsHelper";

  HRESULT SelectionChanged() override { return Forward(&ICorvelSelectionEvents::SelectionChanged); }
};

class DefinitionExpressionEventsHelper final
    : public Object<DefinitionExpressionEventsHelper, ConnectionHelper<IDefinitionExpressionEvents>> {
 public:
  static constexpr CLSID kClassID = CLSID_DefinitionExpressionEventsHelper;
  static constexpr const wchar_t* kClassName = L"DefinitionExpressionEventsHelper";

  HRESULT DefinitionExpressionChanged(IUnknown* layer) override {
    return Forward(&IDefinitionExpressionEvents::DefinitionExpressionChanged, layer);
  }
};

class GraphicsContainerEventsHelper final
    : public Object<GraphicsContainerEventsHelper, ConnectionHelper<IGraphicsContainerEvents>> {
  using Events = IGraphicsContainerEvents;

 public:
  static constexpr CLSID kClassID = CLSID_GraphicsContainerEventsHelper;
  static constexpr const wchar_t* kClassName = L"GraphicsContainerEventsHelper";

  HRESULT ElementAdded(IElement* element) override { return Forward(&Events::ElementAdded, element); }
  HRESULT ElementsAdded(IElementSet* elements) override { return Forward(&Events::ElementsAdded, elements); }
  HRESULT ElementDeleted(IElement* element) override { return Forward(&Events::ElementDeleted, element); }
  HRESULT AllElementsDeleted() override { return Forward(&Events::AllElementsDeleted); }
  HRESULT ElementUpdated(IElement* element) override { return Forward(&Events::ElementUpdated, element); }
};

}  // namespace quor::plotra
