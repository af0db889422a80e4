// OnboardingFrame: the frame of an onboarding screen, chosen by the window's size and switched when the
// window is resized. In the tablet layout (shorter side at least 600) an adaptive screen stands in
// AdaptiveAuthLayout (the brand hero beside the form card); otherwise the body sits in a scrolling column at
// most 480 px wide under the floating app bar (back button, optional title, optional end button).
//
//   OnboardingFrameOptions options;
//   options.onBack = [this] { back(); };
//   options.makeEndButton = [this] { return makeLogoutButton(); };   // a new button for each frame
//   auto* frame = new OnboardingFrame(body, std::move(options), this);
//
// The body moves between frames and is kept; the end button is made anew for each frame (the switching is
// AdaptiveAuthSwitch's). UI thread only; owns the body.
#pragma once

#include "app/splash/auth_layout/adaptive_auth_switch.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class AuthTopBarIconButton;

struct OnboardingFrameOptions {
  std::function<void()> onBack;
  std::function<AuthTopBarIconButton*()> makeEndButton;
  // The app bar's title (phone frame only); read again when the language changes.
  std::function<QString()> title;
  int formMaxWidth = 460;
  // False: the app bar frame at every size.
  bool adaptive = true;
  // Told which frame was just built (true: AdaptiveAuthLayout), before the body is shown in it.
  std::function<void(bool authLayout)> onFrameChanged;
};

class OnboardingFrame : public AdaptiveAuthSwitch {
  Q_OBJECT

 public:
  static constexpr int kColumnMaxWidth = 480;

  OnboardingFrame(QWidget* body, OnboardingFrameOptions options, QWidget* parent = nullptr);
};

}  // namespace halvoren
