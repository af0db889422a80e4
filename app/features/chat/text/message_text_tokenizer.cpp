#include "app/features/chat/text/message_text_tokenizer.h"

#include "app/core/utils/link_detector.h"
#include "app/features/chat/text/mention_matches.h"

#include <algorithm>

namespace halvoren {
namespace {

struct Span {
  int start = 0;
  int end = 0;
  MessageTextToken token;
};

}  // namespace

QList<MessageTextToken> tokenizeMessageText(const QString& text, const QSet<QString>& knownHandles) {
  QList<MessageTextToken> tokens;
  if (text.isEmpty()) return tokens;

  const QList<DetectedLink> links = detectLinks(text);
  QList<Span> spans;
  for (const DetectedLink& link : links) {
    spans.append(Span{link.start, link.end, MessageTextToken{MessageTokenKind::link, link.text, link.url}});
  }
  if (!knownHandles.isEmpty()) {
    for (const MentionMatch& m : findMentions(text)) {
      if (!knownHandles.contains(m.handle.toLower())) continue;
      const bool insideLink = std::any_of(links.begin(), links.end(), [&](const DetectedLink& link) {
        return m.start < link.end && m.end > link.start;
      });
      if (insideLink) continue;
      spans.append(Span{m.start, m.end,
                        MessageTextToken{MessageTokenKind::mention, text.mid(m.start, m.end - m.start), {}}});
    }
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
  }

  if (spans.isEmpty()) {
    tokens.append(MessageTextToken{MessageTokenKind::plain, text, {}});
    return tokens;
  }
  int position = 0;
  for (const Span& span : spans) {
    if (span.start > position) {
      tokens.append(MessageTextToken{MessageTokenKind::plain, text.mid(position, span.start - position), {}});
    }
    tokens.append(span.token);
    position = span.end;
  }
  if (position < text.size())
    tokens.append(MessageTextToken{MessageTokenKind::plain, text.mid(position), {}});
  return tokens;
}

}  // namespace halvoren
