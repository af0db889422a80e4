// ctest-label: realtime (the local database answers from its own thread)
#include "app/main/start_up.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/config/config_providers.h"
#include "app/core/deeplink/deep_link_controller.h"
#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/navigation/first_screen_content.h"
#include "app/core/notifications/foreground_state_store.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/core/platform/clipboard_media.h"
#include "app/core/platform/device_identity_service.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/platform/secure/credential_store_notice.h"
#include "app/core/platform/secure/secure_token_store.h"
#include "app/core/preferences/locale_controller.h"
#include "app/core/realtime/realtime_providers.h"
#include "app/core/session/auth_bootstrap_controller.h"
#include "app/core/session/session_end_notice.h"
#include "app/core/session/session_reset.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/chat/chat_content_cache_dao.h"
#include "app/core/storage/db/daos/chat/chat_providers.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/core/storage/db/daos/reset/local_data_reset_providers.h"
#include "app/features/chat/application/read_watermarks.h"
#include "app/features/chat/data/chat_folders_providers.h"
#include "app/features/chat/data/chat_unread_snapshot.h"
#include "app/features/chat/data/outbox_file_store_providers.h"
#include "app/main/app_boot_steps.h"
#include "app/main/forced_logout.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_errors.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/url_origin.h"
#include "foundation/ports/app_directories.h"
#include "foundation/ports/fake_clipboard.h"
#include "foundation/ports/fake_link_intake.h"
#include "foundation/ports/fake_secure_storage.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::testing::runAsync;

// Secure storage whose reads take `delay` on the clock.
class SlowSecureStorage final : public foundation::SecureStorage {
 public:
  SlowSecureStorage(foundation::Clock& clock, foundation::Duration delay) : clock_(clock), delay_(delay) {}
  QCoro::Task<std::optional<QString>> read(QString key) override {
    co_await clock_.delay(delay_);
    co_return co_await inner_.read(std::move(key));
  }
  QCoro::Task<> write(QString key, QString value) override {
    return inner_.write(std::move(key), std::move(value));
  }
  QCoro::Task<> remove(QString key) override { return inner_.remove(std::move(key)); }
  QCoro::Task<> removeAll() override { return inner_.removeAll(); }
  foundation::FakeSecureStorage inner_;

 private:
  foundation::Clock& clock_;
  foundation::Duration delay_;
};

QList<Breadcrumb> bootCrumbs(const StartUpScope& scope) {
  QList<Breadcrumb> found;
  for (const Breadcrumb& crumb : scope.breadcrumbs->entries()) {
    if (crumb.category == u"boot") found.append(crumb);
  }
  return found;
}

bool hasCrumbStartingWith(const StartUpScope& scope, const QString& prefix) {
  for (const Breadcrumb& crumb : bootCrumbs(scope)) {
    if (crumb.message.startsWith(prefix)) return true;
  }
  return false;
}

class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override { QStandardPaths::setTestModeEnabled(true); }
  // The requests still in flight are answered once the test is over, so that what waited for them ends.
  ~StartUpTest() override { network.advance(std::chrono::hours(2)); }

  StartUpPorts ports(std::shared_ptr<foundation::Clock> clock) {
    StartUpPorts p;
    p.clock = clock;
    p.secureStorage = storage;
    p.databaseOptions.supportDirectory = [d = dir.path()] { return d + QStringLiteral("/support"); };
    p.readPackageInfo = []() -> QCoro::Task<AppVersion> {
      co_return AppVersion{QStringLiteral("3.4.9"), QStringLiteral("349")};
    };
    // Nothing answers within a test: a request stays in flight until the fixture lets the network clock run.
    transport = std::make_shared<foundation::FakeHttpTransport>(network);
    transport->setResponder([](const foundation::TransportRequest&) {
      return foundation::FakeReply::json(500, foundation::Json::object())
          .withResponseDelay(std::chrono::hours(1));
    });
    p.transport = transport;
    p.links = std::make_shared<foundation::FakeLinkIntake>();
    p.environment = AppEnvironment::prod;
    return p;
  }

  std::shared_ptr<StartUpScope> startOnSystemClock(std::vector<foundation::Override> extra = {}) {
    StartUpPorts p = ports(systemClock);
    p.extraOverrides = std::move(extra);
    return runAsync(
        [&]() -> QCoro::Task<std::shared_ptr<StartUpScope>> { co_return co_await runStartUp(std::move(p)); });
  }

  // Ends a start as the client's quit does (the database runs what is queued and closes), then lets it go.
  void quit(std::shared_ptr<StartUpScope>& scope) {
    finishStartUpScope(*scope);
    scope.reset();
  }

  // Stored by a sign-in at `origin`; by default the production REST endpoint the tests start against.
  void storeTokens(
      QString accessToken = QStringLiteral("access"),
      const QString& origin = foundation::originOf(QUrl(AppEnvironment(AppEnvironment::prod).apiBaseUrl()))) {
    const AuthTokens tokens{std::move(accessToken), QStringLiteral("refresh"),
                            foundation::DateTime::fromMillisecondsSinceEpoch(4102444800000, true),
                            foundation::DateTime::fromMillisecondsSinceEpoch(4102444800000, true)};
    storage->entries.insert(QStringLiteral("auth.tokens.v2"), SecureTokenStore::encodeRecord(tokens, origin));
  }

  QTemporaryDir dir;
  foundation::FakeClock network;  // the transport's own time: connections, uploads, replies
  std::shared_ptr<foundation::FakeSecureStorage> storage = std::make_shared<foundation::FakeSecureStorage>();
  std::shared_ptr<foundation::Clock> systemClock = std::make_shared<foundation::SystemClock>();
  std::shared_ptr<foundation::FakeHttpTransport> transport;
};

TEST_F(StartUpTest, WithoutStoredTokensTheSessionStartsSignedOutAndNothingIsResolved) {
  auto scope = startOnSystemClock();
  auto& container = *scope->container;
  EXPECT_EQ(container.read(authStateControllerProvider).kind(), AuthState::Kind::Unauthenticated);
  // A signed-out start still checks that its database can be used, on the database's thread: the bootstrap
  // resolves that much, and asks the server nothing.
  EXPECT_TRUE(foundation::testing::spinUntil(
      [&] { return container.read(authBootstrapControllerProvider) != BootstrapStatus::resolving; }, 10s))
      << "the signed-out start's check of its database never ended";
  EXPECT_EQ(container.read(authBootstrapControllerProvider), BootstrapStatus::idle);
  EXPECT_TRUE(bootCrumbs(*scope).isEmpty()) << bootCrumbs(*scope).value(0).message.toStdString();
  EXPECT_EQ(container.read(appVersionProvider), (AppVersion{QStringLiteral("3.4.9"), QStringLiteral("349")}));
  EXPECT_EQ(container.read(appDatabaseProvider), scope->firstDatabase);
  quit(scope);
}

TEST_F(StartUpTest, ADatabaseOpenedBeforeStartUpIsTheOneItReadsAndHandsOver) {
  // The client begins the open before its application exists; start-up reads the boot settings from that
  // database instead of making a second one on the same file.
  StartUpPorts p = ports(systemClock);
  auto early = AppDatabase::atFile(p.databaseOptions);
  early->beginOpen();
  KvDao kv(early, systemClock);
  runAsync([&]() -> QCoro::Task<> {
    co_await kv.setString(QStringLiteral("settings.locale"), QStringLiteral("ru"));
  });
  p.database = early;
  auto scope = runAsync(
      [&]() -> QCoro::Task<std::shared_ptr<StartUpScope>> { co_return co_await runStartUp(std::move(p)); });
  EXPECT_EQ(scope->firstDatabase, early);
  EXPECT_EQ(scope->container->read(appDatabaseProvider), early);
  EXPECT_EQ(scope->container->read(initialLocaleProvider), localeFromCode(QStringLiteral("ru")));
  quit(scope);
}

TEST_F(StartUpTest, WithStoredTokensTheBootstrapIsResolvingWhenStartUpHandsOver) {
  storeTokens();
  auto scope = startOnSystemClock();
  auto& container = *scope->container;
  EXPECT_EQ(container.read(authStateControllerProvider).kind(), AuthState::Kind::AuthSessionResolving);
  EXPECT_EQ(container.read(authBootstrapControllerProvider), BootstrapStatus::resolving);
  EXPECT_FALSE(hasCrumbStartingWith(*scope, QStringLiteral("boot resolve")));
  // The bootstrap asks the server through the API client, with the client identity headers, once its
  // database has answered that it can be used (on the database's own thread, so not always by the handover).
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return !transport->requests().isEmpty(); }, 10s))
      << "the bootstrap never asked the server";
  EXPECT_EQ(transport->requests().first().url.path(), QStringLiteral("/api/v1/workspaces"));
  quit(scope);
}

TEST_F(StartUpTest, TokensIssuedByAnotherEndpointAreNeverSent) {
  // Signed in against a local backend earlier; now the client talks to the production endpoint.
  storeTokens(QStringLiteral("access"), QStringLiteral("http://127.0.0.1:4010"));
  auto scope = startOnSystemClock();
  auto& container = *scope->container;
  EXPECT_EQ(container.read(authStateControllerProvider).kind(), AuthState::Kind::Unauthenticated);
  for (const auto& request : transport->requests()) {
    EXPECT_FALSE(request.headers.contains(QStringLiteral("Authorization")))
        << request.url.toString().toStdString();
    EXPECT_FALSE(request.body.value_or(QByteArray()).contains("refresh"))
        << request.url.toString().toStdString();
  }
  quit(scope);
}

TEST_F(StartUpTest, SlowTokenAndSettingsReadsStartSignedOutOnDefaults) {
  auto fakeClock = std::make_shared<foundation::FakeClock>();
  auto slowStorage = std::make_shared<SlowSecureStorage>(*fakeClock, 30s);
  const AuthTokens tokens{QStringLiteral("a"), QStringLiteral("r"),
                          foundation::DateTime::fromMillisecondsSinceEpoch(1, true),
                          foundation::DateTime::fromMillisecondsSinceEpoch(2, true)};
  slowStorage->inner_.entries.insert(
      QStringLiteral("auth.tokens.v2"),
      SecureTokenStore::encodeRecord(
          tokens, foundation::originOf(QUrl(AppEnvironment(AppEnvironment::prod).apiBaseUrl()))));
  StartUpPorts p = ports(fakeClock);
  p.secureStorage = slowStorage;
  p.databaseOptions.clock = fakeClock.get();
  p.databaseOptions.faults.openDelay = 60s;

  auto scope = runAsync(*fakeClock, [&]() -> QCoro::Task<std::shared_ptr<StartUpScope>> {
    co_return co_await runStartUp(std::move(p));
  });
  auto& container = *scope->container;
  EXPECT_EQ(container.read(authStateControllerProvider).kind(), AuthState::Kind::Unauthenticated);
  EXPECT_TRUE(hasCrumbStartingWith(*scope, QStringLiteral("tokenStore.read timedOut: ")));
  EXPECT_TRUE(hasCrumbStartingWith(*scope, QStringLiteral("local DB slow — booted on default locale/theme")));
  EXPECT_EQ(container.read(initialLocaleProvider), std::nullopt);
  fakeClock->advance(std::chrono::minutes(1));  // the slow reads and the delayed open end
  quit(scope);
}

TEST_F(StartUpTest, AThrowingRealtimeStepLeavesRealtimeOffAndTheLaterStepsRun) {
  std::vector<foundation::Override> extra;
  extra.push_back(realtimeLifecycleControllerProvider.overrideWith(
      [](foundation::Ref&) -> std::shared_ptr<RealtimeLifecycleController> {
        throw foundation::StateError(QStringLiteral("no socket"));
      }));
  auto scope = startOnSystemClock(std::move(extra));
  EXPECT_TRUE(hasCrumbStartingWith(
      *scope,
      QStringLiteral("DEGRADED: realtime is OFF for this session (no live messages, presence or typing) — "
                     "realtimeLifecycle BootLegOutcome.failed: ")));
  EXPECT_TRUE(scope->container->exists(deepLinkControllerProvider));
  EXPECT_TRUE(scope->container->exists(pendingAuthReturnProvider));
  quit(scope);
}

TEST_F(StartUpTest, AForcedSignOutSetsItsNoticeBeforeTheResetBegins) {
  storeTokens();
  auto scope = startOnSystemClock();
  auto& container = *scope->container;
  auto seen = std::make_shared<std::optional<SessionEndReason>>();
  container.read(sessionResetRegistryProvider)
      ->addSync(SessionResetStep::pushToken, QStringLiteral("probe"),
                [seen](foundation::ProviderContainer& c) { *seen = c.read(sessionEndNoticeProvider); });
  runAsync([&]() -> QCoro::Task<> {
    co_await forceLogoutWithNotice(scope->containerSlot, SessionEndReason::security);
  });
  EXPECT_EQ(*seen, SessionEndReason::security);
  EXPECT_EQ(container.read(authStateControllerProvider).kind(), AuthState::Kind::Unauthenticated);
  EXPECT_TRUE(storage->entries.isEmpty() || !storage->entries.contains(QStringLiteral("auth.tokens.v2")));
  quit(scope);
}

TEST_F(StartUpTest, WithoutACredentialStoreSignInWorksForTheRunAndTheCauseIsToldOnce) {
  using Op = foundation::FakeSecureStorage::Op;
  const QString cause =
      QStringLiteral("no keyring service on the session bus (the keychain said: Unknown error)");
  for (Op op : {Op::Read, Op::Write, Op::Remove, Op::RemoveAll}) {
    storage->failOn(op, {}, foundation::SecureStorageError(QStringLiteral("7"), cause));
  }
  foundation::DebugPrintCapture printed;
  auto scope = startOnSystemClock();
  auto& container = *scope->container;

  EXPECT_TRUE(bootCrumbs(*scope).isEmpty()) << bootCrumbs(*scope).value(0).message.toStdString();
  QStringList authCrumbs;
  for (const Breadcrumb& crumb : scope->breadcrumbs->entries()) {
    if (crumb.category == u"auth") authCrumbs << crumb.message;
  }
  ASSERT_EQ(authCrumbs.size(), 1) << authCrumbs.join(u'\n').toStdString();
  EXPECT_TRUE(authCrumbs[0].contains(cause));
  EXPECT_TRUE(authCrumbs[0].contains(QStringLiteral("kept in memory for this run")));
  EXPECT_EQ(printed.lines().filter(cause).size(), 1);
  EXPECT_TRUE(container.read(credentialStoreNoticeProvider));

  // Sign-in: the device block has an install id, the same the requests carry, and the new session's tokens
  // are current for the run.
  const std::optional<QString> header =
      container.read(apiClientProvider)->options().headers.value(QStringLiteral("X-Device-Id"));
  ASSERT_TRUE(header);
  auto identity = container.read(deviceIdentityServiceProvider);
  const DeviceIdentity me =
      runAsync([identity]() -> QCoro::Task<DeviceIdentity> { co_return co_await identity->resolve(); });
  EXPECT_EQ(me.deviceId, *header);
  auto tokenStore = container.read(tokenStoreProvider);
  const AuthTokens signedIn{QStringLiteral("access"), QStringLiteral("refresh"),
                            foundation::DateTime::fromMillisecondsSinceEpoch(4102444800000, true),
                            foundation::DateTime::fromMillisecondsSinceEpoch(4102444800000, true)};
  runAsync([tokenStore, signedIn]() -> QCoro::Task<> { co_await tokenStore->save(signedIn); });
  EXPECT_EQ(runAsync([tokenStore]() -> QCoro::Task<std::optional<AuthTokens>> {
              co_return co_await tokenStore->read();
            }),
            signedIn);
  EXPECT_TRUE(storage->entries.isEmpty());
  EXPECT_EQ(printed.lines().filter(QStringLiteral("refresh")).size(), 0) << "no secret printed";
  quit(scope);
}

TEST_F(StartUpTest, AnInstallIdThatArrivesAfterItsLegGaveUpIsStoredAndSentFromThenOn) {
  // The keyring's own password prompt holds the first reads for 30 s, longer than the install id's leg waits.
  auto fakeClock = std::make_shared<foundation::FakeClock>();
  auto slowStorage = std::make_shared<SlowSecureStorage>(*fakeClock, 30s);
  StartUpPorts p = ports(fakeClock);
  p.secureStorage = slowStorage;
  auto scope = runAsync(*fakeClock, [&]() -> QCoro::Task<std::shared_ptr<StartUpScope>> {
    co_return co_await runStartUp(std::move(p));
  });
  EXPECT_TRUE(hasCrumbStartingWith(*scope, QStringLiteral("installId timedOut: ")));
  auto api = scope->container->read(apiClientProvider);
  const QString key = QStringLiteral("device.install_id");
  ASSERT_TRUE(foundation::testing::driveUntil(*fakeClock, [&] {
    return slowStorage->inner_.entries.contains(key) &&
           api->options().headers.contains(QStringLiteral("X-Device-Id"));
  }));
  EXPECT_EQ(api->options().headers.value(QStringLiteral("X-Device-Id")),
            slowStorage->inner_.entries.value(key));
  EXPECT_FALSE(scope->container->read(credentialStoreNoticeProvider))
      << "a slow keyring is not a missing one";
  // The reads still held by the keyring's prompt end before the scope does.
  fakeClock->advance(30s);
  quit(scope);
}

TEST_F(StartUpTest, ASignOutClearsTheStoresOfThisBuildAndReportsNoFailure) {
  storeTokens();
  auto scope = startOnSystemClock();
  auto& container = *scope->container;
  EXPECT_TRUE(container.read(localDataResetStoresProvider).recentSearchStore)
      << "the recent searches are in the build";
  foundation::DebugPrintCapture printed;
  runAsync([&]() -> QCoro::Task<> {
    co_await forceLogoutWithNotice(scope->containerSlot, SessionEndReason::security);
  });
  ASSERT_EQ(container.read(authStateControllerProvider).kind(), AuthState::Kind::Unauthenticated);
  for (const QString& line : printed.lines()) {
    EXPECT_FALSE(line.startsWith(QStringLiteral("[LocalDataReset]"))) << line.toStdString();
  }
  quit(scope);
}

TEST_F(StartUpTest, ASignOutForgetsTheChatFoldersReadMarksCachedTabsUnreadCountsAndQueuedFiles) {
  storeTokens();
  auto scope = startOnSystemClock();
  auto& container = *scope->container;
  auto folders = container.read(chatFoldersStoreProvider);
  ChatFolderDef family;
  family.id = u"family"_s;
  const QList<ChatFolderDef> saved{builtInAllChatsFolder(), family};
  ASSERT_TRUE(runAsync([folders, saved]() { return folders->save(saved, folders->session()); }));
  container.read(chatReadWatermarksProvider)->mark(5, 120);
  container.read(serverUnreadSnapshotProvider)->replace({{5, 3}});
  auto content = container.read(chatContentCacheDaoProvider);
  const QList<ChatMediaCacheItem> media{
      {.mediaUploadId = 40, .messageId = 9, .payload = u"{}"_s, .sentAtMs = 1}};
  const QList<ChatLinkCacheItem> links{{.messageId = 9, .payload = u"{}"_s, .sentAtMs = 1}};
  runAsync([&]() -> QCoro::Task<> {
    co_await content->cacheMediaPage(5, u"media"_s, media, content->ticket());
    co_await content->cacheLinkPage(5, links, content->ticket());
  });
  ASSERT_EQ(runAsync([&]() { return content->getLinkPage(5); }).size(), 1);
  auto files = container.read(outboxFileStoreProvider);
  const QString copy =
      files->importBytes(7, u"5f0c6a2e-4b1d-4c8e-9a57-0d2f3b6e8a11"_s, "voice", u"voice.m4a"_s);
  ASSERT_TRUE(QFileInfo::exists(copy));

  runAsync([&]() -> QCoro::Task<> {
    co_await forceLogoutWithNotice(scope->containerSlot, SessionEndReason::security);
  });
  ASSERT_EQ(container.read(authStateControllerProvider).kind(), AuthState::Kind::Unauthenticated);
  const QList<ChatFolderDef> left = runAsync([&]() { return folders->load(); });
  EXPECT_TRUE(
      std::none_of(left.begin(), left.end(), [](const ChatFolderDef& f) { return f.id == u"family"; }));
  EXPECT_EQ(container.read(chatReadWatermarksProvider)->watermarkOf(5), std::nullopt);
  EXPECT_TRUE(container.read(serverUnreadSnapshotProvider)->counts().isEmpty());
  EXPECT_TRUE(runAsync([&]() { return content->getMediaPage(5, u"media"_s); }).isEmpty());
  EXPECT_TRUE(runAsync([&]() { return content->getLinkPage(5); }).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(copy));
  quit(scope);
}

// Received files staged for the clipboard, and pasted pictures, are there for this run and this user only: the
// quit and the sign-out each remove them, through the client's own steps (nothing here removes them itself).
TEST_F(StartUpTest, ClipboardFilesAreRemovedAtQuitAndAtSignOut) {
  for (const bool signOut : {false, true}) {
    SCOPED_TRACE(signOut ? "sign-out" : "quit");
    QTemporaryDir home;
    if (signOut) storeTokens();
    auto directories = std::make_shared<const foundation::FakeAppDirectories>(home.path());
    auto scope = startOnSystemClock(
        {appDirectoriesProvider.overrideWithValue(
             std::static_pointer_cast<const foundation::AppDirectories>(directories)),
         clipboardProvider.overrideWithValue(std::static_pointer_cast<foundation::Clipboard>(
             std::make_shared<foundation::FakeClipboard>()))});
    const QString received = home.filePath(u"received.pdf"_s);
    {
      QFile file(received);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("%PDF");
    }
    auto clipboard = scope->container->read(clipboardMediaAccessProvider);
    const QString staged =
        runAsync([&]() { return clipboard->stageFileForClipboard(received, u"a.pdf"_s, QUrl()); });
    const QString pasted = runAsync([&]() {
      return clipboard->writeClipboardImageToTempFile(ClipboardImageMedia{"\x89PNG\r\n\x1A\n", u"png"_s});
    });
    ASSERT_TRUE(QFileInfo::exists(staged) && QFileInfo::exists(pasted));
    if (signOut) {
      runAsync([&]() -> QCoro::Task<> {
        co_await forceLogoutWithNotice(scope->containerSlot, SessionEndReason::security);
      });
      ASSERT_EQ(scope->container->read(authStateControllerProvider).kind(), AuthState::Kind::Unauthenticated);
      EXPECT_FALSE(QFileInfo::exists(staged)) << "a staged copy outlived the sign-out";
      EXPECT_FALSE(QFileInfo::exists(pasted)) << "a pasted picture outlived the sign-out";
      quit(scope);
    } else {
      quit(scope);
      EXPECT_FALSE(QFileInfo::exists(staged)) << "a staged copy outlived the quit";
      EXPECT_FALSE(QFileInfo::exists(pasted)) << "a pasted picture outlived the quit";
    }
    EXPECT_TRUE(QFileInfo::exists(received)) << "only the client's own copies are removed";
  }
}

// A client that was killed or crashed never reached its quit: what it staged or pasted is still on disk.
// The next start removes it before anything can be staged anew, from both folders a run may write to, and
// leaves every file elsewhere alone.
TEST_F(StartUpTest, ClipboardFilesLeftByAKilledClientAreRemovedAtTheNextStart) {
  QTemporaryDir home;
  auto directories = std::make_shared<const foundation::FakeAppDirectories>(home.path());
  const QString received = home.filePath(u"received.pdf"_s);
  {
    QFile file(received);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF");
  }
  // What the killed run left, written as it wrote it.
  const ClipboardMediaAccess killedRun(std::make_shared<foundation::FakeClipboard>(),
                                       std::make_shared<foundation::FakeClock>(), directories);
  const QString staged =
      runAsync([&]() { return killedRun.stageFileForClipboard(received, u"a.pdf"_s, QUrl()); });
  const QString pasted = runAsync([&]() {
    return killedRun.writeClipboardImageToTempFile(ClipboardImageMedia{"\x89PNG\r\n\x1A\n", u"png"_s});
  });
  const QString inSystemTemporary = directories->systemTemporaryDirectory() + u"/halvoren_clipboard/b.pdf"_s;
  ASSERT_TRUE(QDir().mkpath(QFileInfo(inSystemTemporary).absolutePath()));
  ASSERT_TRUE(QFile::copy(received, inSystemTemporary));
  ASSERT_TRUE(QFileInfo::exists(staged) && QFileInfo::exists(pasted));

  auto scope =
      startOnSystemClock({appDirectoriesProvider.overrideWithValue(
                              std::static_pointer_cast<const foundation::AppDirectories>(directories)),
                          clipboardProvider.overrideWithValue(std::static_pointer_cast<foundation::Clipboard>(
                              std::make_shared<foundation::FakeClipboard>()))});
  EXPECT_FALSE(QFileInfo::exists(staged)) << "a staged copy of the killed run outlived the next start";
  EXPECT_FALSE(QFileInfo::exists(pasted)) << "a pasted picture of the killed run outlived the next start";
  EXPECT_FALSE(QFileInfo::exists(inSystemTemporary)) << "a copy in the system's temporary folder outlived it";
  EXPECT_TRUE(QFileInfo::exists(received)) << "only the client's own copies are removed";
  quit(scope);
}

// A file from before queued rows carried their owner (version 26: task operations without one), holding two
// queued messages and one queued task change without an owner, and one message of user 7.
void writeFileFromBeforeOwnedQueues(const QString& supportDirectory) {
  {
    auto db = AppDatabase::atFile({.supportDirectory = [supportDirectory] { return supportDirectory; }});
    runAsync([&]() -> QCoro::Task<> { co_await db->run([](foundation::SqlConnection&) {}); });
    runAsync([&]() -> QCoro::Task<> { co_await db->close(); });
  }
  foundation::SqlConnection c;
  c.open(supportDirectory + u"/"_s + AppDatabase::fileName);
  c.execute(u"ALTER TABLE task_ops DROP COLUMN owner_user_id"_s);
  c.execute(
      u"INSERT INTO outbox_messages (local_id, chat_id, created_at_ms, payload, owner_user_id) VALUES"
      u" ('m1', 1, 1, '{}', NULL), ('m2', 1, 2, '{}', NULL), ('m7', 1, 3, '{}', '7')"_s);
  c.execute(
      u"INSERT INTO task_ops (op_id, workspace_id, task_local_key, op_type, payload, created_at_ms) VALUES"
      u" ('op1', 'w', 't', 'updateTask', '{}', 1)"_s);
  c.setUserVersion(26);
}

// The first start after that upgrade gives the ownerless rows to the stored session's user, or deletes them
// when no session is stored; a breadcrumb counts them either way, and rows with an owner keep it.
TEST_F(StartUpTest, TheFirstStartAfterAnUpgradeSettlesQueuedRowsWithoutAnOwner) {
  struct Case {
    std::optional<QString> accessToken;
    QStringList owners;  // of outbox rows, then task operations, by id
    QString crumb;
  };
  const QString sub42 = u"eyJhbGciOiJub25lIn0.eyJzdWIiOiI0MiJ9.x"_s;  // {"sub":"42"}
  const QList<Case> cases = {
      {sub42,
       {u"m1=42"_s, u"m2=42"_s, u"m7=7"_s, u"op1=42"_s},
       u"local DB upgrade: 2 queued message(s) and 1 queued task change(s) without an owner given to the "
       u"stored "
       u"session's user"_s},
      {std::nullopt,
       {u"m7=7"_s},
       u"local DB upgrade: 2 queued message(s) and 1 queued task change(s) without an owner discarded — no "
       u"stored "
       u"session to give them to"_s},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.accessToken ? "stored session" : "no stored session");
    QTemporaryDir home;
    const QString support = home.path() + u"/support"_s;
    writeFileFromBeforeOwnedQueues(support);
    storage->entries.clear();
    if (test.accessToken) storeTokens(*test.accessToken);

    StartUpPorts p = ports(systemClock);
    p.databaseOptions.supportDirectory = [support] { return support; };
    auto scope = runAsync(
        [&]() -> QCoro::Task<std::shared_ptr<StartUpScope>> { co_return co_await runStartUp(std::move(p)); });
    auto db = scope->container->read(appDatabaseProvider);
    auto read = [](foundation::SqlConnection& c) {
      QStringList owners;
      for (const auto& row : c.select(u"SELECT local_id, owner_user_id FROM outbox_messages UNION ALL "
                                      u"SELECT op_id, owner_user_id FROM task_ops ORDER BY 1"_s)) {
        owners.append(row.at(0).toText() + u"="_s + (row.at(1).isNull() ? u"NULL"_s : row.at(1).toText()));
      }
      return owners;
    };
    EXPECT_EQ(runAsync([&]() -> QCoro::Task<QStringList> { co_return co_await db->run(read); }), test.owners);
    EXPECT_TRUE(hasCrumbStartingWith(*scope, test.crumb));
    quit(scope);

    // Later starts find nothing to settle and say nothing about it.
    StartUpPorts again = ports(systemClock);
    again.databaseOptions.supportDirectory = [support] { return support; };
    scope = runAsync([&]() -> QCoro::Task<std::shared_ptr<StartUpScope>> {
      co_return co_await runStartUp(std::move(again));
    });
    EXPECT_FALSE(hasCrumbStartingWith(*scope, u"local DB upgrade"_s));
    quit(scope);
  }
}

QCoro::Task<> writeAndCount(std::shared_ptr<KvDao> kv, int i, std::shared_ptr<int> answered) {
  co_await kv->setString(u"quit.key."_s + QString::number(i), u"v"_s);
  ++*answered;
}

// At quit the writes already queued reach the file before the database closes.
TEST_F(StartUpTest, FinishingAtQuitWritesWhatIsQueued) {
  constexpr int kWrites = 50;
  auto scope = startOnSystemClock();
  auto kv = scope->container->read(kvDaoProvider);
  auto answered = std::make_shared<int>(0);
  for (int i = 0; i < kWrites; ++i) {
    foundation::spawn([kv, i, answered]() -> QCoro::Task<> { return writeAndCount(kv, i, answered); },
                      u"[test]"_s);
  }
  finishStartUpScope(*scope);
  // The writers hear of their writes once the event loop runs again.
  EXPECT_TRUE(foundation::testing::spinUntil([&] { return *answered == kWrites; }, 10s));
  scope.reset();

  foundation::SqlConnection c;
  c.open(dir.path() + u"/support/"_s + AppDatabase::fileName);
  EXPECT_EQ(c.select(u"SELECT count(*) FROM app_kv WHERE key LIKE 'quit.key.%'"_s).first().at(0).toInt64(),
            kWrites);
}

// The first screen reads its cached rows on the database's one thread: the foreground keys' first write, a
// transaction with its disk syncs, comes after that screen shows its content, in a signed-in start as in a
// signed-out one.
TEST_F(StartUpTest, TheForegroundKeysAreWrittenOnceTheFirstScreenShows) {
  for (const bool signedIn : {false, true}) {
    SCOPED_TRACE(signedIn ? "signed in" : "signed out");
    if (signedIn) storeTokens();
    auto scope = startOnSystemClock();
    auto kv = scope->container->read(kvDaoProvider);
    // Queued after any write the start queued: the database runs its statements in turn.
    auto mirroredAt = [&] { return runAsync([&]() { return kv->getString(foregroundAtMsKey); }); };
    EXPECT_EQ(mirroredAt(), std::nullopt) << "written before the first screen showed";
    scope->container->read(firstScreenContentProvider)->noteShown();
    EXPECT_TRUE(foundation::testing::spinUntil([&] { return mirroredAt().has_value(); }, 10s));
    quit(scope);
    QFile::remove(dir.path() + u"/support/"_s + AppDatabase::fileName);
  }
}

// At quit the platform tells of the application's state: inactive as the window goes (the change still on
// its way to the services when the database is asked to close), inactive while the database closes (the
// report comes later), or active again then (the window stays when the desktop session ends). The
// foreground mirror writes what came first before the close and never tries to write after it.
TEST_F(StartUpTest, WhatThePlatformTellsAtQuitWritesNothingAfterTheDatabaseClosed) {
  struct Case {
    const char* name;
    std::optional<AppLifecycleState> asTheWindowGoes;
    std::optional<AppLifecycleState> whileTheDatabaseCloses;
  };
  const Case cases[] = {
      {"inactive as the window goes", AppLifecycleState::inactive, std::nullopt},
      {"inactive while the database closes", std::nullopt, AppLifecycleState::inactive},
      {"active again while the database closes", std::nullopt, AppLifecycleState::resumed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto lifecycle = std::make_shared<foundation::FakeAppLifecycleSource>(AppLifecycleState::resumed);
    auto scope = startOnSystemClock({appLifecycleSourceProvider.overrideWithValue(
        std::shared_ptr<foundation::AppLifecycleSource>(lifecycle))});
    auto kv = scope->container->read(kvDaoProvider);
    scope->container->read(firstScreenContentProvider)->noteShown();
    auto mirroredAt = [&] { return runAsync([&]() { return kv->getString(foregroundAtMsKey); }); };
    ASSERT_TRUE(foundation::testing::spinUntil([&] { return mirroredAt().has_value(); }, 10s));

    foundation::DebugPrintCapture printed;
    if (c.asTheWindowGoes) lifecycle->report(*c.asTheWindowGoes);
    auto toldLater = std::make_shared<bool>(false);
    if (const auto later = c.whileTheDatabaseCloses) {
      QTimer::singleShot(0, [lifecycle, later, toldLater] {
        lifecycle->report(*later);
        *toldLater = true;
      });
    }
    finishStartUpScope(*scope);
    EXPECT_EQ(*toldLater, c.whileTheDatabaseCloses.has_value()) << "the database closed before the report";
    scope.reset();
    EXPECT_TRUE(printed.lines().filter(u"[notifications]"_s).isEmpty())
        << printed.lines().join(u'\n').toStdString();
  }
}

TEST(StartUpOverridesTest, ProvidersWithoutADefaultNameThemselvesWhenNotOverridden) {
  foundation::ProviderContainer bare;
  const auto expectNotImplemented = [](const char* name, const std::function<void()>& read) {
    try {
      read();
      ADD_FAILURE() << name << " was read without an override";
    } catch (const foundation::ProviderNotImplementedError& e) {
      EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(name))) << e.what();
    }
  };
  expectNotImplemented("apiClientProvider", [&] { bare.read(apiClientProvider); });
  expectNotImplemented("appEnvironmentProvider", [&] { bare.read(appEnvironmentProvider); });
  expectNotImplemented("tokenStoreProvider", [&] { bare.read(tokenStoreProvider); });
  expectNotImplemented("appDatabaseProvider", [&] { bare.read(appDatabaseProvider); });
  expectNotImplemented("centrifugoConfigProvider", [&] { bare.read(centrifugoConfigProvider); });
}

}  // namespace
}  // namespace halvoren
