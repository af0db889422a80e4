// VideoChromeController: whether a video page's controls show. They show while paused and hide 3 s after
// playback starts or after the user brings them back while it plays.
//
//   VideoChromeController chrome(clock, [this](bool visible) { onChromeVisibilityChanged(visible); });
//   chrome.setPlaying(true);      // visible now, hidden 3 s later
//   chrome.show();                // a tap: visible again, the 3 s start over
//
// The listener is called only when the visibility changes. UI thread only; the clock must outlive it.
#pragma once

#include "foundation/async/duration.h"
#include "foundation/async/timer.h"

#include <functional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class VideoChromeController {
 public:
  static constexpr foundation::Duration kHideDelay{3000};

  VideoChromeController(foundation::Clock& clock, std::function<void(bool visible)> onVisibilityChanged);

  bool isVisible() const { return visible_; }
  bool isPlaying() const { return playing_; }
  void setPlaying(bool playing);
  void show();
  void dispose();

 private:
  void setVisible(bool visible);
  void restartHide();

  foundation::Clock& clock_;
  std::function<void(bool)> onVisibilityChanged_;
  bool visible_ = true;
  bool playing_ = false;
  foundation::Timer hide_;
};

}  // namespace halvoren
