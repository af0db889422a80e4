// AppWindow: the client's one top-level window, titled "Halvoren", opened at (10, 10) with 1280 x 800 logical
// pixels, which the toolkit scales for the monitor's DPI, or smaller and inside the screen's free area where
// that is smaller (a scale of 1.5 or 2 on a small screen); never smaller than 360 x 480, the phone layout's
// width. It may be shown before its root view exists (showBeforeRootView): it then paints the splash's night
// backdrop, the first screen's own background, until the root view is in place. Closing it destroys it, and its destruction ends the event loop. Its source is
// also compiled into the Linux runner, which shows it before it opens the application library, and the
// library takes the shown window over (halvoren_app_main_shown): both copies come from this one file.
//
//   auto* window = new AppWindow(hooks);        // owned by itself: deleted on close
//   window->showBeforeRootView();               // optional: the first frame while start-up runs
//   window->setRootView(new HalvorApp(container, window));
//   window->showWithRootView();
//
// The host hooks (halvoren_app.h) see the native window before it is shown and every native message
// first. UI thread only.
#pragma once

#include "app/main/halvoren_app.h"

#include <QtCore/QAbstractNativeEventFilter>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

namespace halvoren {

class AppWindow : public QWidget {
 public:
  static constexpr int kX = 10;
  static constexpr int kY = 10;
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 800;
  // The phone layout's width, the narrowest the screens are laid out for, and a height that keeps a bar, a
  // few rows and the composer.
  static constexpr int kMinWidth = 360;
  static constexpr int kMinHeight = 480;

  explicit AppWindow(const HalvorenHostHooks* hooks = nullptr);
  ~AppWindow() override;

  // Places `root` to fill the window; the window owns it.
  void setRootView(QWidget* root);
  QWidget* rootView() const { return root_; }
  // Hands the native window to the host, then shows the window (with the root view when it has one).
  void showBeforeRootView();
  void showWithRootView();
  // Called once, after the window has painted for the first time (the backdrop when shown before its root
  // view, else the root view); from the event loop at once when it has painted already (a window the
  // executable showed before it opened the application library). A later call replaces one not yet made.
  void onFirstFrame(std::function<void()> callback);
  // Whether the window has painted a frame yet.
  bool hasPainted() const { return painted_; }
  // Called when the host reports that the desktop session ends (HALVOREN_MESSAGE_SESSION_ENDING), before the
  // message is answered: the process ends right after the answer.
  void onSessionEnding(std::function<void()> callback) { sessionEnding_ = std::move(callback); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  class NativeFilter;

  const HalvorenHostHooks* hooks_;
  std::unique_ptr<NativeFilter> nativeFilter_;
  QWidget* root_ = nullptr;
  std::function<void()> firstFrame_;
  std::function<void()> sessionEnding_;
  void showOnce();
  void placeOnScreen();

  bool painted_ = false;
  bool shown_ = false;
};

}  // namespace halvoren
