// FindChurchPlaceholderScreen: the "/onboarding/find-church" location: says that the church directory comes
// in a later update. Nothing links to it; it exists as a location. Back pops, or else goes to
// "/onboarding/path".
//
//   auto* screen = new FindChurchPlaceholderScreen(container);
//
// UI thread only.
#pragma once

#include "foundation/di/consumer_scope.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class OnboardingFrame;

class FindChurchPlaceholderScreen : public QWidget {
  Q_OBJECT

 public:
  explicit FindChurchPlaceholderScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  void back();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  foundation::ConsumerScope scope_;
  OnboardingFrame* frame_;
};

}  // namespace halvoren
