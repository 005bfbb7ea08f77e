#pragma once

#include "plotra/host/display.h"
#include "qvcore/property.h"
#include "qvcore/scoped_property.h"

namespace quor {

/// Gives a display another reference scale for as long as the helper lives. The display may be null.
class DisplayHelper {
 public:
  DisplayHelper(IDisplay* display, double reference_scale)
      : display_(display),
        reference_scale_(Get(display, &IDisplay::get_DisplayTransformation),
                         &IDisplayTransformation::get_ReferenceScale, &IDisplayTransformation::put_ReferenceScale,
                         reference_scale) {}

  /// The display to draw on.
  IDisplay* Display() const { return display_; }

 private:
  ComPtr<IDisplay> display_;
  ScopedProperty<IDisplayTransformation, double> reference_scale_;
};

}  // namespace quor
