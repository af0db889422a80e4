// Reading a message's content from the wire: the kind chosen by the message's type (compared exactly), its
// data read leniently from the content text and the free-form body object. Serves REST messages
// (ChatMessage::fromResponse) and realtime ones (readChatRealtimeEvent) alike.
//
//   MessageContent c = messageContentFromRawType(u"FILE"_s, caption, &body);   // body: a JSON object
//   if (const auto* file = std::get_if<FileContent>(&c)) show(file->fileName);
//
// No input makes it fail: an unknown type gives UnsupportedContent, a bad value its default. Any thread.
#pragma once

#include "app/features/chat/domain/message_content.h"
#include "foundation/json/json.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace api {
struct MessageSharedContactPreview;
struct QuestionMessageInfo;
}  // namespace api

// The shared contact as the message's own object names it.
struct SharedContactSnapshot {
  qint64 userId = 0;
  QString firstName;
  std::optional<QString> lastNameInitial;
  std::optional<QString> username;
  std::optional<QString> avatarUrl;

  static SharedContactSnapshot fromResponse(const api::MessageSharedContactPreview& contact);
  bool operator==(const SharedContactSnapshot&) const = default;
};

// The question a message stands for, as the message's own object names it.
struct QuestionSnapshot {
  qint64 questionId = 0;
  QString status;
  qint64 answersCount = 0;
  std::optional<QuestionAuthorSnapshot> author;

  static QuestionSnapshot fromResponse(const api::QuestionMessageInfo& question);
  bool operator==(const QuestionSnapshot&) const = default;
};

// `body` may be null or any JSON value; only an object counts as a body.
MessageContent messageContentFromRawType(
    const QString& type, const QString& content, const foundation::Json* body,
    const std::optional<SharedContactSnapshot>& sharedContact = std::nullopt,
    const std::optional<QuestionSnapshot>& question = std::nullopt);

}  // namespace halvoren
