#include "app/features/chat/application/manage/create_group_controller.h"

#include "app/features/chat/data/chat_repository.h"

namespace halvoren {

using namespace Qt::StringLiterals;

CreateGroupController::CreateGroupController(foundation::Ref& ref)
    : CreateChatAvatar(ref, u"[CreateGroup]"_s) {}

void CreateGroupController::toggleParticipant(qint64 userId) {
  patch([userId](CreateGroupState& s) {
    if (!s.selectedUserIds.removeOne(userId)) s.selectedUserIds.append(userId);
    if (!s.selectedUserIds.isEmpty()) s.inlineError.reset();
  });
}

QCoro::Task<CreateGroupResult> CreateGroupController::submit(QString genericFailureText,
                                                             QString nameRequiredText,
                                                             QString participantsRequiredText,
                                                             QString notEligibleText) {
  CreateGroupResult result;
  if (!mounted() || state().isSubmitting) co_return result;
  const QString name = state().name.trimmed();
  const QList<qint64> participantIds = state().selectedUserIds;
  if (name.isEmpty() || participantIds.isEmpty()) {
    patch([&](CreateGroupState& s) {
      s.nameError = name.isEmpty() ? std::optional<QString>(nameRequiredText) : std::nullopt;
      s.inlineError =
          participantIds.isEmpty() ? std::optional<QString>(participantsRequiredText) : std::nullopt;
    });
    result.outcome = CreateGroupOutcome::invalidInput;
    co_return result;
  }
  const Submission submission = beginSubmission();
  const QString description = state().description.trimmed();
  const std::optional<QString> sentDescription =
      description.isEmpty() ? std::nullopt : std::optional<QString>(description);
  // Named, not temporaries of the awaited call: with those, GCC 12 corrupted the heap.
  std::function<QCoro::Task<ChatConversation>()> send = [repo = repository(), name, participantIds,
                                                         sentDescription] {
    return repo->createGroupChat(name, participantIds, sentDescription);
  };
  QCoro::Task<Creation> creating =
      create(this, submission, std::move(send), ChatErrorReason::participantNotEligible, notEligibleText,
             genericFailureText);
  const Creation created = co_await creating;
  result.chatId = created.chatId;
  result.avatarUrl = created.avatar.avatarUrl;
  result.avatarFailed = created.avatar.failed;
  if (created.chatId) {
    result.outcome = CreateGroupOutcome::success;
  } else if (created.refusedForReason) {
    result.outcome = CreateGroupOutcome::participantNotEligible;
  }
  co_return result;
}

const foundation::NotifierProvider<CreateGroupController> createGroupControllerProvider =
    foundation::NotifierProvider<CreateGroupController>::autoDispose(
        QStringLiteral("createGroupControllerProvider"));

}  // namespace halvoren
