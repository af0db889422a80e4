// CreateSpaceInfoScreen: the "/onboarding/create-space-info" location: how a pastor creates a church space on
// the product's website, in three numbered steps; steps 1 and 3 carry a link that opens in the browser
// ("create-space-link-<step>-open") or is copied ("create-space-link-<step>-copy", with a "Link copied"
// toast). Reachable signed out (from the landing) and from the path selection; back pops, or else goes to
// "/onboarding/path".
//
//   auto* screen = new CreateSpaceInfoScreen(container);
//
// UI thread only.
#pragma once

#include "foundation/di/consumer_scope.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class KitLabel;
class OnboardingFrame;

class CreateSpaceInfoScreen : public QWidget {
  Q_OBJECT

 public:
  explicit CreateSpaceInfoScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  bool showsHeading() const;
  // Opens or copies the link of step `step` (1 or 3), as its row does.
  void openLink(const QUrl& url);
  void copyLink(const QUrl& url);
  void back();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* buildBody();

  foundation::ConsumerScope scope_;
  OnboardingFrame* frame_;
  KitLabel* heading_ = nullptr;
  QWidget* headingGap_ = nullptr;
};

}  // namespace halvoren
