// ctest-label: realtime (the local database answers from its own thread)
// The church showcase providers over a scripted server and a real key-value table: the last church opened is
// kept and forgotten only when it no longer exists, membership asks nothing of a guest, and a handle is a
// church, a person or a failure.
#include "app/features/church/application/church_vitrine_providers.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/preferences/last_vitrine_store.h"
#include "app/core/storage/db/db_test_support.h"

#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::FakeReply;
using foundation::Json;
using foundation::testing::runAsync;

Json envelope(const Json& data) {
  return {{"success", true}, {"data", data}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}};
}

Json refusal(int status) {
  return {{"success", false},
          {"data", nullptr},
          {"error", {{"code", status == 404 ? "WORKSPACE.NOT_FOUND" : "INTERNAL"}, {"message", "refused"}}},
          {"meta", {{"requestId", "r"}}}};
}

FakeReply church(const char* slug, const char* name) {
  return FakeReply::json(200, envelope({{"id", 1}, {"name", name}, {"slug", slug}, {"type", "CHURCH"}}));
}

api::WorkspaceListItemResponse listed(qint64 id, const char* slug) {
  api::WorkspaceListItemResponse w;
  w.id = id;
  w.slug = QString::fromLatin1(slug);
  w.name = u"W"_s;
  return w;
}

QCoro::Task<WorkspaceList> readyList(WorkspaceList list) { co_return list; }

class ChurchVitrineProvidersTest : public testing::DbTestBase {
 protected:
  ChurchVitrineProvidersTest()
      : db_(openDatabase()),
        kv_(std::make_shared<KvDao>(db_, std::make_shared<foundation::SystemClock>())),
        store_(std::make_shared<LastVitrineStore>(kv_)) {
    transport_->setResponder([this](const foundation::TransportRequest& r) {
      const QString slug = r.url.path().section(u'/', -1);
      requests_ << slug;
      return replies_.value(slug, FakeReply::json(404, refusal(404)));
    });
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    auto client = std::make_shared<foundation::HttpClient>(base, transport_);
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        churchVitrineRepositoryProvider.overrideWithValue(std::make_shared<ChurchVitrineRepository>(client)),
        lastVitrineStoreProvider.overrideWithValue(store_),
        myWorkspacesProvider.overrideWith([this](foundation::Ref) {
          ++listRequests_;
          return readyList(workspaces_);
        }),
    });
  }

  ~ChurchVitrineProvidersTest() override {
    container_.reset();
    closeDatabase(db_);
  }

  void settle() { testing::settleDatabase(*db_, clock_); }

  // Opens the church page of `slug` until it settles; true when the showcase loaded.
  bool open(const QString& slug) {
    auto watching = container_->listen(
        churchVitrineProvider(slug), [](const auto&, const auto&) {}, true);
    settle();
    return container_->read(churchVitrineProvider(slug)).hasValue();
  }

  std::optional<VitrineMemory> remembered() {
    return runAsync([this] { return store_->readWithName(); });
  }

  template <typename T>
  foundation::AsyncValue<T> settled(const foundation::FutureFamily<T, QString>& family, const QString& key) {
    auto watching = container_->listen(
        family(key), [](const auto&, const auto&) {}, true);
    settle();
    return container_->read(family(key));
  }

  void signIn(AuthState state) { container_->read(authStateControllerProvider.notifier())->setState(state); }

  foundation::FakeClock clock_;
  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<KvDao> kv_;
  std::shared_ptr<LastVitrineStore> store_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(clock_);
  QHash<QString, FakeReply> replies_;
  QStringList requests_;
  WorkspaceList workspaces_;
  int listRequests_ = 0;
  std::unique_ptr<foundation::ProviderContainer> container_;
};

TEST_F(ChurchVitrineProvidersTest, TheLastChurchIsForgottenOnlyWhenItNoLongerExists) {
  replies_.insert(u"grace"_s, church("grace", "Grace Church"));
  {
    foundation::DebugPrintCapture console;
    ASSERT_TRUE(open(u"grace"_s));
    EXPECT_EQ(remembered(), (VitrineMemory{u"Grace Church"_s, u"grace"_s}));
    EXPECT_EQ(console.lines(), QStringList()) << "remembering a church is no news for the console";
  }

  EXPECT_FALSE(open(u"hope"_s)) << "hope answers 404";
  EXPECT_EQ(remembered(), (VitrineMemory{u"Grace Church"_s, u"grace"_s})) << "another church's 404";

  replies_.insert(u"grace"_s, FakeReply::json(500, refusal(500)));
  container_->invalidate(churchVitrineProvider(u"grace"_s));
  EXPECT_FALSE(open(u"grace"_s));
  EXPECT_EQ(remembered(), (VitrineMemory{u"Grace Church"_s, u"grace"_s})) << "a server failure keeps it";

  replies_.insert(u"grace"_s, FakeReply::fail(foundation::HttpErrorKind::connectionError, u"offline"_s));
  container_->invalidate(churchVitrineProvider(u"grace"_s));
  EXPECT_FALSE(open(u"grace"_s));
  EXPECT_EQ(remembered(), (VitrineMemory{u"Grace Church"_s, u"grace"_s})) << "being offline keeps it";

  replies_.remove(u"grace"_s);
  container_->invalidate(churchVitrineProvider(u"grace"_s));
  EXPECT_FALSE(open(u"grace"_s));
  EXPECT_EQ(remembered(), std::nullopt) << "the stored church answers 404";
  EXPECT_EQ(runAsync([this] { return kv_->getString(u"vitrine.last_name"_s); }), std::nullopt);
}

TEST_F(ChurchVitrineProvidersTest, MembershipAsksOnlyASessionInAWorkspace) {
  workspaces_ = {listed(1, "hope"), listed(2, "grace")};
  struct Case {
    const char* what;
    AuthState state;
    bool member;
    int requests;
  };
  const Case cases[] = {
      {"signed out", AuthState::unauthenticated(), false, 0},
      {"resolving", AuthState::sessionResolving(), false, 0},
      {"no workspace", AuthState::authenticatedNoWorkspace(), false, 0},
      {"in a workspace", AuthState::authenticated(u"1"_s), true, 1},
  };
  for (const Case& c : cases) {
    signIn(c.state);
    listRequests_ = 0;
    const foundation::AsyncValue<bool> value = settled(churchMembershipProvider, u"grace"_s);
    ASSERT_TRUE(value.hasValue()) << c.what;
    EXPECT_EQ(*value.valueOrNull(), c.member) << c.what;
    EXPECT_EQ(listRequests_, c.requests) << c.what;
  }
  const foundation::AsyncValue<bool> other = settled(churchMembershipProvider, u"Grace"_s);
  EXPECT_FALSE(*other.valueOrNull()) << "slugs compare exactly";
}

TEST_F(ChurchVitrineProvidersTest, AHandleIsAChurchAPersonOrAFailure) {
  replies_.insert(u"grace"_s, church("grace", "Grace Church"));
  replies_.insert(u"broken"_s, FakeReply::json(500, refusal(500)));
  replies_.insert(u"offline"_s, FakeReply::fail(foundation::HttpErrorKind::connectionError, u"offline"_s));
  EXPECT_EQ(*settled(resolveHandleProvider, u"grace"_s).valueOrNull(), HandleResolution::church);
  EXPECT_EQ(*settled(resolveHandleProvider, u"ivan"_s).valueOrNull(), HandleResolution::user);
  EXPECT_TRUE(settled(resolveHandleProvider, u"broken"_s).hasError());
  EXPECT_TRUE(settled(resolveHandleProvider, u"offline"_s).hasError()) << "a failure is not a person";
  EXPECT_EQ(remembered(), std::nullopt) << "resolving a handle opens no church";
}

}  // namespace
}  // namespace halvoren
