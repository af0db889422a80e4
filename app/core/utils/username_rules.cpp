#include "app/core/utils/username_rules.h"

#include <QtCore/QRegularExpression>

namespace halvoren {

bool isValidUsername(const QString& value) {
  static const QRegularExpression pattern(QString::fromLatin1(kUsernameRegex));
  return pattern.match(value).hasMatch();
}

std::optional<UsernameStatus> classifyLocalUsername(const QString& value) {
  if (value.size() < 5) return UsernameStatus::tooShort;
  const QChar first = value.at(0);
  if (first < u'a' || first > u'z') return UsernameStatus::badStart;
  if (!isValidUsername(value)) return UsernameStatus::badChars;
  return std::nullopt;
}

QDate latestBirthDate(const QDate& today, int minAgeYears) {
  const int year = today.year() - minAgeYears;
  // A day that the month lacks in that year rolls over into the next month (29 February -> 1 March).
  const QDate first(year, today.month(), 1);
  return first.addDays(today.day() - 1);
}

bool isAtLeastMinRegistrationAge(const QDate& birthDate, const QDate& today, int minAgeYears) {
  return birthDate <= latestBirthDate(today, minAgeYears);
}

}  // namespace halvoren
