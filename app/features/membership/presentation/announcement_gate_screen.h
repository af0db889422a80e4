// AnnouncementGateScreen: "/announcements", the blocking screen of announcements the signed-in user must
// acknowledge: the first pending one (its title, or "Announcement", and its body), an OK button that
// acknowledges it, and how many more wait. The router keeps a signed-in user here while any are pending and
// leaves when none are, back to the page the gate came over (with the keyboard where it was) when there is
// one; there is no way back from it.
//
//   auto* gate = new AnnouncementGateScreen(container);
//
// Keys: "announcement-gate", "announcement-gate-title", "announcement-gate-body", "announcement-gate-ok",
// "announcement-gate-remaining". UI thread only; the container outlives the screen.
#pragma once

#include "app/core/ui/common/centred_column_page.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class KitLabel;
class PrimaryButton;

class AnnouncementGateScreen : public CentredColumnPage {
  Q_OBJECT

 public:
  explicit AnnouncementGateScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~AnnouncementGateScreen() override;

  bool busy() const { return busy_; }
  // The OK button's action: one acknowledgement at a time.
  QCoro::Task<> acknowledge();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void render();
  // The keyboard starts on OK, the screen's one action, each time an announcement is shown.
  void focusOk();

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  bool busy_ = false;
  KitLabel* title_ = nullptr;
  KitLabel* body_ = nullptr;
  PrimaryButton* ok_ = nullptr;
  KitLabel* remaining_ = nullptr;
};

}  // namespace halvoren
