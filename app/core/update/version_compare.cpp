#include "app/core/update/version_compare.h"

#include <QtCore/QRegularExpression>

namespace halvoren {

std::optional<QList<qint64>> parseVersionComponents(const QString& text) {
  QString rest = text.trimmed();
  if (const auto plus = rest.indexOf(QLatin1Char('+')); plus >= 0) rest = rest.left(plus);
  if (const auto dash = rest.indexOf(QLatin1Char('-')); dash >= 0) rest = rest.left(dash);
  if (rest.isEmpty()) return std::nullopt;
  static const QRegularExpression digits(QStringLiteral("^\\d+$"));
  QList<qint64> out;
  for (const QString& part : rest.split(QLatin1Char('.'))) {
    if (!digits.match(part).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 value = part.toLongLong(&ok);
    if (!ok) return std::nullopt;
    out.append(value);
  }
  return out;
}

std::optional<int> compareVersionStrings(const QString& a, const QString& b) {
  const auto left = parseVersionComponents(a);
  const auto right = parseVersionComponents(b);
  if (!left || !right) return std::nullopt;
  const qsizetype n = std::max(left->size(), right->size());
  for (qsizetype i = 0; i < n; ++i) {
    const qint64 x = i < left->size() ? left->at(i) : 0;
    const qint64 y = i < right->size() ? right->at(i) : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace halvoren
