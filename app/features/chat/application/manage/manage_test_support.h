// The management controllers on a ChatRepository over the fake transport and a real database, in a container
// whose clock, signed-in user, realtime channel, image picker, avatar uploader, active workspace and chat
// list refresh the test drives. Each REST operation answers from a route the test may replace; by default
// chat 1 is a channel whose owner is the signed-in user.
//
//   routes[u"GET /api/v1/chats/1/participants"_s] = [](auto&) { return refusal(403,
//   "MESSENGER.NOT_ADMIN_OR_OWNER"); }; auto channel = start(channelInfoControllerProvider(1));
//   EXPECT_FALSE(container->read(channelInfoControllerProvider(1)).canManage);
//
// The container owns every override's value and is destroyed in TearDown before the repository, the database
// and the streams it points to. Tests only. UI thread.
#pragma once

#include "app/core/auth/current_user.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/session/workspace_bootstrap_providers.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/features/chat/application/conversation/chat_channel_feed.h"
#include "app/features/chat/application/conversation/chat_channel_resubscriptions.h"
#include "app/features/chat/application/manage/chat_avatar_uploader.h"
#include "app/features/chat/application/manage/created_chat_list_refresh.h"
#include "app/features/chat/data/channel_catalog_providers.h"
#include "app/features/chat/data/chat_repository_test_support.h"

#include "foundation/async/completer.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/json/lenient_json.h"
#include "foundation/ports/fake_image_picker.h"

#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <functional>
#include <memory>

namespace halvoren::testing {

using foundation::FakeImagePicker;

// Answers `mediaUploadId` after reporting progress 0 and 0.5, or fails with `failure`; with `gate` set it
// waits for the gate first.
class FakeChatAvatarUploader final : public ChatAvatarUploader {
 public:
  QCoro::Task<qint64> upload(QByteArray bytes, QString localId,
                             std::function<void(double)> onProgress) override {
    uploads.append(bytes);
    localIds.append(localId);
    if (onProgress) {
      onProgress(0.0);
      onProgress(0.5);
    }
    if (gate) co_await gate->future();
    if (failure) std::rethrow_exception(failure);
    co_return mediaUploadId;
  }
  qint64 mediaUploadId = 900;
  std::exception_ptr failure;
  std::optional<foundation::Completer<>> gate;
  QList<QByteArray> uploads;
  QStringList localIds;
};

class ManageTestBase : public ChatRepositoryTestBase {
 protected:
  static constexpr qint64 kMe = 7;
  static constexpr qint64 kOther = 8;
  using Route = std::function<foundation::FakeReply(const foundation::TransportRequest&)>;

  void SetUp() override {
    ChatRepositoryTestBase::SetUp();
    kv = std::make_shared<KvDao>(db, clock);
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    picker->path = pictures.filePath(QStringLiteral("photo.png"));
    picture.save(picker->path);
    transport->setResponder([this](const foundation::TransportRequest& request) {
      const auto it = routes.constFind(key(request));
      return it != routes.cend() ? (*it)(request) : defaultReply(key(request));
    });
  }
  void TearDown() override {
    watches.clear();
    container.reset();  // every override's value goes with it, before what the fixture owns
    for (int i = 0; i < 100 && clock->advanceToNextTimer(); ++i) {
    }
    settleDatabase(*db);
  }

  static QString key(const foundation::TransportRequest& request) {
    return QString::fromLatin1(request.method) + u' ' + request.url.path();
  }
  static foundation::Json member(qint64 id, const char* firstName, const char* role) {
    return {{"id", id}, {"role", role}, {"firstName", firstName}, {"joinedAt", "2026-01-01T00:00:00.000Z"}};
  }
  static foundation::FakeReply defaultReply(const QString& key) {
    if (key == QStringLiteral("GET /api/v1/chats/1")) return ok(envelope(chatObject(1, "CHANNEL")));
    if (key == QStringLiteral("GET /api/v1/chats/1/participants")) {
      return ok(envelope(
          foundation::Json::array({member(kMe, "Ann", "OWNER"), member(kOther, "Boris", "MEMBER")})));
    }
    if (key == QStringLiteral("GET /api/v1/chats/1/invites")) return ok(envelope(foundation::Json::array()));
    return ok(envelope(nullptr));
  }

  std::vector<foundation::Override> overrides() {
    std::shared_ptr<foundation::Clock> sharedClock = clock;
    std::shared_ptr<ChatRepository> sharedRepo = repo;
    std::shared_ptr<foundation::ImagePicker> sharedPicker = picker;
    std::shared_ptr<ChatAvatarUploader> sharedUploader = uploader;
    auto store = std::make_shared<ActiveWorkspaceStore>(kv);
    auto catalog =
        std::make_shared<ChannelCatalogRepository>(std::make_shared<api::ChannelAudienceApi>(client));
    auto publications = chatChannel.stream();
    auto resubscriptions = chatResubscribed.stream();
    auto refreshes = listRefreshes;
    return {
        appDatabaseProvider.overrideWithValue(db),
        chatRepositoryProvider.overrideWithValue(sharedRepo),
        channelCatalogRepositoryProvider.overrideWithValue(catalog),
        activeWorkspaceStoreProvider.overrideWithValue(store),
        foundation::clockProvider.overrideWithValue(sharedClock),
        currentUserIdProvider.overrideWithValue(signedIn ? std::optional<qint64>(kMe) : std::nullopt),
        imagePickerProvider.overrideWithValue(sharedPicker),
        imageCropperProvider.overrideWithValue(std::shared_ptr<foundation::ImageCropper>(
            std::make_shared<foundation::PassthroughImageCropper>())),
        chatAvatarUploaderProvider.overrideWithValue(sharedUploader),
        createdChatListRefreshProvider.overrideWithValue(
            CreatedChatListRefresh([refreshes] { ++*refreshes; })),
        chatChannelPublicationsProvider.overrideWith(
            [publications](foundation::Ref&, const qint64&) { return publications; }),
        chatChannelResubscriptionsProvider.overrideWith(
            [resubscriptions](foundation::Ref&, const qint64&) { return resubscriptions; }),
    };
  }

  foundation::ProviderContainer& make() {
    if (!container) container = std::make_unique<foundation::ProviderContainer>(overrides());
    return *container;
  }
  // Keeps a provider alive (as a watching screen would) and lets its start run as far as the replies allow.
  template <typename P>
  void watch(const P& provider) {
    make();
    watches.push_back(container->listen(
        provider, [](const auto&, const auto&) {}, true));
    settle();
  }

  // Lets timers due now, posted events and database work run until all are quiet.
  void settle() { settleDatabase(*db, *clock); }
  void advance(foundation::Duration d) {
    clock->advance(d);
    settle();
  }
  // Runs a call to its end on the fake clock.
  template <typename T>
  T finish(QCoro::Task<T> task) {
    foundation::SharedFuture<T> future(std::move(task));
    for (int i = 0; i < 50 && !future.isReady(); ++i) {
      settle();
      if (!future.isReady()) clock->advanceToNextTimer();
    }
    if (!future.isReady()) foundation::testing::failUnfinished("with the replies given");
    return future.result();
  }
  void publish(const char* json) {
    chatChannel.add(foundation::CentrifugoPublication::of(
        foundation::parseJsonObjectStrictly(QByteArray(json)).value_or(foundation::Json())));
    settle();
  }

  // The requests so far to "METHOD path".
  int count(const QString& route) const {
    int n = 0;
    for (const auto& r : transport->requests()) n += key(r) == route;
    return n;
  }
  foundation::Json lastBody(const QString& route) const {
    const auto& all = transport->requests();
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
      if (key(*it) == route) return foundation::parseJson(it->body.value_or(QByteArray("null")));
    }
    return foundation::Json();
  }
  void storeWorkspace(const QString& id) { foundation::testing::runTask(ActiveWorkspaceStore(kv).save(id)); }

  QHash<QString, Route> routes;
  bool signedIn = true;
  QTemporaryDir pictures;
  std::shared_ptr<KvDao> kv;
  std::shared_ptr<FakeImagePicker> picker = std::make_shared<FakeImagePicker>();
  std::shared_ptr<FakeChatAvatarUploader> uploader = std::make_shared<FakeChatAvatarUploader>();
  std::shared_ptr<int> listRefreshes = std::make_shared<int>(0);
  foundation::StreamController<foundation::CentrifugoPublication> chatChannel;
  foundation::StreamController<foundation::CentrifugoSubscribedEvent> chatResubscribed;
  std::vector<foundation::Subscription> watches;
  std::unique_ptr<foundation::ProviderContainer> container;  // last: destroyed first
};

}  // namespace halvoren::testing
