// Moves within one draw-order list, and snapshots of it. None of them sends an event.
#pragma once

#include "grouplayers/graphics/draw_order_lists.h"

namespace quor::plotra {

HRESULT BringToFrontInList(DrawOrderLists& lists, int list, IEnumElement* elements);
HRESULT SendToBackInList(DrawOrderLists& lists, int list, IEnumElement* elements);
HRESULT SendBackwardInList(DrawOrderLists& lists, int list, IEnumElement* elements);
HRESULT BringForwardInList(DrawOrderLists& lists, int list, IEnumElement* elements);

HRESULT GetElementOrderInList(const DrawOrderLists& lists, int list, IEnumElement* elements, VARIANT* order);
HRESULT PutElementOrderInList(DrawOrderLists& lists, int list, const VARIANT& order);

}  // namespace quor::plotra
