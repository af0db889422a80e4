// contentTypeWord: the wire type word of a message's content ("TEXT", "IMAGE", …; an unsupported kind's own
// raw type), as reply quotes, edits that removed attachments and the chat list's last-message preview name
// it.
//
//   reply.type = contentTypeWord(target.content);   // "POLL"
//
// Pure functions; any thread.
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

// The text the chat list shows as a chat's last message for content the user just sent: the text, the
// caption, the file name or the poll's question; nothing for the other kinds.
inline QString ownSendPreviewText(const MessageContent& content) {
  if (const auto* text = std::get_if<TextContent>(&content)) return text->text;
  if (const auto* image = std::get_if<ImageContent>(&content)) return image->caption;
  if (const auto* video = std::get_if<VideoContent>(&content)) return video->caption;
  if (const auto* album = std::get_if<AlbumContent>(&content)) return album->caption;
  if (const auto* file = std::get_if<FileContent>(&content)) return file->fileName;
  if (const auto* poll = std::get_if<PollContent>(&content)) return poll->question;
  return {};
}

}  // namespace halvoren
