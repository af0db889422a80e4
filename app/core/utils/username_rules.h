// The rules a username and a birth date must meet wherever the user sets them: the registration form and the
// settings' profile and username editors.
//
//   classifyLocalUsername(u"abc"_s);                              // UsernameStatus::tooShort
//   isAtLeastMinRegistrationAge(QDate(2018, 6, 15), QDate(2030, 6, 15));   // true: twelve today
//
// Pure; any thread.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

// 5 to 30 characters: a lower-case latin letter, then lower-case latin letters, digits and "_".
inline constexpr char kUsernameRegex[] = "^[a-z][a-z0-9_]{4,29}$";
inline constexpr int kMinRegistrationAgeYears = 12;

enum class UsernameStatus { idle, checking, available, taken, invalidFormat, tooShort, badStart, badChars };

// The status a locally refused username gets, or none when it needs the server's answer. `value` is
// lower-cased.
std::optional<UsernameStatus> classifyLocalUsername(const QString& value);
// Whether `value` matches kUsernameRegex.
bool isValidUsername(const QString& value);
// Whether a birth date on `birthDate` is old enough on `today` (29 February rolls over to 1 March).
bool isAtLeastMinRegistrationAge(const QDate& birthDate, const QDate& today,
                                 int minAgeYears = kMinRegistrationAgeYears);
// The latest birth date `minAgeYears` allows on `today`.
QDate latestBirthDate(const QDate& today, int minAgeYears);

}  // namespace halvoren
