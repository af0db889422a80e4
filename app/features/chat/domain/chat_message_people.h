// The people around a message: ChatUserPreview (a user beside reactions, mentions, readers and recent
// commenters) and the records of the "who reacted", "who read" and "who voted" views, each built from its
// wire model.
//
//   const auto preview = ChatUserPreview::fromResponse(reply.users.at(0));
//   const auto reader = MessageReaderInfo::fromResponse(readerReply);
//   label->setText(reader.displayName());    // "Ann Lee", else the user name, else ""
//
// Plain values; any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace api {
struct ChatUserResponse;
struct MessageReactorsResponse;
struct MessageReaderResponse;
struct PollOptionVotersResponse;
struct PollVoterResponse;
}  // namespace api

struct ChatUserPreview {
  qint64 id = 0;
  QString firstName;
  std::optional<QString> lastName;
  std::optional<QString> username;
  std::optional<QString> avatarUrl;

  static ChatUserPreview fromResponse(const api::ChatUserResponse& user);
  bool operator==(const ChatUserPreview&) const = default;
};

QList<ChatUserPreview> chatUserPreviewsFrom(const QList<api::ChatUserResponse>& users);

// How a chat shows a person: the trimmed first and last names joined by one space (blank parts left out);
// when both are blank the user name, else the empty text.
QString chatPersonDisplayName(const QString& firstName, const std::optional<QString>& lastName,
                              const std::optional<QString>& username);

struct MessageReactors {
  QString emoji;
  qint64 count = 0;
  QList<ChatUserPreview> users;

  static MessageReactors fromResponse(const api::MessageReactorsResponse& reply);
  bool operator==(const MessageReactors&) const = default;
};

struct MessageReaderInfo {
  qint64 userId = 0;
  QString firstName;
  std::optional<QString> lastName;
  std::optional<QString> username;
  std::optional<QString> avatarUrl;
  foundation::DateTime readAt;

  static MessageReaderInfo fromResponse(const api::MessageReaderResponse& reply);
  // chatPersonDisplayName of the reader.
  QString displayName() const { return chatPersonDisplayName(firstName, lastName, username); }
  bool operator==(const MessageReaderInfo&) const = default;
};

struct PollVoterInfo {
  qint64 userId = 0;
  QString displayName;
  std::optional<QString> avatarUrl;

  static PollVoterInfo fromResponse(const api::PollVoterResponse& voter);
  bool operator==(const PollVoterInfo&) const = default;
};

struct PollOptionVoters {
  qint64 optionId = 0;
  QList<PollVoterInfo> voters;

  static PollOptionVoters fromResponse(const api::PollOptionVotersResponse& reply);
  bool operator==(const PollOptionVoters&) const = default;
};

}  // namespace halvoren
