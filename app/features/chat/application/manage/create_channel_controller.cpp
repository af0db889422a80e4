#include "app/features/chat/application/manage/create_channel_controller.h"

#include "app/features/chat/application/manage/available_channels_controller.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/data/chat_repository.h"

#include "foundation/async/debug_print.h"

namespace halvoren {

using namespace Qt::StringLiterals;

CreateChannelController::CreateChannelController(foundation::Ref& ref)
    : CreateChatAvatar(ref, u"[CreateChannel]"_s) {}

void CreateChannelController::onNameChanged(QString text) {
  patch([&text](CreateChannelState& s) {
    s.name = std::move(text);
    s.nameError.reset();
  });
}

void CreateChannelController::onDescriptionChanged(QString text) {
  patch([&text](CreateChannelState& s) { s.description = std::move(text); });
}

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
  auto alive = lifetimeToken();
  auto repo = repository();
  const auto refreshList = chatListRefresh();
  const QString area = this->area();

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

  std::shared_ptr<const ChatException> refused;
  if (!failure) {
    patch([](CreateChannelState& s) {
      s.isSubmitting = true;
      s.nameError.reset();
      s.inlineError.reset();
    });
    const QString description = state().description.trimmed();
    const std::optional<QString> sentDescription =
        description.isEmpty() ? std::nullopt : std::optional<QString>(description);
    const std::optional<bool> commentsEnabled = state().commentsEnabled;
    // The form offers only channels joined by invite; without saying so the server would list the channel in
    // the workspace's catalogue.
    const std::optional<api::ChannelVisibility> visibility = api::ChannelVisibility::BY_INVITE;
    try {
      const ChatConversation created =
          co_await repo->createChannel(name, *workspaceId, sentDescription, commentsEnabled, visibility);
      result.chatId = created.id;
    } catch (const ChatException& e) {
      refused = std::make_shared<const ChatException>(e);
    } catch (...) {
      failure = std::current_exception();
    }
  }

  if (result.chatId) {
    // The channel exists from here on: whatever happens to its photo, this is a success.
    const AttachedChatAvatar attached = co_await finishCreated(this, alive, *result.chatId, refreshList);
    result.avatarFailed = attached.failed;
    result.outcome = CreateChannelOutcome::success;
    co_return result;
  }
  if (failure)
    foundation::debugPrint(area + u" submit non-Chat error: "_s + foundation::describeException(failure));
  if (!alive) co_return result;
  if (showRefusal(refused, ChatErrorReason::channelCreateForbidden, forbiddenText, genericFailureText))
    result.outcome = CreateChannelOutcome::createForbidden;
  co_return result;
}

const foundation::NotifierProvider<CreateChannelController> createChannelControllerProvider =
    foundation::NotifierProvider<CreateChannelController>::autoDispose(
        QStringLiteral("createChannelControllerProvider"));

}  // namespace halvoren
