#include "app/features/chat/domain/text/message_text_tokenizer.h"

#include "app/core/utils/link_detector.h"
#include "app/features/chat/domain/text/mention_matches.h"

#include <algorithm>

namespace halvoren {
namespace {

// Handles are ASCII letters, digits and "_": lowered by hand, and looked up without a copy when already
// lower case, as most are: a lowered copy for each mention cost more than finding it.
bool isKnownHandle(QStringView handle, const QSet<QString>& knownHandles) {
  const bool lower = std::none_of(handle.begin(), handle.end(),
                                  [](QChar c) { return c.unicode() >= u'A' && c.unicode() <= u'Z'; });
  if (lower) return knownHandles.contains(QString::fromRawData(handle.data(), handle.size()));
  QString lowered = handle.toString();
  for (QChar& c : lowered) {
    if (c.unicode() >= u'A' && c.unicode() <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
  }
  return knownHandles.contains(lowered);
}

}  // namespace

QList<MessageTextToken> tokenizeMessageText(const QString& text, const QSet<QString>& knownHandles) {
  QList<MessageTextToken> tokens;
  if (text.isEmpty()) return tokens;

  // Only the head of a very long text is searched; the rest stays one plain run, never cut inside a
  // surrogate pair. A link or mention that reaches the cut may go on past it, so it stays plain too.
  qsizetype limit = std::min(text.size(), kTokenizedTextLimit);
  if (limit < text.size() && text[limit - 1].isHighSurrogate()) --limit;
  const bool cut = limit < text.size();
  const QString head = cut ? text.left(limit) : text;

  const QList<DetectedLink> links = detectLinks(head);
  const QList<MentionSpan> mentions = knownHandles.isEmpty() ? QList<MentionSpan>() : findMentionSpans(head);

  // At most one plain run before each link or mention, and one after the last.
  tokens.reserve(2 * (links.size() + mentions.size()) + 1);
  int position = 0;
  const auto append = [&](int start, int end, MessageTextToken token) {
    if (cut && end >= limit) return;
    if (start > position)
      tokens.append(MessageTextToken{MessageTokenKind::plain, text.mid(position, start - position), {}});
    tokens.append(std::move(token));
    position = end;
  };
  // Both lists are in text order and neither overlaps itself: one walk over the two puts every token in
  // place and drops each mention that overlaps a link, in time linear in their sum.
  qsizetype l = 0;
  for (const MentionSpan& m : mentions) {
    while (l < links.size() && links[l].end <= m.start) {
      const DetectedLink& link = links[l++];
      append(link.start, link.end, MessageTextToken{MessageTokenKind::link, link.text, link.url});
    }
    if (l < links.size() && links[l].start < m.end) continue;  // inside (or across) a link: plain
    if (!isKnownHandle(QStringView(text).mid(m.start + 1, m.end - m.start - 1), knownHandles)) continue;
    append(m.start, m.end,
           MessageTextToken{MessageTokenKind::mention, text.mid(m.start, m.end - m.start), {}});
  }
  for (; l < links.size(); ++l) {
    const DetectedLink& link = links[l];
    append(link.start, link.end, MessageTextToken{MessageTokenKind::link, link.text, link.url});
  }

  if (position < text.size())
    tokens.append(MessageTextToken{MessageTokenKind::plain, text.mid(position), {}});
  return tokens;
}

}  // namespace halvoren
