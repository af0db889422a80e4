#include "app/features/chat/domain/mention_targets.h"

namespace halvoren {

QHash<QString, ChatUserPreview> mentionTargetsFor(const QList<ChatMessage>& messages,
                                                  const QList<MentionTargetParticipant>& participants) {
  QHash<QString, ChatUserPreview> targets;
  for (const MentionTargetParticipant& participant : participants) {
    if (!participant.username || participant.username->isEmpty()) continue;
    targets.insert(participant.username->toLower(), ChatUserPreview{.id = participant.id,
                                                                    .firstName = participant.displayName,
                                                                    .lastName = std::nullopt,
                                                                    .username = participant.username,
                                                                    .avatarUrl = participant.avatarUrl});
  }
  for (const ChatMessage& message : messages) {
    for (const ChatUserPreview& mentioned : message.mentions) {
      if (!mentioned.username || mentioned.username->isEmpty()) continue;
      const QString key = mentioned.username->toLower();
      if (!targets.contains(key)) targets.insert(key, mentioned);
    }
  }
  return targets;
}

QList<MentionTargetParticipant> mentionTargetParticipants(const QList<ChatParticipantInfo>& participants) {
  QList<MentionTargetParticipant> roster;
  roster.reserve(participants.size());
  for (const ChatParticipantInfo& p : participants)
    roster.append(
        {.id = p.id, .username = p.username, .displayName = p.displayName(), .avatarUrl = p.avatarUrl});
  return roster;
}

QHash<QString, QString> mentionNamesFor(const QHash<QString, ChatUserPreview>& targets) {
  QHash<QString, QString> names;
  names.reserve(targets.size());
  for (auto it = targets.cbegin(); it != targets.cend(); ++it)
    names.insert(it.key(), chatPersonDisplayName(it->firstName, it->lastName, it->username));
  return names;
}

}  // namespace halvoren
