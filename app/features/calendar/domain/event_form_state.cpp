#include "app/features/calendar/domain/event_form_state.h"

#include "foundation/time/calendar.h"

#include <QtCore/QDateTime>
#include <QtCore/QHashFunctions>
#include <QtCore/QStringBuilder>
#include <QtCore/QTimeZone>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString formOptionalText(const std::optional<QString>& value) { return value ? *value : u"null"_s; }

template <typename T>
QString formOptionalNumber(const std::optional<T>& value) {
  return value ? QString::number(*value) : u"null"_s;
}

QString formDateTimeText(const foundation::DateTime& value) { return value.toIso8601String(); }

QString formOptionalDateTime(const std::optional<foundation::DateTime>& value) {
  return value ? formDateTimeText(*value) : u"null"_s;
}

QString formTimeText(const QTime& time) { return time.toString(u"HH:mm"_s); }

QString formOptionalTime(const std::optional<QTime>& time) { return time ? formTimeText(*time) : u"null"_s; }

QString formBoolText(bool value) { return value ? u"true"_s : u"false"_s; }

int formMinutesOf(const QTime& time) { return time.hour() * 60 + time.minute(); }

foundation::DateTime formMidnightOf(const QDate& date) { return foundation::startOfLocalDay(date); }

foundation::DateTime formAt(const foundation::DateTime& day, const QTime& time) {
  return foundation::DateTime::local(day.year(), day.month(), day.day(), time.hour(), time.minute());
}

}  // namespace

QString toString(RecurrenceOption option) {
  switch (option) {
    case RecurrenceOption::none:
      return u"RecurrenceOption.none"_s;
    case RecurrenceOption::weekly:
      return u"RecurrenceOption.weekly"_s;
    case RecurrenceOption::monthlyDate:
      return u"RecurrenceOption.monthlyDate"_s;
    case RecurrenceOption::monthly:
      return u"RecurrenceOption.monthly"_s;
    case RecurrenceOption::customWeekly:
      return u"RecurrenceOption.customWeekly"_s;
  }
  return {};
}

QString toString(RecurrenceEnd end) {
  switch (end) {
    case RecurrenceEnd::never:
      return u"RecurrenceEnd.never"_s;
    case RecurrenceEnd::until:
      return u"RecurrenceEnd.until"_s;
    case RecurrenceEnd::count:
      return u"RecurrenceEnd.count"_s;
  }
  return {};
}

const QStringList& eventWeekdayCodes() {
  static const QStringList codes = {u"MONDAY"_s, u"TUESDAY"_s,  u"WEDNESDAY"_s, u"THURSDAY"_s,
                                    u"FRIDAY"_s, u"SATURDAY"_s, u"SUNDAY"_s};
  return codes;
}

QString eventWeekdayOf(const QDate& date) { return eventWeekdayCodes().at(date.dayOfWeek() - 1); }

int eventMonthWeekOf(const QDate& date) {
  const int week = (date.day() - 1) / 7;
  return week < 4 ? week + 1 : -1;
}

foundation::DateTime eventFormDayAfter(const foundation::DateTime& day, int days) {
  return foundation::startOfLocalDay(day.date().addDays(days));
}

EventAudience EventAudience::fromVisibility(const std::optional<api::CalendarVisibility>& visibility) {
  if (!visibility) return EventAudienceNone{};
  if (visibility->audienceId) return EventAudienceNamed{*visibility->audienceId, std::nullopt};
  if (!visibility->spec) return EventAudienceNone{};
  const api::AudienceSpec& spec = *visibility->spec;
  const api::AudienceBase& base = spec.base_;
  const bool collectiveOwner = base.type == u"COLLECTIVE"_s && base.ownerId &&
                               (base.ownerType == u"MINISTRY"_s || base.ownerType == u"GROUP"_s);
  const bool plain = !spec.filters && (!spec.memberIds || spec.memberIds->isEmpty()) && !spec.op &&
                     (!spec.operands || spec.operands->isEmpty());
  if (collectiveOwner && plain) return EventAudienceCollective{*base.ownerType, *base.ownerId, std::nullopt};
  return EventAudienceCustom{spec};
}

std::optional<api::CalendarVisibility> EventAudience::toVisibility() const {
  if (const auto* named = as<EventAudienceNamed>()) {
    api::CalendarVisibility visibility;
    visibility.audienceId = named->audienceId;
    return visibility;
  }
  if (const auto* collective = as<EventAudienceCollective>()) {
    api::AudienceSpec spec;
    spec.base_.type = u"COLLECTIVE"_s;
    spec.base_.ownerType = collective->ownerType;
    spec.base_.ownerId = collective->ownerId;
    api::CalendarVisibility visibility;
    visibility.spec = std::move(spec);
    return visibility;
  }
  if (const auto* custom = as<EventAudienceCustom>()) {
    api::CalendarVisibility visibility;
    visibility.spec = custom->spec;
    return visibility;
  }
  return std::nullopt;
}

QString toString(const EventAudience& audience) {
  if (const auto* named = audience.as<EventAudienceNamed>()) {
    return u"EventAudienceNamed(audienceId: "_s % QString::number(named->audienceId) % u", name: "_s %
           formOptionalText(named->name) % u")"_s;
  }
  if (const auto* collective = audience.as<EventAudienceCollective>()) {
    return u"EventAudienceCollective(ownerType: "_s % collective->ownerType % u", ownerId: "_s %
           QString::number(collective->ownerId) % u", name: "_s % formOptionalText(collective->name) % u")"_s;
  }
  if (const auto* custom = audience.as<EventAudienceCustom>()) {
    return u"EventAudienceCustom(spec: "_s % custom->spec.toString() % u")"_s;
  }
  return u"EventAudienceNone()"_s;
}

size_t qHash(const EventAudience& audience, size_t seed) {
  seed = qHashMulti(seed, audience.value().index());
  if (const auto* named = audience.as<EventAudienceNamed>()) {
    return qHashMulti(seed, named->audienceId, named->name.value_or(QString()), named->name.has_value());
  }
  if (const auto* collective = audience.as<EventAudienceCollective>()) {
    return qHashMulti(seed, collective->ownerType, collective->ownerId, collective->name.value_or(QString()),
                      collective->name.has_value());
  }
  if (const auto* custom = audience.as<EventAudienceCustom>()) return api::qHash(custom->spec, seed);
  return seed;
}

foundation::DateTime EventFormState::effectiveEndDay() const {
  return formMidnightOf((endDay ? *endDay : day).date());
}

int EventFormState::endDayOffset() const {
  return static_cast<int>(foundation::calendarDaysBetween(day.date(), effectiveEndDay().date()));
}

int EventFormState::effectiveMonthDay() const { return byMonthDay ? *byMonthDay : day.day(); }

QString toString(const EventFormState& s) {
  QStringList weekdays;
  for (const QString& code : eventWeekdayCodes()) {
    if (s.weekdays.contains(code)) weekdays.append(code);
  }
  QStringList offsets;
  for (int offset : s.reminderOffsets) offsets.append(QString::number(offset));
  const QStringList fields = {
      u"calendarId: "_s + formOptionalNumber(s.calendarId),
      u"title: "_s + s.title,
      u"description: "_s + s.description,
      u"location: "_s + s.location,
      u"day: "_s + formDateTimeText(s.day),
      u"startTime: "_s + formTimeText(s.startTime),
      u"endDay: "_s + formOptionalDateTime(s.endDay),
      u"endTime: "_s + formOptionalTime(s.endTime),
      u"allDay: "_s + formBoolText(s.allDay),
      u"recurrence: "_s + toString(s.recurrence),
      u"weekdays: {"_s + weekdays.join(u", "_s) + u"}"_s,
      u"recurrenceEnd: "_s + toString(s.recurrenceEnd),
      u"until: "_s + formOptionalDateTime(s.until),
      u"count: "_s + QString::number(s.count),
      u"customWeeks: "_s + QString::number(s.customWeeks),
      u"byMonthDay: "_s + formOptionalNumber(s.byMonthDay),
      u"monthlyWeekday: "_s + formOptionalText(s.monthlyWeekday),
      u"monthWeek: "_s + QString::number(s.monthWeek),
      u"prefillApplied: "_s + formBoolText(s.prefillApplied),
      u"audience: "_s + toString(s.audience),
      u"reminderOffsets: ["_s + offsets.join(u", "_s) + u"]"_s,
      u"submitting: "_s + formBoolText(s.submitting),
      u"titleError: "_s + formOptionalText(s.titleError),
      u"weekdaysError: "_s + formOptionalText(s.weekdaysError),
      u"endError: "_s + formOptionalText(s.endError),
      u"submitError: "_s + formOptionalText(s.submitError),
  };
  return u"EventFormState("_s + fields.join(u", "_s) + u")"_s;
}

size_t qHash(const EventFormState& s, size_t seed) {
  // The weekday set by content whatever its insertion order: fold it in the fixed week order.
  size_t weekdays = 0;
  for (const QString& code : eventWeekdayCodes()) weekdays = qHashMulti(weekdays, s.weekdays.contains(code));
  const auto optionalHash = [](const auto& value) -> size_t {
    using ::qHash;
    using foundation::qHash;
    return value ? qHash(*value) + 1 : 0;
  };
  seed = qHashMulti(seed, u"EventFormState"_s, optionalHash(s.calendarId), s.title, s.description, s.location,
                    s.day, s.startTime, optionalHash(s.endDay), optionalHash(s.endTime), s.allDay,
                    static_cast<int>(s.recurrence), weekdays);
  seed = qHashMulti(seed, static_cast<int>(s.recurrenceEnd), optionalHash(s.until), s.count, s.customWeeks,
                    optionalHash(s.byMonthDay), optionalHash(s.monthlyWeekday), s.monthWeek, s.prefillApplied,
                    s.audience, qHashRange(s.reminderOffsets.begin(), s.reminderOffsets.end()), s.submitting);
  return qHashMulti(seed, optionalHash(s.titleError), optionalHash(s.weekdaysError), optionalHash(s.endError),
                    optionalHash(s.submitError));
}

foundation::DateTime eventFormStartsAt(const EventFormState& state) {
  return state.allDay ? formMidnightOf(state.day.date()) : formAt(state.day, state.startTime);
}

std::optional<foundation::DateTime> eventFormEndsAt(const EventFormState& state) {
  if (state.allDay) return formAt(state.effectiveEndDay(), QTime(23, 59));
  if (!state.endTime) return std::nullopt;
  return formAt(state.effectiveEndDay(), *state.endTime);
}

std::optional<int> eventFormSpanMinutes(const EventFormState& state) {
  if (state.allDay || !state.endTime) return std::nullopt;
  return state.endDayOffset() * 1440 + formMinutesOf(*state.endTime) - formMinutesOf(state.startTime);
}

EventFormEnd eventFormEndFrom(const foundation::DateTime& day, const QTime& start, int minutes) {
  const int total = formMinutesOf(start) + minutes;
  // Floor division, so that a negative length still lands on a whole day before.
  const int shift = total >= 0 ? total / 1440 : -((-total + 1439) / 1440);
  const int inDay = total - shift * 1440;
  return EventFormEnd{eventFormDayAfter(day, shift), QTime(inDay / 60, inDay % 60)};
}

}  // namespace halvoren
