#include "app/features/chat/domain/chat_message_people.h"

#include "halvoren_api/model/chats_models.h"
#include "halvoren_api/model/messages_models.h"
#include "halvoren_api/model/polls_models.h"

#include <QtCore/QStringList>

namespace halvoren {

ChatUserPreview ChatUserPreview::fromResponse(const api::ChatUserResponse& user) {
  return {user.id, user.firstName, user.lastName, user.username, user.avatarUrl};
}

QList<ChatUserPreview> chatUserPreviewsFrom(const QList<api::ChatUserResponse>& users) {
  QList<ChatUserPreview> previews;
  previews.reserve(users.size());
  for (const auto& user : users) previews.append(ChatUserPreview::fromResponse(user));
  return previews;
}

QString chatPersonDisplayName(const QString& firstName, const std::optional<QString>& lastName,
                              const std::optional<QString>& username) {
  QStringList parts;
  for (const QString& part : {firstName.trimmed(), lastName.value_or(QString()).trimmed()}) {
    if (!part.isEmpty()) parts.append(part);
  }
  const QString joined = parts.join(u' ');
  if (!joined.isEmpty()) return joined;
  return username.value_or(QString());
}

MessageReactors MessageReactors::fromResponse(const api::MessageReactorsResponse& reply) {
  return {reply.emoji, reply.count, chatUserPreviewsFrom(reply.users)};
}

MessageReaderInfo MessageReaderInfo::fromResponse(const api::MessageReaderResponse& reply) {
  return {reply.userId, reply.firstName, reply.lastName, reply.username, reply.avatarUrl, reply.readAt};
}

PollVoterInfo PollVoterInfo::fromResponse(const api::PollVoterResponse& voter) {
  return {voter.userId, voter.displayName, voter.avatarUrl};
}

PollOptionVoters PollOptionVoters::fromResponse(const api::PollOptionVotersResponse& reply) {
  PollOptionVoters result{reply.optionId, {}};
  result.voters.reserve(reply.voters.size());
  for (const auto& voter : reply.voters) result.voters.append(PollVoterInfo::fromResponse(voter));
  return result;
}

}  // namespace halvoren
