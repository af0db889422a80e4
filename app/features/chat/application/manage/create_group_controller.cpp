#include "app/features/chat/application/manage/create_group_controller.h"

#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/data/chat_repository.h"

#include "foundation/async/debug_print.h"

namespace halvoren {

using namespace Qt::StringLiterals;

CreateGroupController::CreateGroupController(foundation::Ref& ref)
    : CreateChatAvatar(ref, u"[CreateGroup]"_s) {}

void CreateGroupController::onNameChanged(QString text) {
  patch([&text](CreateGroupState& s) {
    s.name = std::move(text);
    s.nameError.reset();
  });
}

void CreateGroupController::onDescriptionChanged(QString text) {
  patch([&text](CreateGroupState& s) { s.description = std::move(text); });
}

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
  auto alive = lifetimeToken();
  auto repo = repository();
  const auto refreshList = chatListRefresh();
  const QString area = this->area();
  patch([](CreateGroupState& s) {
    s.isSubmitting = true;
    s.nameError.reset();
    s.inlineError.reset();
  });
  const QString description = state().description.trimmed();
  const std::optional<QString> sentDescription =
      description.isEmpty() ? std::nullopt : std::optional<QString>(description);

  std::shared_ptr<const ChatException> refused;
  std::exception_ptr failure;
  try {
    const ChatConversation created = co_await repo->createGroupChat(name, participantIds, sentDescription);
    result.chatId = created.id;
  } catch (const ChatException& e) {
    refused = std::make_shared<const ChatException>(e);
  } catch (...) {
    failure = std::current_exception();
  }

  if (result.chatId) {
    // The group exists from here on: whatever happens to its photo, this is a success.
    const AttachedChatAvatar attached = co_await finishCreated(this, alive, *result.chatId, refreshList);
    result.avatarUrl = attached.avatarUrl;
    result.avatarFailed = attached.failed;
    result.outcome = CreateGroupOutcome::success;
    co_return result;
  }
  if (failure)
    foundation::debugPrint(area + u" submit non-Chat error: "_s + foundation::describeException(failure));
  if (!alive) co_return result;
  if (showRefusal(refused, ChatErrorReason::participantNotEligible, notEligibleText, genericFailureText))
    result.outcome = CreateGroupOutcome::participantNotEligible;
  co_return result;
}

const foundation::NotifierProvider<CreateGroupController> createGroupControllerProvider =
    foundation::NotifierProvider<CreateGroupController>::autoDispose(
        QStringLiteral("createGroupControllerProvider"));

}  // namespace halvoren
