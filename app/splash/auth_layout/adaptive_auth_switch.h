// AdaptiveAuthSwitch: a screen's body in one of two frames, chosen by the window's size and changed whenever
// the window crosses the threshold: in the tablet layout (the window's shorter side at least 600, the usual
// desktop window) the sign-in layout AdaptiveAuthLayout, the brand hero beside the form card holding the
// body; otherwise the screen's own phone frame around the same body. The body moves between frames and is
// kept, with what it holds.
//
//   AdaptiveAuthSwitchOptions options;
//   options.onBack = [this] { back(); };                            // the card's back arrow
//   options.makePhoneFrame = [this](QWidget* body, QWidget* parent) {
//     return new AppBarPhoneFrame(body, {.title = title(), .onBack = [this] { back(); }}, parent);
//   };
//   options.onFrameChanged = [this](bool authLayout) { body_->setScrolling(!authLayout); render(); };
//   auto* frame = new AdaptiveAuthSwitch(body, std::move(options), this);
//
// The frame is built when the switch is first shown and again after a language change (a phone frame's
// title is read when it is built). UI thread only; owns the body; the frames are made anew each time.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace halvoren {

class HalvorenAppBar;

struct AdaptiveAuthSwitchOptions {
  // The card's back arrow in the sign-in layout; none: no arrow.
  std::function<void()> onBack;
  // The control at the end of the card's top row, made anew for each sign-in layout; none: no control.
  std::function<QWidget*()> makeTrailing;
  int formMaxWidth = 460;
  // False: the phone frame at every size.
  bool adaptive = true;
  // The phone frame around `body` (which it takes as its child); made anew each time it is shown.
  std::function<QWidget*(QWidget* body, QWidget* parent)> makePhoneFrame;
  // Told which frame was just built (true: the sign-in layout), before the body shows in it.
  std::function<void(bool authLayout)> onFrameChanged;
};

class AdaptiveAuthSwitch : public QWidget {
  Q_OBJECT

 public:
  AdaptiveAuthSwitch(QWidget* body, AdaptiveAuthSwitchOptions options, QWidget* parent = nullptr);

  bool showsAuthLayout() const { return authLayout_; }
  QWidget* body() const { return body_; }
  // The frame on show (an AdaptiveAuthLayout or the phone frame); none before the first show.
  QWidget* frame() const { return frame_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void rebuild(bool authLayout);

  AdaptiveAuthSwitchOptions options_;
  QWidget* body_;
  QWidget* frame_ = nullptr;
  std::optional<bool> built_;
  bool authLayout_ = false;
};

// The phone frame of a screen whose top bar stands above its body: the app bar with the title and the back
// action, and the body filling the rest, on the theme's background.
struct AppBarPhoneFrameOptions {
  QString title;
  std::function<void()> onBack;
};

class AppBarPhoneFrame : public QWidget {
  Q_OBJECT

 public:
  AppBarPhoneFrame(QWidget* body, AppBarPhoneFrameOptions options, QWidget* parent = nullptr);

  HalvorenAppBar* bar() const { return bar_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  HalvorenAppBar* bar_;
};

}  // namespace halvoren
