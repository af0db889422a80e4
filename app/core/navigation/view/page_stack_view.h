// PageStackView: shows a stack of pages, the top one in front, and animates the pages that arrive on top or
// leave it. The router's view and the pane navigators of master-detail screens are built on it.
//
//   PageStackView stack;
//   stack.setPages({{u"root"_s, {}, [] { return new ChatList; }},
//                   {u"p2"_s, AppTransitionPage::viewerFade(), [] { return new AvatarViewer; }}});
//   stack.screenFor(u"root"_s);            // the widget built for that key, kept while the key stays
//
// setPages() compares keys with the pages shown: a page whose key stays keeps its screen (never built
// again), a new key is built once, a key that is gone is removed. When the top changes, a new top page
// animates in (the page it replaces stays painted under it until it is in place); when the old top leaves and
// a page already in the stack comes back on top, the old top animates out. Pages below an opaque page in
// place are hidden; a see-through page leaves the pages below it painted (a QStackedWidget cannot).
// Animations run on the widget clock, so tests drive them with FakeClock. The keyboard goes with the top
// page: to the screen's first control (focus_ring.h's initialFocusOf) when it is new, back to what had it
// when a page it was under leaves (or to the control of the same name, when the page built it again). A
// see-through page on top (a full-screen viewer) holds the keyboard as every layer over the window does
// (ModalLayer): Tab goes round its controls only, Escape wherever the focus is runs the stack's escape
// action (the router's view pops it), and as it leaves the keyboard goes back to the control that opened it.
//
// UI thread only. Owns the screens; a screen is deleted when its page leaves (after its exit animation).
#pragma once

#include "app/core/motion/clock_animation.h"

#include "foundation/router/route.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class PageFrame;

struct StackPage {
  QString key;
  foundation::PageTransition transition;
  // Builds the page's screen; called once per key, never null (the caller shows its own error screen).
  std::function<QWidget*()> build;
};

class PageStackView : public QWidget {
  Q_OBJECT

 public:
  explicit PageStackView(QWidget* parent = nullptr);
  ~PageStackView() override;

  // `animate` false puts every page in place at once (the first pages of a view).
  void setPages(const QList<StackPage>& pages, bool animate = true);

  QStringList keys() const;
  QWidget* screenFor(const QString& key) const;
  QWidget* topScreen() const;
  QString topKey() const;
  // Whether any page is entering or leaving.
  bool isAnimating() const;
  // Called after each change of the pages shown (a page in place, a page gone); the top key may be unchanged.
  void setOnSettled(std::function<void()> onSettled) { onSettled_ = std::move(onSettled); }
  // What Escape does while a see-through page on top holds the keyboard; none: nothing.
  void setOnLayerEscape(std::function<void()> onEscape) { onLayerEscape_ = std::move(onEscape); }

 signals:
  void topChanged(const QString& key);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  PageFrame* frameFor(const QString& key) const;
  void frameSettled(PageFrame* frame, ClockAnimation::Status status);
  void finishExit(PageFrame* frame);
  void updateVisibility();
  // `opener`: what had the keyboard before the pages changed; `leftLayer`: the see-through page that was on
  // top and left it, whose opener takes the keyboard back first.
  void focusTop(QWidget* opener, PageFrame* leftLayer);

  // Bottom to top; pages that are still in the stack.
  QList<PageFrame*> frames_;
  bool shownBefore_ = false;  // the pages put in before the first show have been given the keyboard
  // Pages that left the stack and still animate out or wait under a page coming in.
  QList<QPointer<PageFrame>> leaving_;
  std::function<void()> onSettled_;
  std::function<void()> onLayerEscape_;
  // What had the keyboard on a page when a page came over it, given back when it is on top again.
  QHash<QString, QPointer<QWidget>> coveredFocus_;
  // The name of that control, for when the page under built it again meanwhile (a change of language).
  QHash<QString, QString> coveredFocusKey_;
};

}  // namespace halvoren
