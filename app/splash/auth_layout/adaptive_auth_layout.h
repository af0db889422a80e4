// AdaptiveAuthLayout: the frame of the sign-in and onboarding screens on wide windows (the tablet layout):
// the brand hero on the night backdrop beside (landscape) or above (portrait) a rounded form card holding the
// screen's own content. Screens pick it themselves when usesAdaptiveAuthLayout(window size) holds and use
// their ordinary app bar and column otherwise.
//
//   auto* form = new QWidget;                      // the screen's fields and buttons, with a layout
//   auto* frame = new AdaptiveAuthLayout(form, {.onBack = [this] { router_->pop(); },
//                                               .trailing = helpButton, .formMaxWidth = 460}, this);
//
// Landscape (width >= height): the hero, not compact, centred in the left 5/11 of the width; the card centred
// vertically in the right 6/11. Portrait: the compact hero at the bottom of the top 3/10 of the height; the
// card from the top of the remaining 7/10. The card is at most formMaxWidth wide with 24 px of space around
// it; a top row (back button "auth-layout-back" on the left, the trailing control on the right) exists only
// when a back action or a trailing control is given. Content taller than the card's space scrolls inside the
// card.
//
// UI thread only. Owns the child and the trailing control. The back action may destroy the layout.
#pragma once

#include <QtCore/QSizeF>
#include <QtWidgets/QWidget>

#include <functional>

class QScrollArea;

namespace halvoren {

class AuthBrandHero;
class SplashBackdrop;

struct AdaptiveAuthLayoutOptions {
  std::function<void()> onBack;
  QWidget* trailing = nullptr;
  int formMaxWidth = 460;
};

// Whether a window of `windowSize` shows sign-in screens in this frame (its shorter side is at least 600).
bool usesAdaptiveAuthLayout(QSizeF windowSize);

class AdaptiveAuthLayout : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCardMargin = 24;

  AdaptiveAuthLayout(QWidget* child, AdaptiveAuthLayoutOptions options = {}, QWidget* parent = nullptr);

  QWidget* child() const { return child_; }
  AuthBrandHero* hero() const { return hero_; }
  // The rounded card ("auth-form-card") and its scroll area.
  QWidget* card() const { return card_; }
  QScrollArea* scrollArea() const { return scroll_; }
  bool isLandscape() const { return width() >= height(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void relayout();
  int cardContentHeight(int cardWidth) const;

  AdaptiveAuthLayoutOptions options_;
  SplashBackdrop* backdrop_;
  QWidget* stage_;
  AuthBrandHero* hero_;
  QWidget* card_;
  QScrollArea* scroll_;
  QWidget* column_;
  QWidget* child_;
  bool relayingOut_ = false;
};

}  // namespace halvoren
