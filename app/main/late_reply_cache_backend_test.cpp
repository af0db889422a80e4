// ctest-label: realtime (loopback sockets and servers, and the local database, on real time)
// A reply still on its way when the member signs out or switches church must not cache what it brings: the
// next member would be shown it. Each case starts the real repository's request against the local test
// backend, holds the reply on the backend's fake clock, ends the session, then lets the reply land and counts
// what the real database holds. The sign-out runs the local data reset's clears and lands the reply before
// the session state changes, as a reply does that comes while the rest of the sign-out still runs (files,
// notifications); the switch moves the session state alone.
#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/auth/session_stamp.h"
#include "app/core/session/session_write_gate.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/daos/chat/chat_providers.h"
#include "app/core/storage/db/daos/contacts/contacts_providers.h"
#include "app/core/storage/db/daos/groups/groups_providers.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/core/storage/db/daos/reset/local_data_reset.h"
#include "app/core/storage/db/daos/reset/local_data_reset_test_support.h"
#include "app/core/storage/db/daos/seen/seen_providers.h"
#include "app/core/storage/db/daos/songs/songs_providers.h"
#include "app/core/storage/db/db_test_support.h"
#include "app/features/chat/data/chat_content_cache.h"
#include "app/features/chat/data/chat_content_repository.h"
#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/data/message_history_page.h"
#include "app/features/chat/domain/chat_conversation.h"
#include "app/features/chat/domain/chat_list_visibility.h"
#include "app/features/chat/domain/chat_participant_info.h"
#include "app/features/contacts/data/contacts_repository.h"
#include "app/features/contacts/data/contacts_sync_token_store.h"
#include "app/features/groups/data/groups_repository.h"
#include "app/features/home/domain/workspace_membership.h"
#include "app/features/ideas/data/idea_repository.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/features/membership/data/members_local_repository.h"
#include "app/features/membership/data/membership_repository.h"
#include "app/features/ministries/data/ministries_repository.h"
#include "app/features/songs/data/song_sets_repository.h"
#include "app/features/songs/data/songs_offline_repository.h"
#include "app/features/tasks/application/task_templates_providers.h"
#include "foundation/async/fake_clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"
#include "foundation/sql/sql_connection.h"
#include "foundation/testing/run_async.h"
#include "halvoren_api/api/chat_content_api.h"
#include "halvoren_api/api/group_core_api.h"
#include "halvoren_api/api/idea_api.h"
#include "halvoren_api/api/ministry_core_api.h"
#include "halvoren_api/api/song_sets_api.h"
#include "halvoren_api/api/songs_api.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/test_backend.h"

#include <gtest/gtest.h>

#include <functional>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::testing::runAsync;
using foundation::testing::runTask;
using foundation::testing::spinUntil;
using testing::BackendFault;
using testing::TestBackend;

const QString kWorkspace = QString::number(TestBackend::demoWorkspaceId);
const qint64 kChat = TestBackend::demoGroupChatId;

class LateReplyCacheTest : public testing::DbTestBase {
 public:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    db_ = openDatabase();
    ann_ = testing::signInToBackend(backend_, realClock_, TestBackend::demoPhone());
    std::vector<foundation::Override> overrides = testing::localDataResetOverrides(db_);
    overrides.push_back(initialAuthStateProvider.overrideWithValue(AuthState::authenticated(kWorkspace)));
    // The values the key-value table keeps of the server's answers are fetched by providers.
    overrides.push_back(apiClientProvider.overrideWithValue(ann_.client));
    overrides.push_back(myWorkspaceMembershipProvider.overrideWith(fetchMyWorkspaceMembership));
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    (void)container_->read(sessionWriteGateProvider);
  }
  void TearDown() override { testing::settleDatabase(*db_); }

  SessionSource session() {
    auto notifier = container_->read(authStateControllerProvider.notifier());
    return [notifier] { return notifier->state(); };
  }
  std::shared_ptr<ChatRepository> chats() {
    ChatRepository::Links links;
    links.isListable = isListableChat;
    return std::make_shared<ChatRepository>(ann_.client, container_->read(chatsDaoProvider),
                                            container_->read(chatMessagesDaoProvider),
                                            container_->read(chatMetaDaoProvider), clock_, std::move(links));
  }
  std::shared_ptr<ChatContentRepository> chatContent() {
    return std::make_shared<ChatContentRepository>(
        std::make_shared<api::ChatContentApi>(ann_.client),
        std::make_shared<ChatContentCache>(container_->read(chatContentCacheDaoProvider)));
  }
  std::shared_ptr<ContactsRepository> contacts() {
    auto kv = container_->read(kvDaoProvider);
    return std::make_shared<ContactsRepository>(ann_.client, container_->read(contactsDaoProvider),
                                                std::make_shared<KvContactsSyncTokenStore>(kv), clock_,
                                                session(), kv);
  }
  std::shared_ptr<GroupsRepository> groups() {
    return std::make_shared<GroupsRepository>(std::make_shared<api::GroupCoreApi>(ann_.client),
                                              container_->read(smallGroupsDaoProvider),
                                              container_->read(kvDaoProvider), clock_, session());
  }
  std::shared_ptr<MinistriesRepository> ministries() {
    return std::make_shared<MinistriesRepository>(std::make_shared<api::MinistryCoreApi>(ann_.client),
                                                  container_->read(ministriesDaoProvider),
                                                  container_->read(kvDaoProvider), clock_, session());
  }
  std::shared_ptr<IdeaRepository> ideas() {
    return std::make_shared<IdeaRepository>(std::make_shared<api::IdeaApi>(ann_.client),
                                            container_->read(ideasDaoProvider), clock_);
  }
  std::shared_ptr<MembersLocalRepository> members() {
    return std::make_shared<MembersLocalRepository>(std::make_shared<MembershipRepository>(ann_.client),
                                                    container_->read(workspaceMembersDaoProvider), clock_,
                                                    session(), container_->read(kvDaoProvider));
  }
  std::shared_ptr<SongsOfflineRepository> songs() {
    return std::make_shared<SongsOfflineRepository>(std::make_shared<api::SongsApi>(ann_.client),
                                                    container_->read(songsDaoProvider),
                                                    container_->read(kvDaoProvider), clock_, session());
  }
  std::shared_ptr<SongSetsRepository> songSets() {
    SessionSource state = session();
    return std::make_shared<SongSetsRepository>(
        std::make_shared<api::SongSetsApi>(ann_.client), container_->read(songSetsDaoProvider),
        container_->read(kvDaoProvider), clock_, [state]() -> std::optional<QString> {
          const QString workspace = state().workspaceId();
          return workspace.isEmpty() ? std::nullopt : std::optional(workspace);
        });
  }

  // Two round trips of the database's worker: a write the answer's work queued in the background as it
  // finished (the stored permissions) has run by then, or was dropped.
  QCoro::Task<> settleBackgroundWrites() {
    auto kv = container_->read(kvDaoProvider);
    for (int i = 0; i < 2; ++i) (void)co_await kv->getString(u"-"_s);
  }

  qint64 count(const QString& sql) {
    testing::settleDatabase(*db_);
    auto read = [sql](foundation::SqlConnection& c) { return c.select(sql).first().at(0).toInt64(); };
    return runAsync([&]() -> QCoro::Task<qint64> { co_return co_await db_->run(read); });
  }
  qint64 requestsTo(const QString& path) const {
    const QList<testing::BackendRequest> requests = backend_.requests();
    return std::count_if(requests.begin(), requests.end(), [&](const testing::BackendRequest& r) {
      return r.method == u"GET"_s && r.path == path;
    });
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  foundation::SystemClock realClock_;
  TestBackend backend_{*clock_};
  std::shared_ptr<AppDatabase> db_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  testing::BackendSession ann_;
};

// A cache fed by one request of a real repository, and what of it would be the ended session's.
struct LateReply {
  const char* cache;
  QString path;  // the request held
  std::function<QCoro::Task<>(LateReplyCacheTest&)> work;
  // What the reply would leave behind, each a count that must stay 0.
  QList<std::pair<const char*, QString>> left;
};

class LateReplyCacheCases : public LateReplyCacheTest {
 protected:
  QList<LateReply> cases() {
    const QString kvKey = u"SELECT count(*) FROM app_kv WHERE key "_s;
    return {
        {"the messages of a chat",
         u"/api/v1/chats/%1/messages"_s.arg(kChat),
         [](LateReplyCacheTest& t) -> QCoro::Task<> {
           co_await t.chats()->loadHistory(kChat, TestBackend::demoUserId, std::nullopt, std::nullopt);
         },
         {{"chat_messages", u"SELECT count(*) FROM chat_messages"_s},
          {"cached_chats", u"SELECT count(*) FROM cached_chats"_s}}},
        {"a chat's details",
         u"/api/v1/chats/%1"_s.arg(kChat),
         [](LateReplyCacheTest& t) -> QCoro::Task<> { co_await t.chats()->getConversation(kChat); },
         {{"chat_meta", u"SELECT count(*) FROM chat_meta"_s}}},
        {"a chat's participants",
         u"/api/v1/chats/%1/participants"_s.arg(kChat),
         [](LateReplyCacheTest& t) -> QCoro::Task<> { co_await t.chats()->listParticipants(kChat); },
         {{"chat_participants", u"SELECT count(*) FROM chat_participants"_s}}},
        {"a chat's links",
         u"/api/v1/chats/%1/links"_s.arg(TestBackend::demoPersonalChatId),
         [](LateReplyCacheTest& t) -> QCoro::Task<> {
           co_await t.chatContent()->listLinks(TestBackend::demoPersonalChatId, std::nullopt);
         },
         {{"chat_link_cache", u"SELECT count(*) FROM chat_link_cache"_s}}},
        {"a chat's media",
         u"/api/v1/chats/%1/media"_s.arg(kChat),
         [](LateReplyCacheTest& t) -> QCoro::Task<> {
           co_await t.chatContent()->listMedia(kChat, ChatMediaScope::media, std::nullopt);
         },
         {{"chat_media_cache", u"SELECT count(*) FROM chat_media_cache"_s}}},
        {"the contacts",
         u"/api/v1/contacts"_s,
         [](LateReplyCacheTest& t) -> QCoro::Task<> { co_await t.contacts()->sync(); },
         {{"contacts", u"SELECT count(*) FROM contacts"_s},
          {"the contacts' sync token in app_kv", kvKey + u"= 'contacts:syncToken'"_s}}},
        {"the groups",
         u"/api/v1/groups"_s,
         [](LateReplyCacheTest& t) -> QCoro::Task<> { co_await t.groups()->sync(kWorkspace); },
         {{"small_groups", u"SELECT count(*) FROM small_groups"_s}}},
        {"the ministries",
         u"/api/v1/ministries"_s,
         [](LateReplyCacheTest& t) -> QCoro::Task<> { co_await t.ministries()->sync(kWorkspace); },
         {{"ministries", u"SELECT count(*) FROM ministries"_s}}},
        {"the member's ideas",
         u"/api/v1/ideas"_s,
         [](LateReplyCacheTest& t) -> QCoro::Task<> { co_await t.ideas()->sync(); },
         {{"ideas", u"SELECT count(*) FROM ideas"_s}}},
        {"the church's members",
         u"/api/v1/workspace/members"_s,
         [](LateReplyCacheTest& t) -> QCoro::Task<> { co_await t.members()->syncAll(kWorkspace); },
         {{"workspace_members", u"SELECT count(*) FROM workspace_members"_s}}},
        {"the songs' download",
         u"/api/v1/songs/sync"_s,
         [](LateReplyCacheTest& t) -> QCoro::Task<> { co_await t.songs()->download(kWorkspace); },
         {{"songs", u"SELECT count(*) FROM songs"_s},
          // The church's marker is written before the request, while it is still the member's church.
          {"the songs' token and download flag in app_kv",
           kvKey + u"IN ('songs:syncToken', 'songs:downloaded')"_s}}},
        {"the member's permissions in the church",
         u"/api/v1/workspace/me/permissions"_s,
         [](LateReplyCacheTest& t) -> QCoro::Task<> {
           (void)co_await t.container_->future(myWorkspaceMembershipProvider);
           co_await t.settleBackgroundWrites();
         },
         // After a switch the new church's codes are stored under its own id, beside none of the old one's.
         {{"the church's stored permissions in app_kv",
           kvKey + u"= 'workspace.permissions' AND json_extract(value, '$.\"%1\"') IS NOT NULL"_s.arg(
                       kWorkspace)}}},
        {"the church's task presets",
         u"/api/v1/tasks/templates"_s,
         [](LateReplyCacheTest& t) -> QCoro::Task<> {
           (void)co_await t.container_->future(taskPresetsProvider);
         },
         {{"the church's presets in app_kv", kvKey + u"= '"_s + taskPresetsCacheKey(kWorkspace) + u"'"_s}}},
        {"the song sets",
         u"/api/v1/song-sets"_s,
         [](LateReplyCacheTest& t) -> QCoro::Task<> { co_await t.songSets()->refreshSets(); },
         {{"song_sets", u"SELECT count(*) FROM song_sets"_s}}},
    };
  }

  // Starts the case's work with its reply held, ends the session by `end`, then lets the reply land.
  void landAfter(const LateReply& c, const std::function<void()>& end) {
    backend_.setFault(u"GET"_s, c.path, BackendFault{.delay = 9s, .times = 1});
    const qint64 before = requestsTo(c.path);
    bool landed = false;
    foundation::spawn(
        [this, work = c.work, &landed]() -> QCoro::Task<> {
          try {
            co_await work(*this);
          } catch (...) {
            // A repository may refuse an answer of an ended session; what counts is what it wrote.
          }
          landed = true;
        },
        u"[test]"_s);
    ASSERT_TRUE(spinUntil([&] { return requestsTo(c.path) > before; }, 10s))
        << c.cache << ": never asked for";
    end();
    clock_->advance(9s);
    ASSERT_TRUE(spinUntil([&] { return landed; }, 10s)) << c.cache << ": the held reply never landed";
  }
};

TEST_F(LateReplyCacheCases, AReplyThatLandsAfterTheSignOutCachesNothingOfTheSignedOutMember) {
  auto reset = container_->read(localDataResetProvider);
  for (const LateReply& c : cases()) {
    SCOPED_TRACE(c.cache);
    landAfter(c, [&] {
      runAsync([&]() -> QCoro::Task<> { co_await reset->run(); });
      for (const auto& [what, sql] : c.left) ASSERT_EQ(count(sql), 0) << "the sign-out empties " << what;
    });
    for (const auto& [what, sql] : c.left) {
      EXPECT_EQ(count(sql), 0) << "the answer to " << c.cache
                               << " of the signed-out member was cached again in " << what;
    }
  }
}

TEST_F(LateReplyCacheCases, AReplyThatLandsAfterASwitchCachesNothingUnderTheChurchItWasAskedIn) {
  auto state = container_->read(authStateControllerProvider.notifier());
  for (const LateReply& c : cases()) {
    SCOPED_TRACE(c.cache);
    landAfter(c, [&] { state->setState(AuthState::authenticated(u"77"_s)); });
    for (const auto& [what, sql] : c.left) {
      EXPECT_EQ(count(sql), 0) << "the answer to " << c.cache << " asked in church "
                               << kWorkspace.toStdString() << " was cached after the switch in " << what;
    }
    state->setState(AuthState::authenticated(kWorkspace));
  }
}

// The first request after the start, asked while the tokens found on disk are still resolved (the offline
// start), is the resolved session's own: its answer is cached.
TEST_F(LateReplyCacheTest, WhatTheStartAskedWhileItsTokensResolvedIsCachedInTheSessionTheyResolveInto) {
  std::vector<foundation::Override> overrides = testing::localDataResetOverrides(db_);
  overrides.push_back(initialAuthStateProvider.overrideWithValue(AuthState::sessionResolving()));
  container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
  (void)container_->read(sessionWriteGateProvider);
  const QString path = u"/api/v1/chats/%1/messages"_s.arg(kChat);
  backend_.setFault(u"GET"_s, path, BackendFault{.delay = 9s, .times = 1});
  bool landed = false;
  foundation::spawn(
      [repo = chats(), &landed]() -> QCoro::Task<> {
        co_await repo->loadHistory(kChat, TestBackend::demoUserId, std::nullopt, std::nullopt);
        landed = true;
      },
      u"[test]"_s);
  ASSERT_TRUE(spinUntil([&] { return requestsTo(path) == 1; }, 10s));
  container_->read(authStateControllerProvider.notifier())->setState(AuthState::authenticated(kWorkspace));
  clock_->advance(9s);
  ASSERT_TRUE(spinUntil([&] { return landed; }, 10s));
  EXPECT_GT(count(u"SELECT count(*) FROM chat_messages"_s), 0)
      << "the chat's first page, asked for while the start's tokens resolved, was not cached";
}

}  // namespace
}  // namespace halvoren
