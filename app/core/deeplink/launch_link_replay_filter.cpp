#include "app/core/deeplink/launch_link_replay_filter.h"

namespace halvoren {

bool LaunchLinkReplayFilter::isReplay(const QUrl& uri) {
  const bool replay = remembered_.has_value() && *remembered_ == uri;
  if (armed_) {
    remembered_.reset();
  } else {
    remembered_ = uri;
  }
  armed_ = true;
  return replay;
}

}  // namespace halvoren
