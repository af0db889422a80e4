// ToastEntry: one toast (or top banner) in the window's single toast slot: it slides in, stays for its
// display time, slides out and removes itself. At most one is on screen: showing another removes the current
// one at once. While it slides in it takes no clicks: they reach what lies under it (the top bar a click was
// meant for), as the person aimed before it came.
//
// A toast rests across the window below its top bar. A top banner (an incoming message) rests in the window's
// trailing column, narrowed to one side, and below every control kept uncovered (banner_clearance.h) that
// shares its columns: it never lies over a list's search field or filter chips that the member reaches for.
//
// The entry under the pointer is what the member is about to click: an entry that would replace it can be held
// (holdNext) until the pointer leaves or its time is over, so that the click opens what the member aimed at.
//
// Built by showAppToastVia / showAppTopBannerVia (show_app_toast.h); other code only finds it (object name
// "app-toast") or dismisses it.
//
// UI thread only. Owned by the window through its AppOverlay; timers run on the window's clock.
#pragma once

#include "app/core/motion/clock_animation.h"

#include "foundation/async/duration.h"
#include "foundation/async/timer.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QGraphicsOpacityEffect;

namespace halvoren {

class AppOverlay;

class ToastEntry : public QWidget {
  Q_OBJECT

 public:
  // Returns the content for the entry, given a dismiss callback (exit animation).
  using ContentBuilder = std::function<QWidget*(QWidget* parent, std::function<void()> dismiss)>;

  enum class Placement { acrossTop, trailingClear };
  // How far below the window's top an entry rests when nothing marked keeps it lower (banner_clearance.h).
  static constexpr int restTop = 62;

  ToastEntry(AppOverlay* overlay, foundation::Duration displayFor, ContentBuilder content,
             Placement placement = Placement::acrossTop);
  ~ToastEntry() override;

  // The entry on screen now in `context`'s window, or null.
  static ToastEntry* current(QWidget* context);

  // Inserts the entry in the overlay above everything and starts the entry animation.
  void present();
  // Starts the exit animation (or removes at once when no longer on screen); later calls do nothing.
  void dismiss();
  // Removes the entry at once, without animation (replacement, swipe).
  void removeNow();
  // Its content changed: laid out again where it stands, and its display time starts anew (an entry still
  // sliding in keeps sliding; its time starts when it is in). Nothing once it is being removed.
  void restartDisplay();

  // The pointer rests on the entry while it takes clicks: what the member is about to click.
  bool isUnderPointer() const;
  // Holds `show` (what would replace the entry) while the pointer rests on it: it runs once the pointer
  // leaves, the entry's time is over, or the entry goes by a click or a swipe. A later hold takes the place of
  // an earlier one; another entry replacing this one drops it.
  void holdNext(std::function<void()> show);

  bool isRemoved() const { return removed_; }
  foundation::Duration displayFor() const { return displayFor_; }
  QWidget* content() const { return content_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void startDisplayTime();
  void showHeld();
  void place(QSize window);
  // The top of the resting place of a trailing entry `width` wide and `height` high in a window of `window`.
  int clearTop(QSize window, int left, int width, int height) const;
  void onStatus(ClockAnimation::Status status);
  void detach();

  QPointer<AppOverlay> overlay_;
  foundation::Duration displayFor_;
  Placement placement_;
  QWidget* content_ = nullptr;
  QGraphicsOpacityEffect* opacity_ = nullptr;
  // Beside the entry, below it in the overlay; created when the entry is presented.
  QPointer<QWidget> shadow_;
  std::unique_ptr<ClockAnimation> animation_;
  foundation::Timer displayTimer_;
  bool removed_ = false;
  std::function<void()> held_;
  QSize windowSize_;
  std::optional<double> dragStartY_;
  double dragOffset_ = 0;
};

}  // namespace halvoren
