#include "orlan/graphics_container_select.h"

#include <algorithm>

#include "qvcore/enumerator.h"

namespace quor {

HRESULT GraphicsContainerSelect::SelectElement(IElement* element) try {
  RETURN_IF_NULL(element);
  return selected_.try_emplace(element, Selected{element, selections_++}).second ? S_OK : S_FALSE;
}
CATCH_RETURN()

HRESULT GraphicsContainerSelect::UnselectElement(IElement* element) {
  RETURN_IF_NULL(element);
  return selected_.erase(element) > 0 ? S_OK : S_FALSE;
}

HRESULT GraphicsContainerSelect::UnselectAllElements() {
  selected_.clear();
  return S_OK;
}

HRESULT GraphicsContainerSelect::get_SelectedElements(IEnumElement** elements) try {
  std::vector<IElement*> ordered;
  for (const auto& entry : selected_) ordered.push_back(entry.first);
  std::ranges::sort(ordered, {}, [this](IElement* element) { return selected_.at(element).sequence; });
  return AnswerEnumerator(elements, ordered);
}
CATCH_RETURN()

}  // namespace quor
