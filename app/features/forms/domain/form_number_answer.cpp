#include "app/features/forms/domain/form_number_answer.h"

#include <QtCore/QRegularExpression>

namespace halvoren {

std::optional<foundation::Json> formNumberAnswer(const QString& text) {
  QString number = text.trimmed();
  number.replace(u',', u'.');
  static const QRegularExpression integerLiteral(QStringLiteral("^[+-]?[0-9]+$"));
  static const QRegularExpression decimalLiteral(QStringLiteral("^[+-]?([0-9]+\\.[0-9]*|\\.[0-9]+)$"));
  if (integerLiteral.match(number).hasMatch()) {
    bool ok = false;
    const qint64 value = number.toLongLong(&ok);
    if (ok) return foundation::Json(value);
    // Too large for an integer: still a number.
  } else if (!decimalLiteral.match(number).hasMatch()) {
    return std::nullopt;
  }
  bool ok = false;
  const double value = number.toDouble(&ok);
  if (!ok) return std::nullopt;
  return foundation::Json(value);
}

}  // namespace halvoren
