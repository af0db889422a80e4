#include "app/features/chat/application/manage/group_info_controller.h"

#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/data/chat_repository_types.h"

namespace halvoren {

using namespace Qt::StringLiterals;

GroupInfoController::GroupInfoController(foundation::Ref& ref, qint64 chatId)
    : ChatInfoCore(ref, chatId, Traits{u"[GroupInfo]"_s, true, true, groupActionOutcomeOf}) {}

QCoro::Task<GroupActionOutcome> GroupInfoController::mutate(ChangeAction action) {
  return runChange(ChatChangeKind::details, u"mutation"_s, std::move(action), GroupActionOutcome::success);
}

QCoro::Task<GroupActionOutcome> GroupInfoController::addParticipants(QList<qint64> userIds) {
  return mutate([repo = repository(), chatId = chatId(), userIds] {
    return reloadAfter(repo->addParticipants(chatId, userIds));
  });
}

QCoro::Task<GroupActionOutcome> GroupInfoController::removeParticipant(qint64 userId) {
  return mutate([repo = repository(), chatId = chatId(), userId] {
    return reloadAfter(repo->removeParticipant(chatId, userId));
  });
}

QCoro::Task<GroupActionOutcome> GroupInfoController::changeRole(qint64 userId, GroupRole role) {
  return mutate([repo = repository(), chatId = chatId(), userId, role] {
    return reloadAfter(repo->updateRole(chatId, userId, role));
  });
}

QCoro::Task<GroupActionOutcome> GroupInfoController::setMembersCanPin(bool value) {
  return mutate([repo = repository(), chatId = chatId(), value] {
    ChatSettingsChange change;
    change.membersCanPin = value;
    return reloadAfter(repo->updateChat(chatId, change));
  });
}

QCoro::Task<GroupActionOutcome> GroupInfoController::setHistoryVisibleToNewMembers(bool value) {
  return mutate([repo = repository(), chatId = chatId(), value] {
    ChatSettingsChange change;
    change.historyVisibleToNewMembers = value;
    return reloadAfter(repo->updateChat(chatId, change));
  });
}

QCoro::Task<GroupActionOutcome> GroupInfoController::updateDetails(QString name, QString description) {
  return mutate([repo = repository(), chatId = chatId(), name, description] {
    ChatSettingsChange change;
    change.name = name;
    change.description = description;
    return reloadAfter(repo->updateChat(chatId, change));
  });
}

QCoro::Task<GroupActionOutcome> GroupInfoController::deleteChat() {
  ChangeAction action = [repo = repository(), chatId = chatId()] {
    return noReloadAfter(repo->deleteChat(chatId));
  };
  return runChange(ChatChangeKind::details, u"deleteChat"_s, std::move(action),
                   GroupActionOutcome::chatDeleted);
}

QCoro::Task<GroupActionOutcome> GroupInfoController::leave() {
  return leaveChat(GroupActionOutcome::leftGroup);
}

const foundation::NotifierFamily<GroupInfoController, qint64> groupInfoControllerProvider =
    foundation::NotifierFamily<GroupInfoController, qint64>::autoDispose(
        QStringLiteral("groupInfoControllerProvider"));

}  // namespace halvoren
