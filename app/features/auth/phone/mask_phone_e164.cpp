#include "app/features/auth/phone/mask_phone_e164.h"

namespace halvoren {

QString maskPhoneE164(const QString& text) {
  const QString trimmed = text.trimmed();
  QString digits;
  for (const QChar c : trimmed) {
    if (c.isDigit() && c.unicode() < 128) digits.append(c);
  }
  if (digits.size() < 6) return trimmed;
  QString masked = trimmed.startsWith(QLatin1Char('+')) ? QStringLiteral("+") : QString();
  masked += digits.left(4);
  masked += QString(digits.size() - 6, QLatin1Char('*'));
  masked += digits.right(2);
  return masked;
}

}  // namespace halvoren
