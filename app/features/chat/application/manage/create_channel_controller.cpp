#include "app/features/chat/application/manage/create_channel_controller.h"

#include "app/features/chat/application/manage/available_channels_controller.h"
#include "app/features/chat/data/chat_repository.h"

namespace halvoren {

using namespace Qt::StringLiterals;

CreateChannelController::CreateChannelController(foundation::Ref& ref)
    : CreateChatAvatar(ref, u"[CreateChannel]"_s) {}

void CreateChannelController::onCommentsEnabledChanged(bool value) {
  patch([value](CreateChannelState& s) { s.commentsEnabled = value; });
}

QCoro::Task<CreateChannelResult> CreateChannelController::submit(QString genericFailureText,
                                                                 QString forbiddenText,
                                                                 QString nameRequiredText,
                                                                 QString noWorkspaceText) {
  CreateChannelResult result;
  if (!mounted() || state().isSubmitting) co_return result;
  const QString name = state().name.trimmed();
  if (name.isEmpty()) {
    patch([&nameRequiredText](CreateChannelState& s) { s.nameError = nameRequiredText; });
    result.outcome = CreateChannelOutcome::invalidInput;
    co_return result;
  }
  const Submission submission = beginSubmission();
  const auto alive = submission.alive;

  std::optional<qint64> workspaceId;
  std::exception_ptr failure;
  try {
    workspaceId = co_await readActiveWorkspaceId(container());
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return result;
  if (!failure && !workspaceId) {
    patch([&noWorkspaceText](CreateChannelState& s) { s.inlineError = noWorkspaceText; });
    co_return result;
  }

  const QString description = state().description.trimmed();
  const std::optional<QString> sentDescription =
      description.isEmpty() ? std::nullopt : std::optional<QString>(description);
  const std::optional<bool> commentsEnabled = state().commentsEnabled;
  // The form offers only channels joined by invite; without saying so the server would list the channel in
  // the workspace's catalogue.
  const std::optional<api::ChannelVisibility> visibility = api::ChannelVisibility::BY_INVITE;
  // Named, not temporaries of the awaited call: with those, GCC 12 corrupted the heap.
  std::function<QCoro::Task<ChatConversation>()> send = [repo = repository(), name,
                                                         workspace = workspaceId.value_or(0), sentDescription,
                                                         commentsEnabled, visibility] {
    return repo->createChannel(name, workspace, sentDescription, commentsEnabled, visibility);
  };
  QCoro::Task<Creation> creating =
      create(this, submission, std::move(send), ChatErrorReason::channelCreateForbidden, forbiddenText,
             genericFailureText, failure);
  const Creation created = co_await creating;
  result.chatId = created.chatId;
  result.avatarFailed = created.avatar.failed;
  if (created.chatId) {
    result.outcome = CreateChannelOutcome::success;
  } else if (created.refusedForReason) {
    result.outcome = CreateChannelOutcome::createForbidden;
  }
  co_return result;
}

const foundation::NotifierProvider<CreateChannelController> createChannelControllerProvider =
    foundation::NotifierProvider<CreateChannelController>::autoDispose(
        QStringLiteral("createChannelControllerProvider"));

}  // namespace halvoren
