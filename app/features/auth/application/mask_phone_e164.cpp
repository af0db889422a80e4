#include "app/features/auth/application/mask_phone_e164.h"

#include <algorithm>

namespace halvoren {

namespace {

QString asciiDigits(const QString& text) {
  QString digits;
  for (const QChar c : text) {
    if (c.isDigit() && c.unicode() < 128) digits.append(c);
  }
  return digits;
}

}  // namespace

QString maskPhoneE164(const QString& text) {
  const QString trimmed = text.trimmed();
  const QString digits = asciiDigits(trimmed);
  if (digits.size() < 6) return trimmed;
  QString masked = trimmed.startsWith(QLatin1Char('+')) ? QStringLiteral("+") : QString();
  masked += digits.left(4);
  masked += QString(digits.size() - 6, QLatin1Char('*'));
  masked += digits.right(2);
  return masked;
}

QString maskPhoneForLog(const QString& text) {
  const QString trimmed = text.trimmed();
  const QString digits = asciiDigits(trimmed);
  const qsizetype shown = std::min<qsizetype>(2, digits.size() / 2);
  QString masked = trimmed.startsWith(QLatin1Char('+')) ? QStringLiteral("+") : QString();
  masked += QString(digits.size() - shown, QLatin1Char('*'));
  masked += digits.right(shown);
  return masked;
}

}  // namespace halvoren
