/*
 * Builds graphic elements in one call each, turning a failed HRESULT from a setter into an
 * exception. A maker creates the object, fills it through its COM methods and returns it; on a
 * throw the local smart pointer releases the half-built object.
 */
#include "host/elements/makers.h"

#include <stdexcept>

#include "host/elements/element_set.h"
#include "host/elements/group_element.h"
#include "host/elements/shape_element.h"
#include "host/elements/text_element.h"

namespace quor::host {
namespace {

// Success codes other than S_OK pass, because only FAILED counts.
void Require(HRESULT result) {
  if (FAILED(result)) throw std::invalid_argument("cannot make the element");
}

}  // namespace

ComPtr<IElement> MakeShapeElement(IGeometry* geometry, ISymbol* symbol) {
  const auto element = Make<ShapeElement>();
  Require(element->putref_Geometry(geometry));
  Require(element->putref_Symbol(symbol));
  return element;
}

ComPtr<IElement> MakeTextElement(IGeometry* place, const String& text, ITextSymbol* symbol) {
  const auto element = Make<TextElement>();
  Require(element->putref_Geometry(place));
  Require(element->put_Text(BString{text}));
  if (symbol) Require(element->putref_Symbol(symbol));
  return element;
}

ComPtr<IElement> MakeGroupElement(std::initializer_list<IElement*> members) {
  const auto group = Make<GroupElement>();
  for (IElement* member : members) Require(group->AddElement(member));
  return group;
}

ComPtr<IElementSet> MakeElementSet(std::initializer_list<IElement*> elements) {
  const auto set = Make<ElementSet>();
  LONG z_order = 0;
  // Three elements get z-orders 0, 1 and 2; a null one throws, since Add refuses it.
  for (IElement* element : elements) Require(set->Add(element, z_order++));
  return set;
}

}  // namespace quor::host
