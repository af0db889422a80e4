#include "app/features/share_receive/presentation/share_dispatch_flows.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/offline/connectivity_providers.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/features/share_receive/application/share_receive_controller.h"
#include "app/features/share_receive/application/share_task_chat.h"
#include "app/features/share_receive/domain/share_task_prefill.h"
#include "app/features/share_receive/presentation/share_dispatch_ports.h"
#include "app/features/share_receive/presentation/share_dispatcher_screen.h"
#include "app/features/tasks/application/tasks_sync_providers.h"
#include "app/l10n/share_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/router/router.h"

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

const QString kShareFlowArea = u"[ShareDispatcher]"_s;

// Runs `onEnd` when the flow's frame goes, whichever way it ends.
struct ShareFlowEnd {
  std::function<void()> onEnd;
  ~ShareFlowEnd() {
    if (onEnd) onEnd();
  }
};

void shareClearIntake(foundation::ProviderContainer* container) {
  container->read(shareReceiveControllerProvider.notifier())->clear();
}

void shareFilesFailedToast(AppOverlay* overlay, foundation::ProviderContainer* container,
                           const ShareTaskFlowTexts& texts, std::optional<qint64> taskServerId) {
  const QString location = taskServerId ? AppRoutes::taskPath(*taskServerId) : u"/tasks"_s;
  showAppToastVia(overlay, texts.filesFailed,
                  {.kind = FeedbackKind::warning,
                   .actionLabel = texts.openTask,
                   .onAction =
                       [container, location] {
                         auto router = container->read(appRouterProvider);
                         if (router) foundation::spawn(router->push(location), kShareFlowArea);
                       },
                   .toastKey = u"share-task-files-failed"_s});
}

QCoro::Task<std::optional<qint64>> shareNoChat() { co_return std::nullopt; }

QCoro::Task<std::optional<qint64>> shareWaitServerId(foundation::ProviderContainer* container,
                                                     QString localKey) {
  std::function<void()> nudge = [container] {
    if (auto sync = container->read(tasksSyncServiceProvider)) sync->nudge();
  };
  co_return co_await awaitTaskServerId(taskServerIdListenOf(*container), localKey, std::move(nudge),
                                       container->read(foundation::clockProvider));
}

struct ShareCreatedTask {
  bool created = false;
  std::optional<QString> localKey;
  QString title;
};

}  // namespace

ShareTaskFlowTexts ShareTaskFlowTexts::of(const QWidget* context) {
  const ShareStrings s = ShareStrings::of(context);
  ShareTaskFlowTexts texts;
  texts.filesFailed = s.shareTaskFilesFailed();
  texts.openTask = s.shareTaskOpenTask();
  texts.filesNote = [s](int count) { return s.shareTaskFilesNote(count); };
  return texts;
}

QCoro::Task<> runShareChatFlow(QPointer<ShareDispatcherScreen> screen,
                               foundation::ProviderContainer* container, SharedPayload payload,
                               QString pickerTitle, std::function<void()> onEnd) {
  ShareFlowEnd end{std::move(onEnd)};
  const ShareChatPicker picker = container->read(shareChatPickerProvider);
  const ShareChatOpener opener = container->read(shareChatOpenerProvider);
  if (!picker || !screen) co_return;
  auto picking = picker(container, QPointer<QWidget>(screen.data()), pickerTitle);
  const std::optional<ShareChatTarget> picked = co_await picking;
  if (!picked || !screen) co_return;
  shareClearIntake(container);
  ShareChatOpening opening;
  opening.chat = *picked;
  if (payload.hasText()) opening.composerText = payload.composerText();
  if (!payload.files.isEmpty()) opening.filePaths = payload.filePaths();
  if (!opener) co_return;
  auto opened = opener(container, QPointer<QWidget>(screen.data()), opening);
  co_await opened;
}

QCoro::Task<> runShareTaskFlow(QPointer<ShareDispatcherScreen> screen,
                               foundation::ProviderContainer* container, SharedPayload payload,
                               ShareTaskFlowTexts texts, std::function<void()> onEnd) {
  ShareFlowEnd end{std::move(onEnd)};
  const ShareTaskSheetOpener openSheet = container->read(shareTaskSheetOpenerProvider);
  if (!openSheet || !screen) co_return;
  AppOverlay* overlayAtStart = AppOverlay::of(screen);
  QPointer<AppOverlay> overlay(overlayAtStart);
  const ShareTaskPrefill prefill = ShareTaskPrefill::of(payload);
  const int fileCount = int(payload.files.size());

  auto created = std::make_shared<ShareCreatedTask>();
  ShareTaskSheetRequest request;
  request.title = prefill.title;
  request.description = prefill.description;
  if (fileCount > 0 && texts.filesNote) request.infoNote = texts.filesNote(fileCount);
  request.onCreated = [created](std::optional<QString> localKey, QString title) {
    created->created = true;
    created->localKey = std::move(localKey);
    created->title = std::move(title);
  };
  auto sheet = openSheet(container, QPointer<QWidget>(screen.data()), std::move(request));
  co_await sheet;
  if (!created->created || !screen) co_return;
  if (fileCount == 0) {
    screen->dismiss();
    co_return;
  }

  screen->setOpeningChat(true);
  const bool online = container->read(connectivityControllerProvider) != ConnectivityStatus::offline;
  const ShareTaskChatFetcher fetcher = container->read(shareTaskChatFetcherProvider);
  std::function<bool()> keepGoing = [screen] { return !screen.isNull(); };
  ShareTaskServerIdWait waitServerId = [container](QString localKey) {
    return shareWaitServerId(container, std::move(localKey));
  };
  ShareTaskChatIdOf chatIdOf = [container, fetcher, keepGoing](qint64 serverId) {
    return fetcher ? fetcher(container, serverId, keepGoing) : shareNoChat();
  };
  auto resolving =
      resolveShareTaskChat(std::move(waitServerId), std::move(chatIdOf), created->localKey, online);
  const ShareTaskChatOutcome outcome = co_await resolving;

  const auto* unavailable = std::get_if<ShareTaskChatUnavailable>(&outcome);
  if (!screen) {
    shareFilesFailedToast(overlay, container, texts,
                          unavailable ? unavailable->taskServerId : std::optional<qint64>());
    co_return;
  }
  screen->setOpeningChat(false);
  if (const auto* ready = std::get_if<ShareTaskChatReady>(&outcome)) {
    shareClearIntake(container);
    ShareChatOpening opening;
    opening.chat.chatId = ready->chatId;
    opening.chat.isGroup = true;
    opening.chat.title = created->title;
    opening.filePaths = payload.filePaths();
    const ShareChatOpener opener = container->read(shareChatOpenerProvider);
    if (!opener) co_return;
    auto opened = opener(container, QPointer<QWidget>(screen.data()), opening);
    co_await opened;
    co_return;
  }
  shareFilesFailedToast(overlay, container, texts, unavailable->taskServerId);
  screen->dismiss();
}

}  // namespace halvoren
