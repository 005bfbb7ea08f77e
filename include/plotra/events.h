// The outgoing interfaces of the layers. A sink's result is ignored.
#pragma once

#include "plotra/com.h"

struct IElement;
struct IElementSet;

struct COM_INTERFACE(ILayerEvents, IUnknown, "BDA426B2-A692-11D2-A300-080009B6F22B") {
  /// Sent before the layer stores the new value.
  virtual HRESULT VisibilityChanged(VARIANT_BOOL visible) = 0;
};

struct COM_INTERFACE(ICorvelSelectionEvents, IUnknown, "B97617BE-5A52-11D3-9F6C-00C04F6BC886") {
  virtual HRESULT SelectionChanged() = 0;
};

struct COM_INTERFACE(IDefinitionExpressionEvents, IUnknown, "78C6D12C-634E-495E-86B5-17A5D89FB06A") {
  virtual HRESULT DefinitionExpressionChanged(IUnknown* layer) = 0;
};

struct COM_INTERFACE(IGraphicsContainerEvents, IUnknown, "8694707C-D4E2-4F77-A02F-D36397A8534D") {
  virtual HRESULT ElementAdded(IElement* element) = 0;
  /// The set that was handed in, even if some of its elements were refused.
  virtual HRESULT ElementsAdded(IElementSet* elements) = 0;
  /// Sent while the element is still in the container.
  virtual HRESULT ElementDeleted(IElement* element) = 0;
  virtual HRESULT AllElementsDeleted() = 0;
  virtual HRESULT ElementUpdated(IElement* element) = 0;
};
