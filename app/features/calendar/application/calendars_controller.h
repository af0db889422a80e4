// CalendarsController: the calendars the member can see, with the member's own settings of each (shown or
// hidden, notifications, colour override). A setting changes at once on screen and is then sent; when the
// server refuses it (a CalendarException) the list goes back to how it was before that change and the call
// answers false. Every change, accepted or not, makes every open month and upcoming list fetch again.
//
//   scope_.watch(calendarsControllerProvider, [this](const AsyncValue<QList<Calendar>>& v) { show(v); });
//   auto controller = container.read(calendarsControllerProvider.notifier());
//   if (!co_await controller->setEnabled(id, false)) toast(texts.couldNotSave());
//
// A setter answers false without a request while no list is loaded. setColorOverride(id, none) clears the
// override (sent as ""). setAllEnabled changes every calendar that is not archived, one request after another;
// after any refusal it reloads the list from the server (what was accepted stays accepted). A failure other
// than a CalendarException passes to the caller with the optimistic list left in place. While the session is
// not Authenticated the list is empty without a request; changing the show-all choice reloads it.
//
// Also here: enabledCalendarIdsProvider (the ids of the listed calendars that are enabled and not archived;
// empty while the list has no value) and canManageCalendarsProvider (the member holds
// "calendar:calendar:manage" in the active workspace; false while the permissions load or failed).
// Auto-dispose; UI thread only.
#pragma once

#include "app/features/calendar/domain/calendar.h"

#include "foundation/async/task.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/provider.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

namespace api {
struct UpdateCalendarSettingsRequest;
}  // namespace api

class CalendarRepository;

class CalendarsController : public foundation::AsyncNotifier<QList<Calendar>> {
 public:
  explicit CalendarsController(foundation::Ref& ref);

  QCoro::Task<QList<Calendar>> build() override;

  // Loading with the current list kept, then the new list or the failure as the error.
  QCoro::Task<> refresh();

  QCoro::Task<bool> setEnabled(qint64 calendarId, bool enabled);
  QCoro::Task<bool> setNotifications(qint64 calendarId, bool enabled);
  QCoro::Task<bool> setColorOverride(qint64 calendarId, std::optional<QString> color);
  // True when every needed change was accepted, or none was needed.
  QCoro::Task<bool> setAllEnabled(bool enabled);

 private:
  QCoro::Task<bool> patch(qint64 calendarId, api::UpdateCalendarSettingsRequest request,
                          std::function<Calendar(Calendar)> change);
  QCoro::Task<QList<Calendar>> fetch();
  void invalidateOccurrences();

  bool signedIn_ = false;
  bool showAll_ = true;
  std::shared_ptr<CalendarRepository> repository_;
};

extern const foundation::AsyncNotifierProvider<CalendarsController> calendarsControllerProvider;
extern const foundation::Provider<QSet<qint64>> enabledCalendarIdsProvider;
extern const foundation::Provider<bool> canManageCalendarsProvider;

}  // namespace halvoren
