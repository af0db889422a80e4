// FakeDesktopNotifications: a DesktopNotifications for tests — records what was shown and withdrawn, fails on
// demand, and lets the test click a notification or set the launch payload.
//
//   auto fake = std::make_shared<FakeDesktopNotifications>();
//   fake->failShows = true;                 // the next shows throw
//   fake->click(payload);                   // as if the user clicked a notification
//   EXPECT_EQ(fake->cancelled, QList<int>{5});
//   fake->handles[5] = u"17"_s;             // what handleOf(5) gives while 5 shows
//
// UI thread only.
#pragma once

#include "foundation/async/error.h"
#include "foundation/ports/desktop_notifications.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QStringList>

#include <algorithm>

namespace halvoren::foundation {

class FakeDesktopNotifications final : public DesktopNotifications {
 public:
  QList<DesktopNotificationSettings> initializations;
  QList<DesktopNotification> shown;
  QList<int> cancelled;
  int cancelAllCount = 0;
  QHash<int, QString> handles;
  QStringList withdrawnByHandle;
  bool failShows = false;
  bool failInitialize = false;
  std::optional<QString> launch;

  QCoro::Task<> initialize(DesktopNotificationSettings settings, ActivationHandler onActivated) override {
    if (failInitialize) throw Error(QStringLiteral("facility unavailable"));
    initializations.append(settings);
    handler_ = std::move(onActivated);
    co_return;
  }
  QCoro::Task<> show(DesktopNotification notification) override {
    if (failShows) throw Error(QStringLiteral("toast refused"));
    shown.append(notification);
    co_return;
  }
  QCoro::Task<> cancel(int id) override {
    cancelled.append(id);
    co_return;
  }
  QCoro::Task<> cancelAll() override {
    ++cancelAllCount;
    co_return;
  }
  std::optional<QString> handleOf(int id) const override {
    const bool showing =
        std::any_of(shown.begin(), shown.end(), [id](const DesktopNotification& n) { return n.id == id; }) &&
        !cancelled.contains(id);
    return showing && handles.contains(id) ? std::optional<QString>(handles.value(id)) : std::nullopt;
  }
  QCoro::Task<> withdrawByHandle(QString handle) override {
    withdrawnByHandle.append(handle);
    co_return;
  }
  QCoro::Task<std::optional<QString>> launchPayload() override { co_return std::optional<QString>(launch); }

  void click(const QString& payload, const QString& activationToken = {}) {
    if (handler_) handler_(payload, activationToken);
  }

 private:
  ActivationHandler handler_;
};

}  // namespace halvoren::foundation
