#include "app/core/utils/legal_name.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

namespace halvoren {
namespace {

const QSet<QString>& abbreviations() {
  static const QSet<QString> set = [] {
    QSet<QString> s;
    for (const char* a :
         {"ООО", "ОДО", "ОАО",  "ЗАО",   "ПАО",  "АО",   "НАО",  "ИП",  "КФХ",  "НКО", "АНО", "МРО", "ЦРО",
          "МОО", "РОО", "ТСЖ",  "ТСН",   "СНТ",  "ГСК",  "ЖСК",  "СПК", "ФГУП", "МУП", "ГУП", "ЧОУ", "НОУ",
          "ГБУ", "МБУ", "ФГБУ", "ФГБОУ", "МБОУ", "ГБОУ", "МАОУ", "МКУ", "РФ",   "СНГ", "США", "ЕХБ", "ХВЕ"}) {
      s.insert(QString::fromUtf8(a));
    }
    return s;
  }();
  return set;
}

QString toGuillemets(QString text) {
  static const QRegularExpression pairs[] = {
      QRegularExpression(QStringLiteral("\"([^\"]*)\"")),
      QRegularExpression(QStringLiteral("\u201E([^\u201C]*)\u201C")),
      QRegularExpression(QStringLiteral("\u201C([^\u201D]*)\u201D")),
  };
  for (const auto& pattern : pairs) text.replace(pattern, QStringLiteral("«\\1»"));
  return text;
}

QString restoreAbbreviations(const QString& text) {
  static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
  QString out;
  qsizetype last = 0;
  for (auto it = word.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    out += text.mid(last, m.capturedStart() - last);
    const QString upper = m.captured().toUpper();
    out += abbreviations().contains(upper) ? upper : m.captured();
    last = m.capturedEnd();
  }
  out += text.mid(last);
  return out;
}

QString capitalizeByRules(QString text) {
  bool pending = true;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == QChar(0x00AB)) {
      pending = true;
    } else if (pending && c.isLetter()) {
      text[i] = c.toUpper();
      pending = false;
    }
  }
  return text;
}

}  // namespace

QString normalizeLegalName(const std::optional<QString>& raw) {
  static const QRegularExpression whitespace(QStringLiteral("\\s+"),
                                             QRegularExpression::UseUnicodePropertiesOption);
  static const QRegularExpression lowercase(QStringLiteral("\\p{Ll}"));
  QString text = raw.value_or(QString()).trimmed();
  text.replace(whitespace, QStringLiteral(" "));
  if (text.isEmpty()) return QString();
  text = toGuillemets(text);
  if (text.contains(lowercase)) return text;
  return capitalizeByRules(restoreAbbreviations(text.toLower()));
}

}  // namespace halvoren
