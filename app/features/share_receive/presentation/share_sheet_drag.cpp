#include "app/features/share_receive/presentation/share_sheet_drag.h"

#include <algorithm>
#include <chrono>

namespace halvoren {

namespace {

constexpr foundation::Duration kShareSheetVelocityWindow = std::chrono::milliseconds(100);

}  // namespace

bool shareSheetReleaseDismisses(double offset, double velocity) {
  return offset > kShareSheetDismissDistance || velocity > kShareSheetFlingVelocity;
}

void ShareSheetDrag::press(double y, foundation::Duration at) {
  startY_ = y;
  offset_ = 0;
  samples_.clear();
  samples_.push_back({y, at});
}

double ShareSheetDrag::move(double y, foundation::Duration at) {
  if (!startY_) return offset_;
  offset_ = std::max(0.0, y - *startY_);
  samples_.push_back({y, at});
  while (samples_.size() > 2 && at - samples_.front().at > kShareSheetVelocityWindow) samples_.pop_front();
  return offset_;
}

double ShareSheetDrag::velocity(foundation::Duration at) const {
  if (samples_.size() < 2) return 0;
  const Sample& first = samples_.front();
  const Sample& last = samples_.back();
  // A finger that rested before letting go has no speed left.
  if (at - last.at > kShareSheetVelocityWindow) return 0;
  const double seconds = std::chrono::duration<double>(last.at - first.at).count();
  if (seconds <= 0) return 0;
  return (last.y - first.y) / seconds;
}

bool ShareSheetDrag::release(foundation::Duration at) {
  if (!startY_) return false;
  const bool dismiss = shareSheetReleaseDismisses(offset_, velocity(at));
  cancel();
  return dismiss;
}

void ShareSheetDrag::cancel() {
  startY_.reset();
  samples_.clear();
  if (offset_ < 0) offset_ = 0;
}

}  // namespace halvoren
