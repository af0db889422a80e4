// MessageTextToken: one piece of a message text as the bubble shows it — plain text, a link to open, or a
// mention of a known user. tokenizeMessageText() cuts a text into them.
//
//   for (const MessageTextToken& t : tokenizeMessageText(text, handles)) {
//     if (t.kind == MessageTokenKind::mention) showMention(t.text, *t.handle());
//   }
//
// A value type; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class MessageTokenKind { plain, link, mention };

struct MessageTextToken {
  MessageTokenKind kind = MessageTokenKind::plain;
  // The exact slice of the message for plain and mention tokens ("@" included); the display text of a link.
  QString text;
  // Links only: the address to open.
  std::optional<QString> url;

  // A mention's text without the leading "@", lower-cased; none for other tokens.
  std::optional<QString> handle() const;
  QString toString() const;

  bool operator==(const MessageTextToken&) const = default;
};

}  // namespace halvoren
