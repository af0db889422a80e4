#include "app/features/chat/application/video_chrome_controller.h"

#include "foundation/async/clock.h"

namespace halvoren {

VideoChromeController::VideoChromeController(foundation::Clock& clock,
                                             std::function<void(bool visible)> onVisibilityChanged)
    : clock_(clock), onVisibilityChanged_(std::move(onVisibilityChanged)) {}

void VideoChromeController::setPlaying(bool playing) {
  playing_ = playing;
  if (!playing) {
    hide_.cancel();
    setVisible(true);
  } else if (visible_) {
    restartHide();
  }
}

void VideoChromeController::show() {
  setVisible(true);
  if (playing_) {
    restartHide();
  } else {
    hide_.cancel();
  }
}

void VideoChromeController::dispose() {
  hide_.cancel();
  onVisibilityChanged_ = {};
}

void VideoChromeController::restartHide() {
  hide_ = clock_.singleShot(kHideDelay, [this] { setVisible(false); });
}

void VideoChromeController::setVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  if (onVisibilityChanged_) onVisibilityChanged_(visible);
}

}  // namespace halvoren
