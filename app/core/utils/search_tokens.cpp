#include "app/core/utils/search_tokens.h"

#include <QtCore/QRegularExpression>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kMaxTokens = 3;
constexpr int kMinPhoneDigits = 5;

bool isPhonePunctuation(char16_t c) {
  switch (c) {
    case u'+':
    case u'-':
    case u'(':
    case u')':
    case u'.':
    case u'/':
    case u' ':
    case u'\u00A0':
    case u'\u202F':
    case u'\u2010':
    case u'\u2011':
    case u'\u2013':
    case u'\u2014':
      return true;
    default:
      return false;
  }
}

bool looksLikePhone(const QString& text) {
  int digits = 0;
  for (QChar ch : text) {
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9') {
      ++digits;
    } else if (!isPhonePunctuation(c)) {
      return false;
    }
  }
  return digits >= kMinPhoneDigits;
}

}  // namespace

QString searchQueryShapeDebugName(SearchQueryShape shape) {
  switch (shape) {
    case SearchQueryShape::text:
      return u"SearchQueryShape.text"_s;
    case SearchQueryShape::phone:
      return u"SearchQueryShape.phone"_s;
    case SearchQueryShape::username:
      return u"SearchQueryShape.username"_s;
  }
  return {};
}

QString searchFold(const QString& text) {
  QString folded = text.toLower();
  folded.replace(u'ё', u'е');
  return folded;
}

QStringList searchQueryTokens(const QString& query) {
  const QString folded = searchFold(query.trimmed());
  if (folded.isEmpty()) return {};
  static const QRegularExpression whitespace(u"\\s+"_s, QRegularExpression::UseUnicodePropertiesOption);
  QStringList tokens = folded.split(whitespace, Qt::SkipEmptyParts);
  if (tokens.size() > kMaxTokens) tokens.resize(kMaxTokens);
  return tokens;
}

bool containsAllSearchTokens(const std::optional<QString>& text, const QStringList& tokens) {
  if (!text || text->isEmpty() || tokens.isEmpty()) return false;
  const QString folded = searchFold(*text);
  for (const QString& token : tokens) {
    if (!folded.contains(token)) return false;
  }
  return true;
}

SearchQueryShape detectSearchQueryShape(const QString& query) {
  const QString trimmed = query.trimmed();
  if (trimmed.isEmpty()) return SearchQueryShape::text;
  static const QRegularExpression username(u"^@[A-Za-z0-9._\\-]+$"_s);
  if (username.match(trimmed).hasMatch()) return SearchQueryShape::username;
  if (looksLikePhone(trimmed)) return SearchQueryShape::phone;
  return SearchQueryShape::text;
}

}  // namespace halvoren
