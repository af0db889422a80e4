#include "app/features/events/domain/schedule/session_types.h"

#include "app/l10n/events_schedule_strings.h"

#include <array>

namespace halvoren {

namespace {

using Label = QString (EventsScheduleStrings::*)() const;

struct SessionType {
  const char* wire;
  char32_t icon;
  Label label;
};

const std::array<SessionType, 12>& sessionTypes() {
  static const std::array<SessionType, 12> types = {{
      {"PLENARY", 0xE68E, &EventsScheduleStrings::eventSessionTypePlenary},
      {"SEMINAR", 0xE600, &EventsScheduleStrings::eventSessionTypeSeminar},
      {"WORKSHOP", 0xE80E, &EventsScheduleStrings::eventSessionTypeWorkshop},
      {"WORSHIP", 0xE340, &EventsScheduleStrings::eventSessionTypeWorship},
      {"PRAYER", 0xECC8, &EventsScheduleStrings::eventSessionTypePrayer},
      {"REGISTRATION", 0xE198, &EventsScheduleStrings::eventSessionTypeRegistration},
      {"MEAL", 0xE262, &EventsScheduleStrings::eventSessionTypeMeal},
      {"BREAKFAST", 0xE81C, &EventsScheduleStrings::eventSessionTypeBreakfast},
      {"LUNCH", 0xEAA4, &EventsScheduleStrings::eventSessionTypeLunch},
      {"DINNER", 0xE764, &EventsScheduleStrings::eventSessionTypeDinner},
      {"BREAK", 0xE1C2, &EventsScheduleStrings::eventSessionTypeBreak},
      {"FREE_TIME", 0xE012, &EventsScheduleStrings::eventSessionTypeFreeTime},
  }};
  return types;
}

const SessionType* find(const QString& type) {
  const QString trimmed = type.trimmed();
  for (const SessionType& known : sessionTypes()) {
    if (trimmed == QLatin1String(known.wire)) return &known;
  }
  return nullptr;
}

}  // namespace

std::optional<char32_t> sessionTypeIcon(const QString& type) {
  if (const SessionType* known = find(type)) return known->icon;
  return std::nullopt;
}

std::optional<QString> knownSessionTypeLabel(const EventsScheduleStrings& texts, const QString& type) {
  if (const SessionType* known = find(type)) return (texts.*(known->label))();
  return std::nullopt;
}

}  // namespace halvoren
