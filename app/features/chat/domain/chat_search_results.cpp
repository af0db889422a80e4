#include "app/features/chat/domain/chat_search_results.h"

#include "app/features/chat/domain/chat_search_results_testing.h"

#include "halvoren_api/model/messages_models.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// How far past its ampersand the ";" of a reference the server writes may stand ("&#1114111;" is 9).
constexpr qsizetype kFarthestSemicolon = 10;

// The character that the reference at `text[at]` ("&amp;", "&#39;", "&#x27;") names, and its length; none for
// an ampersand that starts no reference the server writes. Its ";" is looked for only as far as the longest
// reference reaches, so that a headline of ampersands is still read in one pass. Each character read is
// counted in `visited`.
std::optional<std::pair<QString, qsizetype>> characterReference(const QString& text, qsizetype at,
                                                                qsizetype& visited) {
  const qsizetype last = std::min(text.size() - 1, at + kFarthestSemicolon);
  qsizetype end = -1;
  for (qsizetype i = at + 1; i <= last; ++i) {
    ++visited;
    if (text.at(i) == u';') {
      end = i;
      break;
    }
  }
  if (end < 0) return std::nullopt;
  const QStringView name = QStringView(text).mid(at + 1, end - at - 1);
  const qsizetype length = end - at + 1;
  static const std::pair<QStringView, QStringView> kNamed[] = {
      {u"amp", u"&"}, {u"lt", u"<"}, {u"gt", u">"}, {u"quot", u"\""}, {u"apos", u"'"}, {u"nbsp", u"\u00A0"}};
  for (const auto& [entity, shown] : kNamed) {
    if (name == entity) return std::pair(shown.toString(), length);
  }
  if (name.size() < 2 || name.front() != u'#') return std::nullopt;
  const bool hex = name.at(1) == u'x' || name.at(1) == u'X';
  bool ok = false;
  const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
  if (!ok || code == 0 || code > 0x10FFFF || QChar::isSurrogate(code)) return std::nullopt;
  const char32_t point = code;
  return std::pair(QString::fromUcs4(&point, 1), length);
}

}  // namespace

QString stripHighlightMarkersCounting(const QString& headline, qsizetype& visited) {
  static const QString kOpen = u"<mark>"_s;
  static const QString kClose = u"</mark>"_s;
  QString plain;
  plain.reserve(headline.size());
  for (qsizetype i = 0; i < headline.size();) {
    ++visited;
    if (headline.at(i) == u'<') {
      visited += kClose.size();
      if (QStringView(headline).mid(i).startsWith(kOpen)) {
        i += kOpen.size();
        continue;
      }
      if (QStringView(headline).mid(i).startsWith(kClose)) {
        i += kClose.size();
        continue;
      }
    }
    if (headline.at(i) == u'&') {
      if (const auto reference = characterReference(headline, i, visited)) {
        plain += reference->first;
        i += reference->second;
        continue;
      }
    }
    plain += headline.at(i);
    ++i;
  }
  return plain;
}

QString stripHighlightMarkers(const QString& headline) {
  qsizetype visited = 0;
  return stripHighlightMarkersCounting(headline, visited);
}

MessageMatch MessageMatch::fromHit(const api::MessageSearchHit& hit) {
  return MessageMatch{hit.messageId, hit.chatId, hit.sentAt, hit.headline, std::nullopt, std::nullopt};
}

MessageMatch MessageMatch::fromGlobalHit(const api::GlobalMessageSearchHit& hit) {
  return MessageMatch{hit.messageId, hit.chatId, hit.sentAt, hit.headline, hit.chatName, hit.chatAvatarUrl};
}

QString MessageMatch::toString() const {
  return u"MessageMatch(#"_s + QString::number(messageId) + u" in chat "_s + QString::number(chatId) + u')';
}

}  // namespace halvoren
