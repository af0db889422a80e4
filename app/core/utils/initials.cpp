#include "app/core/utils/initials.h"

#include "app/core/utils/graphemes.h"

#include <QtCore/QRegularExpression>

namespace halvoren {
namespace {

std::optional<QString> firstLetterOf(const QString& text) {
  for (const QString& ch : graphemes(text)) {
    if (containsLetter(ch)) return ch.toUpper();
  }
  return std::nullopt;
}

}  // namespace

QString halvorenInitials(const QString& name, const QString& fallback) {
  static const QRegularExpression whitespace(QStringLiteral("\\s+"),
                                             QRegularExpression::UseUnicodePropertiesOption);
  QString letters;
  int count = 0;
  for (const QString& part : name.trimmed().split(whitespace, Qt::SkipEmptyParts)) {
    if (const auto letter = firstLetterOf(part)) {
      letters += *letter;
      if (++count == 2) return letters;
    }
  }
  return count == 0 ? fallback : letters;
}

std::optional<QString> halvorenFirstLetter(const QString& text) { return firstLetterOf(text); }

}  // namespace halvoren
