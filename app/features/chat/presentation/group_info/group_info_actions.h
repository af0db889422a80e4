// The changes the group information screen starts, each through its sheet or dialog: the participant action
// sheet (profile, admin role, ownership, permissions, removal), the overflow menu (leave, delete), the group
// photo sheet, the edit sheet, the history visibility sheet and the "members can pin" switch. Each runs one
// operation of the chat's GroupInfoController and tells its outcome (group_info_messages.h) in the overlay
// taken before the operation, or goes to "/home" after leaving or deleting the chat. Nothing runs when a
// sheet or dialog is dismissed, or when the screen is gone by the time it closes.
//
//   const GroupInfoContext ctx{&container, chatId, this};
//   foundation::spawn(openParticipantActions(ctx, participant), u"[GroupInfo]"_s);
//
// UI thread only; the container outlives the work, the screen may not.
#pragma once

#include "app/features/chat/domain/chat_participant_info.h"

#include "foundation/async/task.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace halvoren {

namespace foundation {
class ProviderContainer;
}

struct GroupInfoContext {
  foundation::ProviderContainer* container = nullptr;
  qint64 chatId = 0;
  QPointer<QWidget> screen;
};

// The actions the participant sheet offers, in order (keys "group-participant-action-<name>").
enum class ParticipantAction { openProfile, toggleAdmin, transferOwnership, permissions, remove };
QList<ParticipantAction> participantActions(bool canManageRoles, bool canManageParticipants,
                                            const ChatParticipantInfo& participant);

QCoro::Task<> openParticipantActions(GroupInfoContext ctx, ChatParticipantInfo participant);
QCoro::Task<> runParticipantAction(GroupInfoContext ctx, ChatParticipantInfo participant,
                                   ParticipantAction action);
QCoro::Task<> openGroupOverflowMenu(GroupInfoContext ctx);
QCoro::Task<> openGroupPhotoSheet(GroupInfoContext ctx);
QCoro::Task<> editGroupDetails(GroupInfoContext ctx);
QCoro::Task<> editGroupHistoryVisibility(GroupInfoContext ctx);
QCoro::Task<> setGroupMembersCanPin(GroupInfoContext ctx, bool value);
QCoro::Task<> leaveGroup(GroupInfoContext ctx);
QCoro::Task<> deleteGroupChat(GroupInfoContext ctx);
// The person's contact detail when the address book knows them, else their person profile.
void openParticipantProfile(GroupInfoContext ctx, const ChatParticipantInfo& participant);

}  // namespace halvoren
