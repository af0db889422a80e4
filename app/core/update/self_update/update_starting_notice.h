// UpdateStartingNotice: the desktop notification that says the new version is starting. Restart ends this
// client before the new version has a window, and the starter then waits up to its limit for the first
// screen; without a word on the desktop the member would see nothing for that long. The client that Restart
// ends shows it and hands the desktop's handle of it to the starter; whichever client comes up next (the new
// version, or this one given back when the new one did not come up) withdraws it by that handle, which the
// starter gives it (startingNoticeHandle()); this client withdraws it by its fixed id when nothing started.
//
//   std::optional<QString> handle = co_await notice->show(u"3.5.0"_s);   // before the driver relaunches
//   co_await notice->withdraw(handle);   // once the first screen has shown: the handle this start was given
//
// Best-effort: neither ever throws, and each gives up after waitLimit on the injected clock, so that a desktop
// without a notification service, or one that does not answer, neither stops nor holds up the Restart.
// `texts` gives the catalogue for texts built without a window as it is when the notice shows (none: the
// notice has no words). UI thread only.
#pragma once

#include "foundation/async/clock.h"
#include "foundation/ports/desktop_notifications.h"

#include "foundation/async/task.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class AppLocalizations;

class UpdateStartingNotice {
 public:
  // Below zero, where no message's or event's notification id lies.
  static constexpr int notificationId = -75;
  static constexpr std::chrono::milliseconds waitLimit{1500};

  using Texts = std::function<const AppLocalizations*()>;

  UpdateStartingNotice(std::shared_ptr<foundation::DesktopNotifications> facility,
                       std::shared_ptr<foundation::Clock> clock, Texts texts);

  // The desktop's handle of the notice shown (none: nothing shows, or the desktop has no handles).
  QCoro::Task<std::optional<QString>> show(QString version);
  // The notice this process showed, and the one another process showed with `handle`.
  QCoro::Task<> withdraw(std::optional<QString> handle = std::nullopt);

 private:
  std::shared_ptr<foundation::DesktopNotifications> facility_;
  std::shared_ptr<foundation::Clock> clock_;
  Texts texts_;
};

}  // namespace halvoren
