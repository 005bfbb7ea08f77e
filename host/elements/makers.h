// One-line makers of graphic elements. Each throws std::invalid_argument when the element refuses what it is given.
#pragma once

#include <initializer_list>

#include "plotra/host/element.h"
#include "qvcore/property.h"

namespace quor::host {

/// A marker, line or fill element, as `geometry` and `symbol` make it.
ComPtr<IElement> MakeShapeElement(IGeometry* geometry, ISymbol* symbol);

/// Without a `symbol`, the text has that of a new text symbol.
ComPtr<IElement> MakeTextElement(IGeometry* place, const String& text, ITextSymbol* symbol = nullptr);

ComPtr<IElement> MakeGroupElement(std::initializer_list<IElement*> members);

/// The z-order of each element is its position.
ComPtr<IElementSet> MakeElementSet(std::initializer_list<IElement*> elements);

}  // namespace quor::host
