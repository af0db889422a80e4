// contentTypeWord: the wire type word of a message's content ("TEXT", "IMAGE", …; an unsupported kind's own
// raw type), as reply quotes, edits that removed attachments and the chat list's last-message preview name
// it.
//
//   reply.type = contentTypeWord(target.content);   // "POLL"
//
// A pure function; any thread.
#pragma once

#include "app/features/chat/domain/message_content.h"

#include <QtCore/QString>

#include <iterator>
#include <variant>

namespace halvoren {

inline QString contentTypeWord(const MessageContent& content) {
  static const char* const kWords[] = {"TEXT", "IMAGE", "VIDEO",    "ALBUM",          "VOICE",  "FILE",
                                       "LINK", "POLL",  "QUESTION", "CONTACT_SHARED", "SYSTEM", ""};
  static_assert(std::size(kWords) == std::variant_size_v<MessageContent>);
  if (const auto* unsupported = std::get_if<UnsupportedContent>(&content)) return unsupported->rawType;
  return QString::fromLatin1(kWords[content.index()]);
}

}  // namespace halvoren
