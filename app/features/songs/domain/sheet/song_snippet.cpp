#include "app/features/songs/domain/sheet/song_snippet.h"

#include "app/features/songs/domain/sheet/song_lyrics_index.h"

namespace halvoren {
namespace {

constexpr QChar kSpace = u' ';

qsizetype spaceAtOrAfter(const QString& text, qsizetype from) {
  const qsizetype i = text.indexOf(kSpace, from);
  return i < 0 ? text.size() : i;
}

qsizetype wordStart(const QString& text, qsizetype at, qsizetype floor) {
  while (at > floor && text.at(at - 1) != kSpace) --at;
  return at;
}

QString markMatches(const QString& original, const QString& folded, const QString& query) {
  QString out;
  qsizetype s = 0;
  for (;;) {
    const qsizetype a = folded.indexOf(query, s);
    if (a < 0) break;
    const qsizetype runStart = wordStart(folded, a, s);
    const qsizetype runEnd = spaceAtOrAfter(folded, a + query.size());
    out += QStringView(original).mid(s, runStart - s);
    out += QChar(kSnippetMarkStart);
    out += QStringView(original).mid(runStart, runEnd - runStart);
    out += QChar(kSnippetMarkEnd);
    s = runEnd;
  }
  out += QStringView(original).mid(s);
  return out;
}

void dropDanglingHighSurrogate(QString& text) {
  if (!text.isEmpty() && text.back().isHighSurrogate()) text.chop(1);
}

QString cap(QString snippet) {
  if (snippet.size() <= kSongSnippetMaxLength) return snippet;
  snippet.truncate(kSongSnippetMaxLength);
  dropDanglingHighSurrogate(snippet);
  const auto openRuns = [&] {
    return snippet.count(QChar(kSnippetMarkStart)) > snippet.count(QChar(kSnippetMarkEnd));
  };
  if (openRuns()) {
    snippet.chop(1);
    dropDanglingHighSurrogate(snippet);
    if (openRuns()) snippet += QChar(kSnippetMarkEnd);
  }
  return snippet;
}

}  // namespace

std::optional<QString> buildSongLyricsSnippet(const QString& text, const QString& query) {
  if (query.isEmpty()) return std::nullopt;
  const QString folded = songSearchFold(text);
  const qsizetype a = folded.indexOf(query);
  if (a < 0) return std::nullopt;
  const qsizetype b = wordStart(folded, a, 0);
  const qsizetype c = spaceAtOrAfter(folded, a + query.size());
  const int words = b >= c ? 0 : 1 + int(QStringView(folded).mid(b, c - b).count(kSpace));
  const int remaining = 10 - words;
  const int before = remaining > 0 ? (remaining + 1) / 2 : 0;
  const int after = remaining > 0 ? remaining / 2 : 0;
  qsizetype e = b;
  for (int step = 0; step < before && e > 0; ++step) e = wordStart(folded, e - 1, 0);
  qsizetype g = c;
  for (int step = 0; step < after && g < folded.size(); ++step) g = spaceAtOrAfter(folded, g + 1);
  return cap(markMatches(text.mid(e, g - e), folded.mid(e, g - e), query));
}

QString SnippetPart::toString() const {
  QString shown = text;
  shown.replace(u'\n', QStringLiteral("\\n"));
  return QStringLiteral("SnippetPart(") + (highlighted ? QStringLiteral("*") : QString()) + shown + u')';
}

QList<SnippetPart> parseSongSnippet(const QString& text) {
  QList<SnippetPart> parts;
  QString buffer;
  bool open = false;
  for (QChar c : text) {
    if (c == kSnippetMarkStart) {
      if (open) continue;
      if (!buffer.isEmpty()) parts.append(SnippetPart{std::exchange(buffer, QString()), false});
      open = true;
    } else if (c == kSnippetMarkEnd) {
      if (!open) continue;
      if (!buffer.isEmpty()) parts.append(SnippetPart{std::exchange(buffer, QString()), true});
      open = false;
    } else {
      buffer += c;
    }
  }
  if (!buffer.isEmpty()) parts.append(SnippetPart{buffer, false});
  return parts;
}

}  // namespace halvoren
