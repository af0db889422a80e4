#include "app/features/chat/domain/system_message_texts.h"

namespace halvoren {

namespace {

std::optional<QString> trimmedOrNone(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

}  // namespace

std::optional<QString> localizeSystemMessageKey(const ChatMessagesStrings& texts, const QString& key,
                                                const std::optional<QString>& actorName,
                                                const std::optional<QString>& targetName,
                                                const std::optional<QString>& title) {
  const QString actor = trimmedOrNone(actorName).value_or(texts.chatSystemActorFallback());
  const auto target = trimmedOrNone(targetName);
  const auto named = trimmedOrNone(title);

  if (key == u"system.group.participant_added") {
    return target ? texts.chatSystemParticipantAddedTarget(actor, *target)
                  : texts.chatSystemParticipantAdded(actor);
  }
  if (key == u"system.group.participant_joined") return texts.chatSystemParticipantJoined(actor);
  if (key == u"system.group.participant_removed") {
    return target ? texts.chatSystemParticipantRemovedTarget(actor, *target)
                  : texts.chatSystemParticipantRemoved(actor);
  }
  if (key == u"system.group.participant_left") return texts.chatSystemParticipantLeft(actor);
  if (key == u"system.chat.message_pinned") return texts.chatSystemMessagePinned(actor);
  if (key == u"system.group.renamed") return texts.chatSystemGroupRenamed(actor);
  if (key == u"system.group.avatar_changed") return texts.chatSystemGroupAvatarChanged(actor);
  if (key == u"system.group.owner_transferred") {
    return target ? texts.chatSystemOwnerTransferredTarget(actor, *target)
                  : texts.chatSystemOwnerTransferred(actor);
  }
  if (key == u"system.workspace.member_joined") return texts.chatSystemWorkspaceMemberJoined(actor);
  if (key == u"system.workspace.member_left") return texts.chatSystemWorkspaceMemberLeft(actor);
  if (key == u"system.task.created") {
    return named ? texts.chatSystemTaskCreatedTitle(actor, *named) : texts.chatSystemTaskCreated(actor);
  }
  if (key == u"system.task.completed") {
    return named ? texts.chatSystemTaskCompletedTitle(actor, *named) : texts.chatSystemTaskCompleted(actor);
  }
  if (key == u"system.task.overdue") {
    return named ? texts.chatSystemTaskOverdueTitle(*named) : texts.chatSystemTaskOverdue();
  }
  if (key == u"system.workflow.chat_created") return texts.chatSystemWorkflowChatCreated();
  if (key == u"system.group.adopted_by_org") return texts.chatSystemGroupAdoptedByOrg();
  return std::nullopt;
}

bool looksLikeSystemMessageKey(const QString& text) {
  return text.startsWith(u"system.") && !text.contains(u' ');
}

bool isRosterSystemMessageKey(const QString& key) {
  return key == u"system.group.participant_added" || key == u"system.group.participant_joined" ||
         key == u"system.group.participant_removed" || key == u"system.group.participant_left";
}

}  // namespace halvoren
