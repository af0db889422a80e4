#include "app/features/groups/application/group_form_controller.h"

#include "app/features/groups/application/groups_list_controller.h"
#include "app/features/groups/data/groups_repository.h"
#include "app/features/groups/domain/groups_exception.h"
#include "app/features/groups/domain/small_group.h"
#include "halvoren_api/model/groups_models.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

std::optional<QString> formUnlessEmpty(const QString& text) {
  return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

std::optional<qint64> formWideDay(const std::optional<int>& day) {
  return day ? std::optional<qint64>(*day) : std::nullopt;
}

}  // namespace

GroupFormController::GroupFormController(foundation::Ref& ref, const GroupFormKey& key)
    : TeamFormController(ref, key.group, [container = &ref.container()] {
        container->invalidate(groupsListControllerProvider);
      }) {}

void GroupFormController::setAddress(const QString& address) {
  edit([&](GroupFormState& next) { next.address = address; });
}

void GroupFormController::setNearestMetro(const QString& nearestMetro) {
  edit([&](GroupFormState& next) { next.nearestMetro = nearestMetro; });
}

std::optional<ReminderSlot> realignedReminderSlot(const GroupFormState& before, int day,
                                                  const QString& time) {
  if (!before.reminderDayOfWeek || !before.reminderTime) return std::nullopt;
  if (before.dayOfWeek && *before.reminderDayOfWeek == nextWeekday(*before.dayOfWeek))
    return ReminderSlot{nextWeekday(day), *before.reminderTime};
  const std::optional<int> reminder = parseHhMm(before.reminderTime);
  const std::optional<int> start = parseHhMm(time);
  if (reminder && start && *reminder > *start) return ReminderSlot{day, *before.reminderTime};
  return defaultReminderSlot(day, time);
}

void GroupFormController::setSchedule(int day, const QString& time) {
  const std::optional<ReminderSlot> slot = realignedReminderSlot(state(), day, time);
  edit([&](GroupFormState& next) {
    next.dayOfWeek = day;
    next.meetingTime = time;
    if (slot) {
      next.reminderDayOfWeek = slot->dayOfWeek;
      next.reminderTime = slot->time;
    }
  });
}

void GroupFormController::setReminderEnabled(bool enabled) {
  edit([&](GroupFormState& next) {
    if (enabled &&
        !isReminderSlotValid(next.dayOfWeek, next.meetingTime, next.reminderDayOfWeek, next.reminderTime)) {
      if (const std::optional<ReminderSlot> slot = defaultReminderSlot(next.dayOfWeek, next.meetingTime)) {
        next.reminderDayOfWeek = slot->dayOfWeek;
        next.reminderTime = slot->time;
      }
    }
    next.reminderEnabled = enabled;
  });
}

void GroupFormController::setReminderSlot(std::optional<int> day, std::optional<QString> time) {
  edit([&](GroupFormState& next) {
    next.reminderDayOfWeek = day;
    next.reminderTime = std::move(time);
  });
}

void GroupFormController::setReminderOffset(int minutes) {
  edit([&](GroupFormState& next) { next.reminderOffsetMinutes = minutes; });
}

api::CreateGroupRequest groupCreateRequest(const GroupFormState& state) {
  api::CreateGroupRequest request;
  request.name = state.name.trimmed();
  request.description = formUnlessEmpty(state.description.trimmed());
  request.address = formUnlessEmpty(state.address.trimmed());
  request.nearestMetro = formUnlessEmpty(state.nearestMetro.trimmed());
  request.dayOfWeek = formWideDay(state.dayOfWeek);
  request.meetingTime = state.meetingTime;
  // The server's defaults for the reminders of a new group apply; attendance is always on at first.
  request.attendanceEnabled = true;
  request.autoCreateChat = state.autoCreateChat;
  return request;
}

api::UpdateGroupRequest groupUpdateRequest(const GroupFormState& state, const SmallGroup& seed) {
  api::UpdateGroupRequest request;
  request.name = state.name.trimmed();
  // An emptied field goes as the empty text, which the server takes as "remove it"; left out, the old text
  // would stay.
  const QString description = state.description.trimmed();
  if (!description.isEmpty() || !seed.description.value_or(QString()).trimmed().isEmpty())
    request.description = description;
  const QString address = state.address.trimmed();
  if (address != seed.address.value_or(QString()).trimmed()) request.address = address;
  const QString metro = state.nearestMetro.trimmed();
  if (metro != seed.nearestMetro.value_or(QString()).trimmed()) request.nearestMetro = metro;
  request.dayOfWeek = formWideDay(state.dayOfWeek);
  request.meetingTime = state.meetingTime;
  request.attendanceEnabled = state.attendanceEnabled;
  request.reminderOffsetMinutes = state.reminderOffsetMinutes;
  request.reminderEnabled = state.reminderEnabled;
  request.reminderDayOfWeek = formWideDay(state.reminderDayOfWeek);
  request.reminderTime = state.reminderTime;
  return request;
}

QString groupsFailureText(const GroupsException& failure, const QString& fallback) {
  return teamsFailureText(failure, fallback);
}

QCoro::Task<std::shared_ptr<const SmallGroup>> GroupFormController::submit(QString fallbackMessage,
                                                                           QString nameRequiredMessage,
                                                                           QString reminderInvalidMessage) {
  std::shared_ptr<GroupsRepository> repository = container().read(groupsRepositoryProvider);
  const std::shared_ptr<const SmallGroup> group = seed();
  TeamFormSave<GroupFormState, SmallGroup> steps{
      .fallback = std::move(fallbackMessage),
      .nameRequired = std::move(nameRequiredMessage),
      // A new group's reminder is not sent, so only an edited group's slot is checked.
      .check = [group, reminderInvalidMessage](const GroupFormState& draft) -> std::optional<QString> {
        if (group && draft.reminderEnabled &&
            !isReminderSlotValid(draft.dayOfWeek, draft.meetingTime, draft.reminderDayOfWeek,
                                 draft.reminderTime))
          return reminderInvalidMessage;
        return std::nullopt;
      },
      .send =
          [repository, group](GroupFormState draft) {
            return group ? repository->updateGroup(group->id, groupUpdateRequest(draft, *group))
                         : repository->createGroup(groupCreateRequest(draft));
          },
      .reasonText = {},
  };
  co_return co_await save(std::move(steps));
}

QCoro::Task<bool> GroupFormController::archive(QString fallbackMessage) {
  std::shared_ptr<GroupsRepository> repository = container().read(groupsRepositoryProvider);
  // Named: GCC 12 destroys a temporary of the awaited call twice.
  std::function<QCoro::Task<>(qint64)> send = [repository](qint64 id) {
    return repository->archiveGroup(id);
  };
  co_return co_await archiveWith(std::move(fallbackMessage), std::move(send), false);
}

const foundation::NotifierFamily<GroupFormController, GroupFormKey> groupFormControllerProvider =
    foundation::NotifierFamily<GroupFormController, GroupFormKey>::autoDispose(
        u"groupFormControllerProvider"_s);

}  // namespace halvoren
