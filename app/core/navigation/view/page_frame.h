// PageFrame: one page of a page stack as it is shown: the page's screen, the page's enter/exit animation and,
// for see-through fade pages, the barrier colour painted under the screen.
//
// PageStackView makes one per page and drives its animation; nothing else should need it.
//
//   auto* frame = new PageFrame(u"p3"_s, AppTransitionPage::viewerFade(), viewer, stackView);
//   frame->animation().forward();          // fades in over its PageTransition's duration
//
// Kinds: a fade page's opacity follows its animation through an ease-out-cubic curve; standard and slide
// pages slide in from the trailing edge and out the same way. An opaque page fills itself with the page
// background so that nothing below shows through it while it moves; a see-through page paints only its
// barrier colour. Every frame takes the mouse events that reach it, so a page below is never clicked
// through a see-through page. A see-through page lies over the whole window as a viewer does, and holds the
// keyboard as every such layer does (modalLayer(); PageStackView opens it while the page is on top): the page
// below is what shows through it, not what Tab or a reader reaches.
//
// UI thread only. Owns its screen; the animation runs on the widget clock (app/core/motion/widget_clock.h) of
// the frame's parent at construction.
#pragma once

#include "app/core/motion/clock_animation.h"

#include "foundation/router/route.h"

#include <QtWidgets/QWidget>

#include <memory>

class QGraphicsOpacityEffect;

namespace halvoren {

class ModalLayer;

class PageFrame : public QWidget {
  Q_OBJECT

 public:
  // How long standard and slide pages take to slide in and out.
  static constexpr std::chrono::milliseconds kSlideDuration{300};

  PageFrame(QString key, foundation::PageTransition transition, QWidget* screen, QWidget* parent);
  ~PageFrame() override;

  const QString& key() const { return key_; }
  const foundation::PageTransition& transition() const { return transition_; }
  QWidget* screen() const { return screen_; }
  ClockAnimation& animation() { return *animation_; }
  bool isAnimating() const { return animation_->isAnimating(); }

  // Whether the pages below must stay painted: a see-through page, or one that is not fully in place.
  bool showsBelow() const;
  // The opacity the frame is painted with now (1 for sliding pages).
  double opacity() const;
  // Places the frame over `area`, shifted by where its slide stands.
  void layoutIn(const QRect& area);
  // The keyboard's layer of a see-through page; null for the others.
  ModalLayer* modalLayer() const { return layer_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void apply();

  QString key_;
  foundation::PageTransition transition_;
  QWidget* screen_;
  std::unique_ptr<ClockAnimation> animation_;
  QGraphicsOpacityEffect* opacityEffect_ = nullptr;
  ModalLayer* layer_ = nullptr;
  QRect area_;
};

}  // namespace halvoren
