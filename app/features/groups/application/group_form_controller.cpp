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
    : StateNotifier(GroupFormState::initial(key.group.get())),
      container_(&ref.container()),
      seed_(key.group) {}

void GroupFormController::apply(GroupFormState next) { setState(std::move(next)); }

void GroupFormController::setName(const QString& name) {
  GroupFormState next = state();
  next.name = name;
  next.nameError.reset();
  next.submitError.reset();
  apply(std::move(next));
}

void GroupFormController::setDescription(const QString& description) {
  GroupFormState next = state();
  next.description = description;
  next.submitError.reset();
  apply(std::move(next));
}

void GroupFormController::setAddress(const QString& address) {
  GroupFormState next = state();
  next.address = address;
  next.submitError.reset();
  apply(std::move(next));
}

void GroupFormController::setNearestMetro(const QString& nearestMetro) {
  GroupFormState next = state();
  next.nearestMetro = nearestMetro;
  next.submitError.reset();
  apply(std::move(next));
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
  GroupFormState next = state();
  next.dayOfWeek = day;
  next.meetingTime = time;
  if (slot) {
    next.reminderDayOfWeek = slot->dayOfWeek;
    next.reminderTime = slot->time;
  }
  next.submitError.reset();
  apply(std::move(next));
}

void GroupFormController::setReminderEnabled(bool enabled) {
  GroupFormState next = state();
  if (enabled &&
      !isReminderSlotValid(next.dayOfWeek, next.meetingTime, next.reminderDayOfWeek, next.reminderTime)) {
    if (const std::optional<ReminderSlot> slot = defaultReminderSlot(next.dayOfWeek, next.meetingTime)) {
      next.reminderDayOfWeek = slot->dayOfWeek;
      next.reminderTime = slot->time;
    }
  }
  next.reminderEnabled = enabled;
  next.submitError.reset();
  apply(std::move(next));
}

void GroupFormController::setReminderSlot(std::optional<int> day, std::optional<QString> time) {
  GroupFormState next = state();
  next.reminderDayOfWeek = day;
  next.reminderTime = std::move(time);
  next.submitError.reset();
  apply(std::move(next));
}

void GroupFormController::setReminderOffset(int minutes) {
  GroupFormState next = state();
  next.reminderOffsetMinutes = minutes;
  next.submitError.reset();
  apply(std::move(next));
}

void GroupFormController::setAttendanceEnabled(bool enabled) {
  GroupFormState next = state();
  next.attendanceEnabled = enabled;
  next.submitError.reset();
  apply(std::move(next));
}

void GroupFormController::setAutoCreateChat(bool enabled) {
  GroupFormState next = state();
  next.autoCreateChat = enabled;
  apply(std::move(next));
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
  const bool fromServer = !failure.cause() || failure.cause()->response().has_value();
  const std::optional<QString>& message = failure.message();
  return fromServer && message && !message->isEmpty() ? *message : fallback;
}

void GroupFormController::fail(const std::optional<QString>& message, const QString& fallback) {
  GroupFormState next = state();
  next.submitting = false;
  next.submitError = message && !message->isEmpty() ? *message : fallback;
  apply(std::move(next));
}

QCoro::Task<std::shared_ptr<const SmallGroup>> GroupFormController::submit(QString fallbackMessage,
                                                                           QString nameRequiredMessage,
                                                                           QString reminderInvalidMessage) {
  if (state().name.trimmed().isEmpty()) {
    GroupFormState next = state();
    next.nameError = nameRequiredMessage;
    apply(std::move(next));
    co_return std::shared_ptr<const SmallGroup>();
  }
  // A new group's reminder is not sent, so only an edited group's slot is checked.
  const GroupFormState& draft = state();
  if (seed_ && draft.reminderEnabled &&
      !isReminderSlotValid(draft.dayOfWeek, draft.meetingTime, draft.reminderDayOfWeek, draft.reminderTime)) {
    GroupFormState next = state();
    next.submitError = reminderInvalidMessage;
    apply(std::move(next));
    co_return std::shared_ptr<const SmallGroup>();
  }
  {
    GroupFormState next = state();
    next.submitting = true;
    next.submitError.reset();
    apply(std::move(next));
  }
  auto alive = lifetimeToken();
  foundation::ProviderContainer* container = container_;
  auto repository = container->read(groupsRepositoryProvider);
  std::optional<std::optional<QString>> refusal;
  bool broken = false;
  std::shared_ptr<const SmallGroup> saved;
  try {
    if (seed_) {
      saved = std::make_shared<const SmallGroup>(
          co_await repository->updateGroup(seed_->id, groupUpdateRequest(state(), *seed_)));
    } else {
      saved =
          std::make_shared<const SmallGroup>(co_await repository->createGroup(groupCreateRequest(state())));
    }
  } catch (const GroupsException& e) {
    refusal = groupsFailureText(e, fallbackMessage);
  } catch (const std::exception&) {
    // A reply without a readable group: the group may exist now, so the list is read again as well.
    broken = true;
  }
  if (!alive) co_return std::shared_ptr<const SmallGroup>();
  if (refusal || broken) {
    if (broken) container->invalidate(groupsListControllerProvider);
    fail(refusal.value_or(std::nullopt), fallbackMessage);
    co_return std::shared_ptr<const SmallGroup>();
  }
  container->invalidate(groupsListControllerProvider);
  GroupFormState next = state();
  next.submitting = false;
  apply(std::move(next));
  co_return saved;
}

QCoro::Task<bool> GroupFormController::archive(QString fallbackMessage) {
  if (!seed_) co_return false;
  {
    GroupFormState next = state();
    next.submitting = true;
    next.submitError.reset();
    apply(std::move(next));
  }
  auto alive = lifetimeToken();
  foundation::ProviderContainer* container = container_;
  auto repository = container->read(groupsRepositoryProvider);
  std::optional<std::optional<QString>> refusal;
  try {
    co_await repository->archiveGroup(seed_->id);
  } catch (const GroupsException& e) {
    refusal = groupsFailureText(e, fallbackMessage);
  } catch (const std::exception&) {
    refusal = std::optional<QString>();
  }
  if (!alive) co_return false;
  if (refusal) {
    fail(*refusal, fallbackMessage);
    co_return false;
  }
  container->invalidate(groupsListControllerProvider);
  GroupFormState next = state();
  next.submitting = false;
  apply(std::move(next));
  co_return true;
}

const foundation::NotifierFamily<GroupFormController, GroupFormKey> groupFormControllerProvider =
    foundation::NotifierFamily<GroupFormController, GroupFormKey>::autoDispose(
        u"groupFormControllerProvider"_s);

}  // namespace halvoren
