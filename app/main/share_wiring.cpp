#include "app/main/share_wiring.h"

#include "app/core/navigation/route_table/app_route_table.h"
#include "app/features/chat/presentation/forward/forward_target_sheet.h"
#include "app/features/chat/presentation/message_actions/message_text_share.h"
#include "app/features/chat/presentation/open/open_chat_thread.h"
#include "app/features/share_receive/application/share_receive_controller.h"
#include "app/features/share_receive/application/share_task_chat.h"
#include "app/features/share_receive/presentation/share_dispatch_ports.h"
#include "app/features/tasks/application/poll_task_chat_ensure.h"
#include "app/features/tasks/application/task_ops_outbox_providers.h"
#include "app/features/tasks/application/tasks_sync_providers.h"
#include "app/features/tasks/presentation/task_create_sheet.h"
#include "app/l10n/share_strings.h"

#include "foundation/di/clock_provider.h"

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

ShareChatTarget shareTargetOf(const ChatListItem& chat) {
  ShareChatTarget target;
  target.chatId = chat.id;
  target.isGroup = chat.isGroup();
  if (chat.isGroup()) {
    target.title = chat.title();
    target.avatarUrl = chat.avatarUrl();
    target.avatarSeedId = chat.avatarSeed();
    target.isChannel = chat.type() == ChatType::CHANNEL;
  } else {
    target.isSaved = chat.savedSelf();
  }
  return target;
}

QCoro::Task<std::optional<ShareChatTarget>> pickShareChat(foundation::ProviderContainer* container,
                                                          QPointer<QWidget> context, QString title) {
  if (!context) co_return std::nullopt;
  const ForwardTargetSheetArgs args{.savedFirst = true, .title = title};
  const std::optional<ChatListItem> picked = co_await showForwardTargetSheet(context, container, args);
  if (!picked) co_return std::nullopt;
  co_return shareTargetOf(*picked);
}

// The chat replaces the dispatcher's route; in the two-pane layout it opens in the home shell's chat pane.
QCoro::Task<> openShareChat(foundation::ProviderContainer* container, QPointer<QWidget> context,
                            ShareChatOpening opening) {
  if (!context) co_return;
  ChatArgs args;
  args.chatId = opening.chat.chatId;
  args.isSaved = opening.chat.isSaved;
  args.title = opening.chat.title;
  args.avatarUrl = opening.chat.avatarUrl;
  args.avatarSeedId = opening.chat.avatarSeedId;
  args.isChannel = opening.chat.isChannel;
  args.unreadCount = 0;
  args.composerText = opening.composerText;
  args.sharedFilePaths = opening.filePaths;
  co_await openChatThread(container, context, args, ChatOpenMode::replace);
}

QCoro::Task<> openShareTaskSheet(foundation::ProviderContainer* container, QPointer<QWidget> context,
                                 ShareTaskSheetRequest request) {
  if (!context) co_return;
  TaskCreateSheetArgs args;
  if (!request.title.isEmpty()) args.initialTitle = request.title;
  args.initialDescription = request.description;
  args.infoNote = request.infoNote;
  args.onCreated = [onCreated = request.onCreated](std::optional<QString> localKey, TaskQuickAddDraft draft) {
    // A create that queued nothing leaves the sheet open for another try: no task yet.
    if (onCreated && localKey) onCreated(std::move(localKey), draft.title);
  };
  co_await showTaskCreateSheet(context, container, std::move(args));
}

// ensureChat once; while it gives none, the tasks' polling for the chat.
QCoro::Task<std::optional<qint64>> fetchShareTaskChat(foundation::ProviderContainer* container,
                                                      qint64 taskServerId, std::function<bool()> keepGoing) {
  std::shared_ptr<TaskOpsOutbox> outbox = container->read(taskOpsOutboxProvider);
  if (!outbox) co_return std::nullopt;
  const std::optional<qint64> first = co_await outbox->ensureChat(taskServerId);
  if (first || !keepGoing()) co_return first;
  std::function<QCoro::Task<std::optional<qint64>>()> fetch = [outbox, taskServerId] {
    return outbox->ensureChat(taskServerId);
  };
  std::function<void()> nudge = [container] {
    if (auto sync = container->read(tasksSyncServiceProvider)) sync->nudge();
  };
  co_return co_await pollTaskChatEnsure(container->read(foundation::clockProvider), std::move(fetch),
                                        std::move(keepGoing), std::move(nudge));
}

MessageTextShare messageTextShare() {
  MessageTextShare share;
  share.label = [](const QWidget* context) { return ShareStrings::of(context).shareMessageAction(); };
  share.share = [](foundation::ProviderContainer* container, QWidget*, QString text) {
    std::optional<SharedPayload> payload = SharedPayload::normalize({RawShareEntry::text(std::move(text))});
    if (payload) container->read(shareReceiveControllerProvider.notifier())->receive(std::move(*payload));
  };
  return share;
}

}  // namespace

std::vector<foundation::Override> shareOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(sharePayloadWaitingProvider.overrideWith(
      [](foundation::Ref& ref) { return ref.watch(shareReceiveControllerProvider).has_value(); }));
  overrides.push_back(shareChatPickerProvider.overrideWithValue(ShareChatPicker(&pickShareChat)));
  overrides.push_back(shareChatOpenerProvider.overrideWithValue(ShareChatOpener(&openShareChat)));
  overrides.push_back(
      shareTaskSheetOpenerProvider.overrideWithValue(ShareTaskSheetOpener(&openShareTaskSheet)));
  overrides.push_back(
      shareTaskChatFetcherProvider.overrideWithValue(ShareTaskChatFetcher(&fetchShareTaskChat)));
  overrides.push_back(messageTextShareProvider.overrideWithValue(messageTextShare()));
  return overrides;
}

}  // namespace halvoren
