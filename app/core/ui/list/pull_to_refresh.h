// PullToRefresh: the kit's pull-to-refresh control around a screen's scrolling body (a list, a scroll page,
// an empty or error state). Scrolling on past the top with a touchpad or a wheel, or dragging down on a touch
// screen, pulls its indicator out below the top inset; letting go once it is pulled past the threshold runs
// the screen's refresh, and the indicator turns until that refresh has completed. F5 does the same. A pull or
// F5 while a refresh runs is ignored.
//
//   auto* pull = new PullToRefresh(this);
//   pull->setBody(stack_);                        // taken; fills the control
//   pull->setTopInset(54);                        // where the indicator comes out (below a floating bar)
//   pull->setShortcutScope(this);                 // F5 anywhere in the screen
//   pull->setOnRefresh([c = &container] { return c->read(listControllerProvider.notifier())->refresh(); });
//   pull->setOnRefresh(PullToRefresh::atOnce([c = &container, id] { c->invalidate(rosterProvider(id)); }));
//
// Where the body scrolls, the pull starts only once every scrolling area under the pointer stands at its
// top; a body that does not scroll can always be pulled. A pull-to-refresh nested in the body (a tab with
// its own refresh) answers for its own area alone. A wheel without phases (a mouse, most touchpads on
// X11) is let go once it has been still for a moment; a touchpad's phases let go at its end or where its
// momentum begins. A mouse drag selects and swipes as before: only a touch screen's drag pulls.
//
// UI thread only. Animations and the wheel's pause run on the widget's clock (widget_clock.h). The refresh
// callable is copied for each run and awaited to its end even when the control goes first; without one the
// control pulls nothing.
#pragma once

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/async/timer.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QWheelEvent;
class QMouseEvent;

namespace halvoren {

class ClockAnimation;
class PullToRefreshIndicator;
class PullToRefreshStrip;

class PullToRefresh : public QWidget {
  Q_OBJECT

 public:
  using Refresh = std::function<QCoro::Task<>()>;

  // How far the indicator must be pulled for a release to refresh, where it waits while refreshing, and
  // the farthest it goes; in logical pixels below the top inset.
  static constexpr double kThreshold = 64;
  static constexpr double kMaxPull = 104;

  explicit PullToRefresh(QWidget* parent = nullptr);
  ~PullToRefresh() override;

  // Takes `body` and lays it over the whole control.
  void setBody(QWidget* body);
  QWidget* body() const { return body_; }
  void setOnRefresh(Refresh onRefresh);
  // A refresh that only starts the reload (invalidates what the screen watches) and is done at once: the
  // indicator goes back as soon as it was let go.
  static Refresh atOnce(std::function<void()> action);
  void setTopInset(int inset);
  int topInset() const { return topInset_; }
  // F5 while the keyboard focus is inside `scope` (and the control is shown) refreshes; the control itself
  // until set. Where scopes nest, the control whose scope is nearest the focus takes it.
  void setShortcutScope(QWidget* scope);
  // Whether pulling the body refreshes (the default); without, only F5 does, and the indicator still shows
  // while the refresh runs. For a body whose top is not where a refresh begins: a chat's list pages back
  // through its history there.
  void setPullsRefresh(bool pulls) { pullsRefresh_ = pulls; }

  // What a release past the threshold does: the indicator shows and turns until the refresh completes.
  // Ignored while a refresh runs or without a refresh.
  void refresh();
  bool isRefreshing() const { return refreshing_; }
  // How far the indicator stands out now (0: hidden).
  double pullDistance() const { return pull_; }

 signals:
  void refreshingChanged(bool refreshing);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void watch(QObject* object);
  void unwatch(QObject* object);
  // Whether `widget` lies in a pull-to-refresh nested in the body.
  bool insideNested(const QWidget* widget) const;
  // Whether every scrolling area from `widget` up to the control stands at its top.
  bool atTop(const QWidget* widget) const;
  bool onWheel(QWidget* receiver, QWheelEvent* event);
  bool onTouchMouse(QWidget* receiver, QMouseEvent* event);
  // Hands a touchpad gesture's event that was sent to the body to the scrolling area under the pointer.
  void forwardWheel(QWidget* under, QWheelEvent* event);
  void beginPull();
  void setPull(double distance);
  void release();
  void startRefresh();
  QCoro::Task<> runRefresh(Refresh refresh);
  void retract();
  void placeIndicator();

  QPointer<QWidget> body_;
  PullToRefreshStrip* strip_ = nullptr;
  PullToRefreshIndicator* indicator_ = nullptr;
  QPointer<QWidget> shortcutScope_;
  Refresh onRefresh_;
  int topInset_ = 0;

  double pull_ = 0;
  // The distance scrolled or dragged since the pull began, before the resistance is applied.
  double raw_ = 0;
  bool wheelPulling_ = false;
  bool touchTracking_ = false;
  bool touchPulling_ = false;
  double touchStartY_ = 0;
  bool refreshing_ = false;
  bool pullsRefresh_ = true;
  foundation::Timer wheelPause_;
  std::unique_ptr<ClockAnimation> retract_;
  double retractFrom_ = 0;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
