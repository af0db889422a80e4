#include "app/features/events/domain/schedule/session_types.h"

#include "app/l10n/app_localizations.h"

#include <array>

namespace halvoren {

namespace {

using Label = QString (AppLocalizations::*)() const;

struct SessionType {
  const char* wire;
  char32_t icon;
  Label label;
};

const std::array<SessionType, 12>& sessionTypes() {
  static const std::array<SessionType, 12> types = {{
      {"PLENARY", 0xE68E, &AppLocalizations::eventSessionTypePlenary},
      {"SEMINAR", 0xE600, &AppLocalizations::eventSessionTypeSeminar},
      {"WORKSHOP", 0xE80E, &AppLocalizations::eventSessionTypeWorkshop},
      {"WORSHIP", 0xE340, &AppLocalizations::eventSessionTypeWorship},
      {"PRAYER", 0xECC8, &AppLocalizations::eventSessionTypePrayer},
      {"REGISTRATION", 0xE198, &AppLocalizations::eventSessionTypeRegistration},
      {"MEAL", 0xE262, &AppLocalizations::eventSessionTypeMeal},
      {"BREAKFAST", 0xE81C, &AppLocalizations::eventSessionTypeBreakfast},
      {"LUNCH", 0xEAA4, &AppLocalizations::eventSessionTypeLunch},
      {"DINNER", 0xE764, &AppLocalizations::eventSessionTypeDinner},
      {"BREAK", 0xE1C2, &AppLocalizations::eventSessionTypeBreak},
      {"FREE_TIME", 0xE012, &AppLocalizations::eventSessionTypeFreeTime},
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

std::optional<QString> knownSessionTypeLabel(const AppLocalizations& texts, const QString& type) {
  if (const SessionType* known = find(type)) return (texts.*(known->label))();
  return std::nullopt;
}

}  // namespace halvoren
