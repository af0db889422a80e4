// MaintenanceScreen: the "/maintenance" location, shown while the client is blocked.
//
// Under maintenance it counts down to the next health probe (the server's retry-after clamped to 10–600 s,
// one step a second) and offers "Check now" ("maintenance-check-now"); a successful probe clears the blocking
// state and the router lets the user back in, a failed one restarts the countdown. When this version is no
// longer supported it explains that and offers "Update" ("maintenance-update"), then self-update's status.
//
//   auto* screen = new MaintenanceScreen(container);   // the router builds it for "/maintenance"
//
// UI thread only. Leaving the screen (destroying it) stops the countdown; a probe or update still running
// then touches nothing of the screen.
#pragma once

#include "app/core/errors/blocking_state.h"
#include "app/core/update/self_update/self_update_state.h"
#include "app/core/update/update_channel.h"
#include "foundation/async/lifetime.h"
#include "foundation/async/timer.h"
#include "foundation/di/consumer_scope.h"

#include "foundation/async/task.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class KitLabel;
class PrimaryButton;
class SelfUpdateStatusView;

class MaintenanceScreen : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMinCountdownSeconds = 10;
  static constexpr int kMaxCountdownSeconds = 600;

  explicit MaintenanceScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~MaintenanceScreen() override;

  int secondsLeft() const { return secondsLeft_; }
  bool isProbing() const { return probing_; }
  bool isUpdating() const { return updating_; }

  // "Check now": a probe unless one runs.
  void checkNow();
  // The "Update" action (update required only).
  void startUpdate();

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  SelfUpdateStatusView* buildStatusView(QWidget* content);
  void restartCountdown();
  void tick();
  QCoro::Task<> probe();
  QCoro::Task<> runUpdate();
  void retryUpdate();
  void render();

  foundation::ConsumerScope scope_;
  std::shared_ptr<foundation::Clock> clock_;
  std::optional<UpdateChannel> channel_;
  std::optional<BlockingState> blocking_;
  SelfUpdateState selfUpdate_;
  int secondsLeft_ = 0;
  bool probing_ = false;
  bool updating_ = false;
  foundation::Timer countdown_;
  foundation::Lifetime lifetime_;

  QWidget* iconBox_;
  KitLabel* title_;
  KitLabel* body_;
  PrimaryButton* checkNow_;
  KitLabel* nextCheck_;
  PrimaryButton* update_;
  SelfUpdateStatusView* status_;
};

}  // namespace halvoren
