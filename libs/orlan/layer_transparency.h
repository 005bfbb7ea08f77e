#pragma once

#include "plotra/host/display.h"
#include "qvcore/com_ptr.h"

namespace quor {

/// A layer's display filter, and the transparency that goes with it.
struct LayerTransparency {
  ComPtr<IDisplayFilter> filter;
  SHORT percent = 0;

  /// Anything but 0 makes the filter a transparency filter of that strength; 0 removes such a filter.
  void SetPercent(SHORT new_percent);
  /// Keeps a copy of `source`, or no filter when it cannot be copied, and takes the percentage from it.
  void AdoptCopyOf(IUnknown* source);
  /// IDisplayFilterManager::get_DisplayFilter.
  HRESULT AnswerCopy(IUnknown** copy) const;
};

}  // namespace quor
