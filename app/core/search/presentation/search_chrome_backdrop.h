// SearchChromeBackdrop: the box behind a search chrome, in the page colour, fully opaque while the results
// panel shows and transparent while it is hidden (fading in 220 ms), so the chrome reads as one piece with
// the panel above it.
//
//   auto* backdrop = new SearchChromeBackdrop(container, chromeContents, this);
//
// Key: "search-chrome-backdrop". Follows searchPanelProvider. UI thread only.
#pragma once

#include "foundation/di/consumer_scope.h"

#include <QtWidgets/QWidget>

class QVariantAnimation;

namespace halvoren {

class SearchChromeBackdrop : public QWidget {
  Q_OBJECT

 public:
  SearchChromeBackdrop(foundation::ProviderContainer& container, QWidget* contents,
                       QWidget* parent = nullptr);
  ~SearchChromeBackdrop() override;

  double opacity() const { return opacity_; }
  double targetOpacity() const { return target_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  foundation::ConsumerScope scope_;
  QVariantAnimation* fade_ = nullptr;
  double opacity_ = 0;
  double target_ = 0;
};

}  // namespace halvoren
