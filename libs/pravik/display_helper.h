#pragma once

#include "plotra/host/display.h"
#include "qvcore/property.h"

namespace quor {

/// Gives a display another reference scale for as long as the helper lives. The display may be null.
class DisplayHelper {
 public:
  DisplayHelper(IDisplay* display, double reference_scale)
      : display_(display),
        transformation_(Get(display, &IDisplay::get_DisplayTransformation)),
        earlier_scale_(Get(transformation_, &IDisplayTransformation::get_ReferenceScale)) {
    if (transformation_) transformation_->put_ReferenceScale(reference_scale);
  }
  DisplayHelper(const DisplayHelper&) = delete;
  DisplayHelper& operator=(const DisplayHelper&) = delete;
  ~DisplayHelper() {
    if (transformation_) transformation_->put_ReferenceScale(earlier_scale_);
  }

  /// The display to draw on.
  IDisplay* Display() const { return display_; }

 private:
  ComPtr<IDisplay> display_;
  ComPtr<IDisplayTransformation> transformation_;
  double earlier_scale_;
};

}  // namespace quor
