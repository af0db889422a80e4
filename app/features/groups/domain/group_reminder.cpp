#include "app/features/groups/domain/group_reminder.h"

#include <QtCore/QStringList>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kReminderMinutesPerDay = 24 * 60;
constexpr int kDefaultReminderDelay = 120;

std::optional<int> reminderInteger(const QString& part) {
  bool ok = false;
  const int value = part.toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

QString toString(const ReminderSlot& slot) {
  return u"ReminderSlot("_s + QString::number(slot.dayOfWeek) + u", "_s + slot.time + u')';
}

int nextWeekday(int day) { return ((day % 7) + 7) % 7 + 1; }

std::optional<int> parseHhMm(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QStringList parts = text->split(u':');
  if (parts.size() != 2) return std::nullopt;
  const std::optional<int> hours = reminderInteger(parts[0]);
  const std::optional<int> minutes = reminderInteger(parts[1]);
  if (!hours || !minutes) return std::nullopt;
  if (*hours < 0 || *hours > 23 || *minutes < 0 || *minutes > 59) return std::nullopt;
  return *hours * 60 + *minutes;
}

QString formatHhMm(int minutes) {
  const int m = ((minutes % kReminderMinutesPerDay) + kReminderMinutesPerDay) % kReminderMinutesPerDay;
  return u"%1:%2"_s.arg(m / 60, 2, 10, QChar(u'0')).arg(m % 60, 2, 10, QChar(u'0'));
}

std::optional<ReminderSlot> defaultReminderSlot(std::optional<int> meetingDay,
                                                const std::optional<QString>& meetingTime) {
  if (!meetingDay || *meetingDay < 1 || *meetingDay > 7) return std::nullopt;
  const std::optional<int> start = parseHhMm(meetingTime);
  if (!start) return std::nullopt;
  const int t = *start + kDefaultReminderDelay;
  return ReminderSlot{t < kReminderMinutesPerDay ? *meetingDay : nextWeekday(*meetingDay), formatHhMm(t)};
}

bool isReminderSlotValid(std::optional<int> meetingDay, const std::optional<QString>& meetingTime,
                         std::optional<int> reminderDay, const std::optional<QString>& reminderTime) {
  if (!meetingDay || !reminderDay) return false;
  const std::optional<int> meeting = parseHhMm(meetingTime);
  const std::optional<int> reminder = parseHhMm(reminderTime);
  if (!meeting || !reminder) return false;
  if (*reminderDay != *meetingDay) return *reminderDay == nextWeekday(*meetingDay);
  return *reminder > *meeting;
}

}  // namespace halvoren
