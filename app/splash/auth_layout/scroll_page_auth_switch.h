// addScrollPageAuthSwitch: fills a screen with its RebuiltScrollPage body in an AdaptiveAuthSwitch: on wide
// windows inside the sign-in layout's card (which scrolls it, so the body's pages do not), on narrow ones
// under a top bar with the screen's title and back action (the body scrolls itself).
//
//   body_ = new RebuiltScrollPage({.maxWidth = 520}, this);
//   addScrollPageAuthSwitch(this, body_, {.onBack = back, .formMaxWidth = 560,
//                                         .title = [](QWidget* parent) { return Strings::of(parent).title(); },
//                                         .rebuild = [this] { render(); }});
//
// UI thread only. The screen owns the switch, which owns the body.
#pragma once

#include <QtCore/QString>

#include <functional>

class QWidget;

namespace halvoren {

class RebuiltScrollPage;

struct ScrollPageAuthSwitchOptions {
  // The card's back arrow and the top bar's back action.
  std::function<void()> onBack;
  int formMaxWidth = 460;
  // The top bar's title, read each time the narrow frame is built (after a language change too).
  std::function<QString(QWidget* parent)> title;
  // Builds the body's page again after the frame changed; called while the screen is alive only.
  std::function<void()> rebuild;
};

void addScrollPageAuthSwitch(QWidget* screen, RebuiltScrollPage* body, ScrollPageAuthSwitchOptions options);

}  // namespace halvoren
