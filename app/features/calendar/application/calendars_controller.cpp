#include "app/features/calendar/application/calendars_controller.h"

#include "app/features/calendar/application/calendar_invalidation.h"
#include "app/features/calendar/application/calendar_session_gate.h"
#include "app/features/calendar/application/calendar_show_all_controller.h"
#include "app/features/calendar/data/calendar_repository.h"
#include "app/features/calendar/domain/calendar_exception.h"
#include "app/features/calendar/domain/calendar_permissions.h"
#include "app/features/membership/application/my_workspaces_providers.h"

#include "halvoren_api/model/calendars_models.h"

#include <exception>
#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

CalendarsController::CalendarsController(foundation::Ref& ref)
    : signedIn_(watchCalendarSession(ref)), showAll_(ref.watch(calendarShowAllControllerProvider)) {
  if (signedIn_) repository_ = ref.watch(calendarRepositoryProvider);
}

QCoro::Task<QList<Calendar>> CalendarsController::build() {
  if (!signedIn_) co_return QList<Calendar>();
  std::shared_ptr<CalendarRepository> repository = repository_;
  co_return co_await repository->listCalendars(showAll_);
}

QCoro::Task<QList<Calendar>> CalendarsController::fetch() {
  std::shared_ptr<CalendarRepository> repository =
      signedIn_ ? ref().read(calendarRepositoryProvider) : std::shared_ptr<CalendarRepository>();
  if (!repository) co_return QList<Calendar>();
  const bool showAll = ref().read(calendarShowAllControllerProvider);
  co_return co_await repository->listCalendars(showAll);
}

QCoro::Task<> CalendarsController::refresh() {
  const foundation::LifetimeToken alive = lifetimeToken();
  setLoadingKeepingData();
  std::optional<QList<Calendar>> fresh;
  std::exception_ptr failure;
  try {
    fresh = co_await fetch();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  if (failure)
    setError(failure);
  else
    setData(std::move(*fresh));
}

void CalendarsController::invalidateOccurrences() { invalidateCalendarOccurrences(ref()); }

QCoro::Task<bool> CalendarsController::patch(qint64 calendarId, api::UpdateCalendarSettingsRequest request,
                                             std::function<Calendar(Calendar)> change) {
  const QList<Calendar>* current = state().valueOrNull();
  if (!current || !repository_) co_return false;
  const QList<Calendar> previous = *current;
  QList<Calendar> optimistic = previous;
  for (Calendar& calendar : optimistic) {
    if (calendar.id == calendarId) calendar = change(calendar);
  }
  setData(optimistic);
  invalidateOccurrences();
  const foundation::LifetimeToken alive = lifetimeToken();
  std::shared_ptr<CalendarRepository> repository = repository_;
  bool refused = false;
  try {
    co_await repository->updateSettings(calendarId, std::move(request));
  } catch (const CalendarException&) {
    refused = true;
  }
  if (!refused) co_return true;
  if (alive) {
    setData(previous);
    invalidateOccurrences();
  }
  co_return false;
}

QCoro::Task<bool> CalendarsController::setEnabled(qint64 calendarId, bool enabled) {
  api::UpdateCalendarSettingsRequest request;
  request.enabled = enabled;
  return patch(calendarId, std::move(request), [enabled](Calendar c) {
    c.enabled = enabled;
    return c;
  });
}

QCoro::Task<bool> CalendarsController::setNotifications(qint64 calendarId, bool enabled) {
  api::UpdateCalendarSettingsRequest request;
  request.notificationsEnabled = enabled;
  return patch(calendarId, std::move(request), [enabled](Calendar c) {
    c.notificationsEnabled = enabled;
    return c;
  });
}

QCoro::Task<bool> CalendarsController::setColorOverride(qint64 calendarId, std::optional<QString> color) {
  api::UpdateCalendarSettingsRequest request;
  // The server clears an override on the empty text.
  request.colorOverride = color.value_or(QString());
  return patch(calendarId, std::move(request), [color](Calendar c) {
    c.colorOverride = color;
    return c;
  });
}

QCoro::Task<bool> CalendarsController::setAllEnabled(bool enabled) {
  const QList<Calendar>* current = state().valueOrNull();
  if (!current || !repository_) co_return false;
  QList<qint64> toChange;
  QList<Calendar> optimistic = *current;
  for (Calendar& calendar : optimistic) {
    if (calendar.isArchived) continue;
    if (calendar.enabled != enabled) toChange.append(calendar.id);
    calendar.enabled = enabled;
  }
  if (toChange.isEmpty()) co_return true;
  setData(optimistic);
  invalidateOccurrences();
  const foundation::LifetimeToken alive = lifetimeToken();
  std::shared_ptr<CalendarRepository> repository = repository_;
  bool anyRefused = false;
  for (const qint64 calendarId : toChange) {
    api::UpdateCalendarSettingsRequest request;
    request.enabled = enabled;
    try {
      co_await repository->updateSettings(calendarId, std::move(request));
    } catch (const CalendarException&) {
      anyRefused = true;
    }
  }
  if (!anyRefused) co_return true;
  if (!alive) co_return false;
  // What the server accepted stays accepted: show its truth rather than undo.
  std::optional<QList<Calendar>> fresh;
  std::exception_ptr failure;
  try {
    fresh = co_await fetch();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return false;
  if (failure)
    setError(failure);
  else
    setData(std::move(*fresh));
  invalidateOccurrences();
  co_return false;
}

const foundation::AsyncNotifierProvider<CalendarsController> calendarsControllerProvider =
    foundation::AsyncNotifierProvider<CalendarsController>::autoDispose(u"calendarsControllerProvider"_s);

const foundation::Provider<QSet<qint64>> enabledCalendarIdsProvider =
    foundation::Provider<QSet<qint64>>::autoDispose(
        u"enabledCalendarIdsProvider"_s, [](foundation::Ref& ref) {
          const foundation::AsyncValue<QList<Calendar>> calendars = ref.watch(calendarsControllerProvider);
          QSet<qint64> ids;
          if (const QList<Calendar>* list = calendars.valueOrNull()) {
            for (const Calendar& calendar : *list) {
              if (calendar.enabled && !calendar.isArchived) ids.insert(calendar.id);
            }
          }
          return ids;
        });

const foundation::Provider<bool> canManageCalendarsProvider =
    foundation::Provider<bool>::autoDispose(u"canManageCalendarsProvider"_s, [](foundation::Ref& ref) {
      const foundation::AsyncValue<QSet<QString>> permissions = ref.watch(myWorkspacePermissionsProvider);
      if (permissions.isLoading() || permissions.hasError() || !permissions.hasValue()) return false;
      return permissions.valueOrNull()->contains(QString::fromUtf16(kCalendarManagePermission));
    });

}  // namespace halvoren
