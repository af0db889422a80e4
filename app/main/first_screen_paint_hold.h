// FirstScreenPaintHold: while a signed-in start builds its first screen, the window keeps the frame it shows
// (the splash's backdrop) instead of drawing the splash route and then a home whose tab is still loading, each
// a frame of the whole window on the way to the one the user waits for. Its paints go again when the first
// screen notes its content (FirstScreenContent), when the router lands anywhere but the splash or the home
// (an announcement, an event, the sign-in), or after kBound at the latest; destroying the hold lets them go too.
//
//   run->paintHold = std::make_unique<FirstScreenPaintHold>(window, container);
//
// Only a window that has painted is held (else it would show nothing), and only in a start wantedFor() names.
// UI thread only.
#pragma once

#include "app/core/auth/auth_state.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/timer.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/subscription.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <chrono>
#include <memory>

namespace halvoren {

class FirstScreenContent;

class FirstScreenPaintHold {
 public:
  // Past this the splash's own page (its progress, its notices) is worth its frame.
  static constexpr std::chrono::milliseconds kBound{500};

  FirstScreenPaintHold(QWidget* window, foundation::ProviderContainer& container);
  ~FirstScreenPaintHold();
  FirstScreenPaintHold(const FirstScreenPaintHold&) = delete;
  FirstScreenPaintHold& operator=(const FirstScreenPaintHold&) = delete;

  bool holding() const { return holding_; }
  void release();

  // Whether a start in this state holds the window's paints: one with a stored session, whether it is still
  // being resolved or the window was set up after it was (how soon depends on the keychain and the machine).
  static bool wantedFor(AuthState::Kind kind);
  // Whether a location is one the first screen of a signed-in start passes through (the splash, the home).
  static bool onTheWay(const QString& location);

 private:
  QPointer<QWidget> window_;
  std::shared_ptr<FirstScreenContent> content_;
  foundation::Timer bound_;
  foundation::Subscription locations_;
  bool holding_ = false;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
