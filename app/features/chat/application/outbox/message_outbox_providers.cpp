#include "app/features/chat/application/outbox/message_outbox_providers.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/auth/current_user.h"
#include "app/core/offline/connectivity_providers.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/core/storage/db/daos/chat/chat_providers.h"
#include "app/core/uploads/upload_image_compression.h"
#include "app/core/uploads/upload_providers.h"
#include "app/features/chat/application/outbox/compressing_send.h"
#include "app/features/chat/application/outbox/message_outbox.h"
#include "app/features/chat/application/outbox/outbox_message_sender.h"
#include "app/features/chat/application/outbox/send_upload_keys.h"
#include "app/features/chat/application/outbox/video_compression.h"
#include "app/features/chat/data/chat_repository_providers.h"
#include "app/features/chat/data/chat_workspace_cache.h"
#include "app/features/chat/data/outbox_file_store_providers.h"
#include "app/features/chat/data/outbox_message_store.h"

#include "foundation/async/worker_pool.h"
#include "foundation/di/clock_provider.h"

namespace halvoren {

namespace {

std::optional<qint64> loadedUserId(const foundation::AsyncValue<std::optional<qint64>>& value) {
  return value.hasValue() ? *value.value() : std::nullopt;
}

// What the outbox needs of the providers that can be rebuilt under it, read at the moment of use.
struct LiveLinks {
  std::shared_ptr<ChatRepository> repository;
  std::shared_ptr<UploadController> uploads;
  std::optional<qint64> userId;
  AuthState auth = AuthState::unauthenticated();
};

MessageOutbox::Session sessionOf(const LiveLinks& links) {
  const bool signedIn = links.auth.kind() == AuthState::Kind::Authenticated;
  bool isNumber = false;
  const qint64 workspace = signedIn ? links.auth.workspaceId().toLongLong(&isNumber) : 0;
  return MessageOutbox::Session{.userId = links.userId,
                                .drainAllowed = signedIn,
                                .workspaceId = isNumber ? std::optional<qint64>(workspace) : std::nullopt};
}

}  // namespace

std::shared_ptr<MessageOutbox> buildMessageOutbox(foundation::Ref& ref) {
  auto clock = ref.watch(foundation::clockProvider);
  auto links = std::make_shared<LiveLinks>();
  auto images = std::make_shared<foundation::WorkerPool>(2);
  const ChatMediaUploader::ImageCompressor compressor = [images](QByteArray bytes) {
    std::function<QByteArray()> work = [bytes] {
      return compressUploadImage(bytes, ChatMediaUploader::imageMaxEdge);
    };
    return images->run<QByteArray>(std::move(work));
  };

  MessageOutbox::Deps deps;
  deps.clock = clock;
  deps.files = ref.watch(outboxFileStoreProvider);
  deps.store = std::make_shared<OutboxMessageStore>(ref.watch(outboxDaoProvider), deps.files);
  deps.send = [links](OutboxMessage message, qint64 userId) {
    return sendOutboxMessage(links->repository, std::move(message), userId);
  };
  deps.uploader = [links, clock, compressor] {
    return std::make_shared<ChatMediaUploader>(links->uploads, clock, compressor);
  };
  deps.video = std::make_shared<VideoSendPipeline>();
  deps.compressing = ref.read(compressingSendProvider);
  deps.keys = ref.read(sendUploadKeysProvider);
  deps.chatWorkspace = chatWorkspaceLookupOf(ref.container());
  auto outbox = std::make_shared<MessageOutbox>(std::move(deps));
  std::weak_ptr<MessageOutbox> weak = outbox;

  ref.listen(
      chatRepositoryProvider,
      [links](const auto&, std::shared_ptr<ChatRepository> next) { links->repository = std::move(next); },
      true);
  ref.listen(
      uploadControllerProvider,
      [links](const auto&, std::shared_ptr<UploadController> next) { links->uploads = std::move(next); },
      true);
  ref.listen(
      currentUserIdProvider,
      [links, weak](const auto&, const foundation::AsyncValue<std::optional<qint64>>& next) {
        links->userId = loadedUserId(next);
        if (auto o = weak.lock()) o->setSession(sessionOf(*links));
      },
      true);
  ref.listen(
      authStateControllerProvider,
      [links, weak](const auto&, const AuthState& next) {
        links->auth = next;
        if (auto o = weak.lock()) o->setSession(sessionOf(*links));
      },
      true);
  ref.listen(connectivityControllerProvider, [weak](const auto& previous, ConnectivityStatus next) {
    if (next != ConnectivityStatus::online || previous == ConnectivityStatus::online) return;
    if (auto o = weak.lock()) o->poke();
  });
  ref.listen(appLifecycleProvider, [weak](const auto& previous, AppLifecycleState next) {
    if (next != AppLifecycleState::resumed || previous == AppLifecycleState::resumed) return;
    if (auto o = weak.lock()) o->poke();
  });
  ref.onDispose([outbox, images] { outbox->dispose(); });
  return outbox;
}

const foundation::Provider<std::shared_ptr<SendUploadKeys>> sendUploadKeysProvider =
    foundation::Provider<std::shared_ptr<SendUploadKeys>>::keepAlive(
        QStringLiteral("sendUploadKeysProvider"),
        [](foundation::Ref&) { return std::make_shared<SendUploadKeys>(); });

const foundation::Provider<std::shared_ptr<CompressingSend>> compressingSendProvider =
    foundation::Provider<std::shared_ptr<CompressingSend>>::keepAlive(
        QStringLiteral("compressingSendProvider"),
        [](foundation::Ref&) { return std::make_shared<CompressingSend>(); });

const foundation::Provider<std::shared_ptr<VideoCompression>> videoCompressionProvider =
    foundation::Provider<std::shared_ptr<VideoCompression>>::keepAlive(
        QStringLiteral("videoCompressionProvider"),
        [](foundation::Ref&) { return std::make_shared<VideoCompression>(); });

const foundation::Provider<std::shared_ptr<MessageOutbox>> messageOutboxProvider =
    foundation::Provider<std::shared_ptr<MessageOutbox>>::keepAlive(QStringLiteral("messageOutboxProvider"),
                                                                    buildMessageOutbox);

}  // namespace halvoren
