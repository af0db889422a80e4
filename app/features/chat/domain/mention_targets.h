// The users a message text may mention: each lower-cased user name mapped to the user as a mention shows
// it, from the chat's roster first and then from the mentions the loaded messages carry.
//
//   QHash<QString, ChatUserPreview> targets = mentionTargetsFor(messages, participants);
//   auto tokens = tokenizeMessageText(text, QSet<QString>(targets.keyBegin(), targets.keyEnd()));
//   list->setMentionNames(mentionNamesFor(targets));   // "@maria" shows as "@Мария Иванова"
//
// A participant is seen through MentionTargetParticipant so that any roster type can be given. Pure; any
// thread.
#pragma once

#include "app/features/chat/domain/chat_message.h"
#include "app/features/chat/domain/chat_participant_info.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct MentionTargetParticipant {
  qint64 id = 0;
  std::optional<QString> username;
  QString displayName;
  std::optional<QString> avatarUrl;
};

// The chat's roster as mention targets see it.
QList<MentionTargetParticipant> mentionTargetParticipants(const QList<ChatParticipantInfo>& participants);

// Participants with a user name win (a later one with the same name replaces an earlier one); a user only
// mentioned in messages is added under the first message that mentions them.
QHash<QString, ChatUserPreview> mentionTargetsFor(const QList<ChatMessage>& messages,
                                                  const QList<MentionTargetParticipant>& participants);

// The name each target shows by: first and last name, else the user name, else empty (the handle shows).
QHash<QString, QString> mentionNamesFor(const QHash<QString, ChatUserPreview>& targets);

}  // namespace halvoren
