// ShareSheetDrag: the drag of the share dispatcher's sheet. The sheet follows the finger downwards (never above
// its resting place); on release it is dismissed when it was dragged more than kShareSheetDismissDistance or
// let go with a downward speed above kShareSheetFlingVelocity, else it goes back.
//
//   drag.press(y, clock.elapsed());  drag.move(y2, clock.elapsed());  bool gone = drag.release(clock.elapsed());
//
// Positions in logical pixels, times from a monotonic clock. Pure; UI thread by use.
#pragma once

#include "foundation/async/duration.h"

#include <deque>
#include <optional>

namespace halvoren {

inline constexpr double kShareSheetDismissDistance = 96;
inline constexpr double kShareSheetFlingVelocity = 700;  // px/s

// Whether a release at `offset` with the downward `velocity` dismisses the sheet.
bool shareSheetReleaseDismisses(double offset, double velocity);

class ShareSheetDrag {
 public:
  void press(double y, foundation::Duration at);
  // The sheet's offset below its resting place after the finger moved to `y`.
  double move(double y, foundation::Duration at);
  // Ends the drag; whether the sheet is dismissed.
  bool release(foundation::Duration at);
  void cancel();

  bool active() const { return startY_.has_value(); }
  double offset() const { return offset_; }
  // Downward speed over the last 100 ms of movement, in px/s.
  double velocity(foundation::Duration at) const;

 private:
  struct Sample {
    double y;
    foundation::Duration at;
  };
  std::optional<double> startY_;
  double offset_ = 0;
  std::deque<Sample> samples_;
};

}  // namespace halvoren
