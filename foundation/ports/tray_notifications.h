// TrayDesktopNotifications: desktop notifications through the notification area (QSystemTrayIcon): the
// application's icon sits there while the client runs, each notification shows as its balloon (a toast on
// current Windows) with the title and the body, and a click on it hands back the payload of the one shown.
//
//   auto notifications = std::make_shared<TrayDesktopNotifications>();
//   co_await notifications->initialize(settings, onClick);
//   co_await notifications->show({.id = 41, .title = u"Ann"_s, .body = u"Hi"_s, .payload = json});
//
// The Windows client's notifications. The area shows one balloon at a time: a newer one replaces it, and a
// click answers for the one on screen. A withdrawn balloon is taken off by hiding the icon for a moment; the
// system chooses the sound; a balloon never starts the process, so there is no launch payload. Where the
// desktop has no notification area, one log line says so and shows do nothing. The Linux build compiles it
// too (the freedesktop service is what it uses). UI thread only.
#pragma once

#include "foundation/ports/desktop_notifications.h"

#include <memory>

class QSystemTrayIcon;

namespace halvoren::foundation {

class TrayDesktopNotifications final : public DesktopNotifications {
 public:
  TrayDesktopNotifications();
  ~TrayDesktopNotifications() override;

  QCoro::Task<> initialize(DesktopNotificationSettings settings, ActivationHandler onActivated) override;
  QCoro::Task<> show(DesktopNotification notification) override;
  QCoro::Task<> cancel(int id) override;
  QCoro::Task<> cancelAll() override;
  QCoro::Task<std::optional<QString>> launchPayload() override;

 private:
  void withdrawShown();

  std::unique_ptr<QSystemTrayIcon> tray_;
  ActivationHandler handler_;
  std::optional<int> shownId_;
  QString shownPayload_;
};

}  // namespace halvoren::foundation
