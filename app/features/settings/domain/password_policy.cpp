#include "app/features/settings/domain/password_policy.h"

#include <QtCore/QList>

namespace halvoren {

namespace {

constexpr int kStrongCodePoints = 12;
constexpr int kMediumCodePoints = 10;

// QChar::isSpace covers the Unicode White_Space characters (all in the Basic Multilingual Plane); the
// byte-order mark is not white space there but pasted passwords carry it.
bool isTrimmedAway(QChar c) { return c.isSpace() || c.unicode() == 0xFEFF; }

QString digitsOnly(const QString& text) {
  QString digits;
  for (QChar c : text) {
    if (c >= u'0' && c <= u'9') digits.append(c);
  }
  return digits;
}

// The code points of `text`: a high surrogate followed by a low one is one point, any other unit (a lone
// surrogate too) is a point by itself.
QList<char32_t> codePoints(const QString& text) {
  QList<char32_t> points;
  points.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      points.append(QChar::surrogateToUcs4(c, text.at(i + 1)));
      ++i;
    } else {
      points.append(c.unicode());
    }
  }
  return points;
}

bool isSingleRepeatedRune(const QString& text) {
  const QList<char32_t> points = codePoints(text);
  for (char32_t p : points) {
    if (p != points.first()) return false;
  }
  return true;
}

enum CharacterClass { kLower = 1, kUpper = 2, kDigit = 4, kOther = 8 };

int classOf(char32_t p) {
  if ((p >= U'a' && p <= U'z') || (p >= 0x0430 && p <= 0x044F) || p == 0x0451) return kLower;
  if ((p >= U'A' && p <= U'Z') || (p >= 0x0410 && p <= 0x042F) || p == 0x0401) return kUpper;
  if (p >= U'0' && p <= U'9') return kDigit;
  return kOther;
}

int characterClasses(const QList<char32_t>& points) {
  int seen = 0;
  for (char32_t p : points) seen |= classOf(p);
  return ((seen & kLower) ? 1 : 0) + ((seen & kUpper) ? 1 : 0) + ((seen & kDigit) ? 1 : 0) +
         ((seen & kOther) ? 1 : 0);
}

}  // namespace

QString passwordTrimmed(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && isTrimmedAway(text.at(begin))) ++begin;
  while (end > begin && isTrimmedAway(text.at(end - 1))) --end;
  return text.mid(begin, end - begin);
}

std::optional<PasswordViolation> validatePassword(const QString& password, const QString& phone) {
  const QString trimmed = passwordTrimmed(password);
  if (trimmed.size() < kPasswordMinLength) return PasswordViolation::tooShort;
  if (trimmed.size() > kPasswordMaxLength) return PasswordViolation::tooLong;
  if (isSingleRepeatedRune(trimmed)) return PasswordViolation::tooSimple;
  if (trimmed == phone) return PasswordViolation::equalsPhone;
  const QString phoneDigits = digitsOnly(phone);
  if (!phoneDigits.isEmpty() && trimmed == phoneDigits) return PasswordViolation::equalsPhone;
  return std::nullopt;
}

PasswordStrength gradePassword(const QString& password) {
  const QList<char32_t> points = codePoints(passwordTrimmed(password));
  const qsizetype n = points.size();
  const int classes = characterClasses(points);
  if (n < kMediumCodePoints && classes <= 1) return PasswordStrength::weak;
  if (n >= kStrongCodePoints || (n >= kMediumCodePoints && classes >= 2)) return PasswordStrength::strong;
  return PasswordStrength::medium;
}

}  // namespace halvoren
