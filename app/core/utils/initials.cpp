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

// A cluster that draws nothing a reader would take for a character: white space, a control or format
// character (the direction controls, the byte order mark, U+FFF9-U+FFFB), a line or paragraph separator, the
// stand-in for an object U+FFFC, half of a broken surrogate pair, or marks with no letter to sit on (the
// character break rules keep a mark with the letter before it, so a cluster that starts with one has none).
bool drawsNothing(const QString& cluster) {
  const QList<uint> codePoints = cluster.toUcs4();
  if (codePoints.isEmpty() || codePoints.front() == 0xFFFC) return true;
  switch (QChar::category(char32_t(codePoints.front()))) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
      return true;
    default:
      return false;
  }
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

QString halvorenFirstCharacter(const QString& name, const QString& fallback) {
  for (const QString& cluster : graphemes(name)) {
    if (!drawsNothing(cluster)) return cluster.toUpper();
  }
  return fallback;
}

}  // namespace halvoren
