// GroupInfoController: the controller of one group chat's information screen and of its add-participants
// screen (one per chat id, disposed when no screen watches it). Beside what ChatInfoCore gives (load,
// realtime reload, photo, invite links) it changes the roster, roles and settings through the guarded
// runner (the data changes only when the reload after the server's answer brings it), deletes the chat and
// lets the user leave. A roster that cannot be listed fails the load.
//
//   auto controller = container.read(groupInfoControllerProvider(chatId).notifier());
//   GroupActionOutcome o = co_await controller->removeParticipant(userId);   // lastOwner, notOwner, …
//
// UI thread only.
#pragma once

#include "app/features/chat/application/manage/chat_info_core.h"
#include "app/features/chat/application/manage/group_info_state.h"
#include "app/features/chat/data/group_action_outcome.h"

#include "foundation/di/family.h"
#include "foundation/di/notifier_provider.h"

#include <QtCore/QList>

namespace halvoren {

class GroupInfoController : public ChatInfoCore<GroupInfoState, GroupActionOutcome> {
 public:
  GroupInfoController(foundation::Ref& ref, qint64 chatId);

  QCoro::Task<GroupActionOutcome> addParticipants(QList<qint64> userIds);
  QCoro::Task<GroupActionOutcome> removeParticipant(qint64 userId);
  // Transferring ownership is a change to owner.
  QCoro::Task<GroupActionOutcome> changeRole(qint64 userId, GroupRole role);
  QCoro::Task<GroupActionOutcome> setMembersCanPin(bool value);
  QCoro::Task<GroupActionOutcome> setHistoryVisibleToNewMembers(bool value);
  QCoro::Task<GroupActionOutcome> updateDetails(QString name, QString description);
  // chatDeleted; nothing is reloaded (the screen leaves the chat).
  QCoro::Task<GroupActionOutcome> deleteChat();
  // leftGroup; failure before the user's id is known.
  QCoro::Task<GroupActionOutcome> leave();

 private:
  QCoro::Task<GroupActionOutcome> mutate(ChangeAction action);
};

extern const foundation::NotifierFamily<GroupInfoController, qint64> groupInfoControllerProvider;

}  // namespace halvoren
