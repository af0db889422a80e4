// SplashScreen: the "/splash" location, the first screen of every start. It plays the brand animation (the
// mark, then the title and the motto) over the night backdrop while the stored session, if any, is confirmed
// in the background.
//
// Leaving: a session that resolves to signed in is taken away by the router's redirect at once, without the
// splash. A signed-out user leaves only when the animation has finished and the session is known to be signed
// out: to the last opened church page ("/c/<slug>") when one is stored, else to "/market" — whichever of the
// two (animation end, session becoming signed out) happens last triggers it, once the local database has
// been found usable. While confirming the session
// failed for a reason other than a dead session, "Couldn’t connect" with "Retry" ("splash-retry") shows under
// the animation, or, when the local database is what failed, its cause (another program holds it, its folder
// cannot be written, the disk is full), a signed-out start included; Retry runs the session bootstrap again,
// which reopens the database.
//
//   auto* splash = new SplashScreen(container, std::chrono::milliseconds(4800));   // the "/splash" row
//
// The animation runs on the container's clock (tests drive it with FakeClock). UI thread only. Destroying the
// screen stops the animation; a slug read still running then navigates nowhere.
#pragma once

#include "app/core/motion/clock_animation.h"

#include "foundation/async/lifetime.h"
#include "foundation/di/consumer_scope.h"

#include "foundation/async/task.h"

#include <QtWidgets/QWidget>

#include <array>
#include <chrono>
#include <functional>
#include <memory>

namespace halvoren {

class SplashColumn;

class SplashScreen : public QWidget {
  Q_OBJECT

 public:
  // The splash time: the beat thresholds are the flash start, the ring start and the landed title.
  static constexpr std::array<double, 3> kBeatThresholds = {0.1152, 0.144, 0.865};
  // The retry block's bottom edge above the screen's bottom edge.
  static constexpr int kRetryBottomInset = 72;

  SplashScreen(foundation::ProviderContainer& container, std::chrono::milliseconds duration,
               QWidget* parent = nullptr);
  ~SplashScreen() override;

  std::chrono::milliseconds duration() const { return duration_; }
  double progress() const { return animation_->value(); }
  bool animationCompleted() const { return animation_->status() == ClockAnimation::Status::completed; }
  bool isRetryShown() const;
  // Replaces the haptic request of the beats (the desktop has no haptics; tests count the beats).
  void setHapticRequester(std::function<void()> requester) { haptic_ = std::move(requester); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void onTick();
  void onStatus(ClockAnimation::Status status);
  void maybeExitUnauthenticated();
  QCoro::Task<> exitUnauthenticated();
  bool isSignedOut() const;
  // Whether the local database is being checked or was found unusable: a signed-out start waits on it.
  bool localDataHolds() const;
  void layoutChildren();
  void retry();

  foundation::ConsumerScope scope_;
  std::chrono::milliseconds duration_;
  std::shared_ptr<foundation::Clock> clock_;
  std::unique_ptr<ClockAnimation> animation_;
  std::array<bool, 3> beats_{};
  std::function<void()> haptic_;
  bool exiting_ = false;
  bool layoutWaits_ = false;  // for the first screen the window is held for
  foundation::Lifetime lifetime_;

  SplashColumn* column_;
  QWidget* retry_;
};

}  // namespace halvoren
