// The rules of the cloud password a user creates or changes in the password wizard: validatePassword says
// whether a candidate may be sent at all (the first rule it breaks), gradePassword how strong it looks.
//
//   if (auto broken = validatePassword(typed, profilePhone)) showError(*broken);
//   bar->setStrength(gradePassword(typed));
//
// Lengths count UTF-16 code units (an emoji counts twice towards 8 and 64), the grade counts code points (an
// emoji counts once). Both trim the text first with passwordTrimmed. Pure functions; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

// In the order the rules are tested; the wizard words each one.
enum class PasswordViolation { tooShort, tooLong, equalsPhone, tooSimple };

enum class PasswordStrength { weak, medium, strong };

inline constexpr int kPasswordMinLength = 8;
inline constexpr int kPasswordMaxLength = 64;

// The text without white space (Unicode White_Space and U+FEFF) at either end: what the rules judge and what
// the wizard sends.
QString passwordTrimmed(const QString& text);

// `phone` is the signed-in user's phone as the profile holds it ("+79991234567"), or empty when no profile
// is loaded; none when the password passes.
std::optional<PasswordViolation> validatePassword(const QString& password, const QString& phone);

PasswordStrength gradePassword(const QString& password);

}  // namespace halvoren
