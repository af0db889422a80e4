// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/contacts/application/contacts_providers.h"

#include "app/features/contacts/data/contacts_exception.h"

#include "app/core/api/api_providers.h"
#include "app/core/api/auth_error_interceptor.h"
#include "app/core/errors/module_disabled_exception.h"
#include "app/core/offline/background_test_fixture.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/contacts/contacts_providers.h"
#include "app/core/storage/db/db_test_support.h"

#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/realtime/centrifugo_publication_testing.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using foundation::testing::runAsync;
using foundation::testing::spinUntil;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

QStringList noTokens(const QString&) { return {}; }

TEST(ContactsDirectoryNoticeTest, OnlyATypeFieldOfAJsonObjectCounts) {
  struct Case {
    QByteArray payload;
    bool changed;
  };
  const Case cases[] = {
      {R"({"type": "contacts.directory_changed"})", true},
      {R"({"type": "contacts.directory_changed", "userId": 5})", true},
      {R"({"event": "contacts.directory_changed"})", false},
      {R"(["contacts.directory_changed"])", false},
      {R"({"type": "contacts.other"})", false},
      {"\xff\xfe{\"type\": \"contacts.directory_changed\"}", false},
      {"{not json", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isContactsDirectoryChanged(foundation::publicationOfText(c.payload)), c.changed)
        << c.payload.data();
  }
}

Json contactJson(qint64 id, const std::string& first) {
  return {{"id", id},
          {"firstName", first},
          {"source", "MANUAL"},
          {"isFavorite", false},
          {"createdAt", "2025-01-01T00:00:00Z"},
          {"updatedAt", "2026-01-01T00:00:00Z"},
          {"workspaceIds", {1}}};
}

FakeReply pageOf(const Json& items) {
  return FakeReply::json(200,
                         {{"success", true},
                          {"data", items},
                          {"error", nullptr},
                          {"meta", {{"requestId", "r"}}},
                          {"pagination", {{"hasMore", false}, {"syncToken", "t"}, {"fullResync", false}}}});
}

FakeReply refusal(int status, const std::string& code) {
  return FakeReply::json(status, {{"success", false}, {"error", {{"code", code}, {"message", "no"}}}});
}

// The list on a fake clock over a real local table, against a scripted server.
class ContactsListTest : public testing::BackgroundFixture {
 protected:
  void SetUp() override {
    db_ = dbBase_.open();
    transport_ = std::make_shared<foundation::FakeHttpTransport>(*clock);
    transport_->setResponder([this](const foundation::TransportRequest& r) {
      if (r.url.path().endsWith(u"/contacts")) ++listCalls_;
      return next_;
    });
    BackgroundFixture::SetUp();
  }
  void TearDown() override {
    subscription_.cancel();
    BackgroundFixture::TearDown();
    testing::settleDatabase(*db_);
  }
  std::vector<foundation::Override> overrides() override {
    auto list = BackgroundFixture::overrides();
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    auto client = std::make_shared<foundation::HttpClient>(base, transport_);
    // As the app's client does: a 403 of a switched-off module becomes ModuleDisabledException.
    client->interceptors().append(std::make_shared<AuthErrorInterceptor>(
        client, []() -> QCoro::Task<> { co_return; }, *clock));
    list.push_back(apiClientProvider.overrideWithValue(client));
    list.push_back(appDatabaseProvider.overrideWithValue(db_));
    list.push_back(
        searchQueryTokensProvider.overrideWithValue(std::function<QStringList(const QString&)>(noTokens)));
    return list;
  }
  void open() {
    subscription_ =
        container->listen(contactsListProvider, [this](const auto&, const auto& v) { last_ = v; });
    settleUntil([this] { return listCalls_ > 0; });
  }
  // Lets the fake clock and the database worker take turns until `ready` holds.
  void settleUntil(const std::function<bool()>& ready) {
    ASSERT_TRUE(spinUntil(
        [&] {
          settle();
          return ready();
        },
        10s));
  }
  qsizetype shown() const { return last_.valueOrNull() ? last_.valueOrNull()->size() : -1; }

  struct Base : testing::DbTestBase {
    void TestBody() override {}
    std::shared_ptr<AppDatabase> open() { return openDatabase(); }
  } dbBase_;
  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_;
  FakeReply next_ = pageOf(Json::array());
  int listCalls_ = 0;
  foundation::Subscription subscription_;
  foundation::AsyncValue<QList<Contact>> last_ = foundation::AsyncValue<QList<Contact>>::loading();
};

TEST_F(ContactsListTest, ShowsTheTableAndKeepsItThroughAFailedSync) {
  next_ = pageOf(Json::array({contactJson(1, "Ann"), contactJson(2, "Bo")}));
  open();
  settleUntil([this] { return shown() == 2; });

  next_ = refusal(500, "SERVER.ERROR");
  const int before = listCalls_;
  runAsync([c = container.get()]() { return refreshContacts(c); });
  settleUntil([&] { return listCalls_ > before; });
  EXPECT_FALSE(last_.hasError());
  EXPECT_EQ(shown(), 2);
}

TEST_F(ContactsListTest, AFailureOnAnEmptyListIsTheListsError) {
  open();
  settleUntil([this] { return shown() == 0; });
  next_ = refusal(500, "SERVER.ERROR");
  runAsync([c = container.get()]() { return refreshContacts(c); });
  settleUntil([this] { return last_.hasError(); });
}

TEST_F(ContactsListTest, AModuleSwitchedOffTurnsEvenAFilledListIntoTheError) {
  next_ = pageOf(Json::array({contactJson(1, "Ann")}));
  open();
  settleUntil([this] { return shown() == 1; });
  next_ = refusal(403, "CONTACTS.MODULE_DISABLED");
  runAsync([c = container.get()]() { return refreshContacts(c); });
  settleUntil([this] { return last_.hasError(); });
}

// The home shell hides a switched-off module; it learns of contacts from the list's notice, which must hold
// the module error itself (not the contacts error around it) and outlive the list, and must not hear an
// ordinary failure.
TEST_F(ContactsListTest, AModuleSwitchedOffIsNoticedForTheShellAndOutlivesTheList) {
  auto noticed = [&] { return container->read(contactsListErrorNoticeProvider); };
  open();
  settleUntil([this] { return shown() == 0; });
  next_ = refusal(500, "SERVER.ERROR");
  runAsync([c = container.get()]() { return refreshContacts(c); });
  settleUntil([this] { return last_.hasError(); });
  EXPECT_FALSE(noticed()) << "a server error is no module switched off";

  next_ = refusal(403, "CONTACTS.MODULE_DISABLED");
  runAsync([c = container.get()]() { return refreshContacts(c); });
  settleUntil([&] { return static_cast<bool>(noticed()); });
  EXPECT_TRUE(isModuleDisabledError(noticed())) << "the shell tests the module error itself";

  subscription_.cancel();
  settle();
  EXPECT_FALSE(container->exists(contactsListSyncProvider)) << "the notice keeps the list's sync running";
  EXPECT_TRUE(isModuleDisabledError(noticed()));
}

TEST_F(ContactsListTest, ADirectoryNoticeStartsASync) {
  open();
  settleUntil([this] { return listCalls_ == 1 && !container->read(contactsRepositoryProvider)->syncing(); });
  auto realtime = container->listen(contactsDirectoryRealtimeProvider, [](const auto&, const auto&) {});
  publish(R"({"event": "contacts.directory_changed"})");
  publish(R"({"type": "contacts.directory_changed"})");
  settleUntil([this] { return listCalls_ == 2 && !container->read(contactsRepositoryProvider)->syncing(); });
  EXPECT_EQ(listCalls_, 2);
  realtime.cancel();
}

TEST_F(ContactsListTest, TheSortModeStartsAlphabetical) {
  EXPECT_EQ(container->read(contactsSortControllerProvider), ContactsSortMode::alphabetical);
  container->read(contactsSortControllerProvider.notifier())->choose(ContactsSortMode::onlineFirst);
  EXPECT_EQ(container->read(contactsSortControllerProvider), ContactsSortMode::onlineFirst);
  container = std::make_unique<foundation::ProviderContainer>(overrides());
  EXPECT_EQ(container->read(contactsSortControllerProvider), ContactsSortMode::alphabetical);
}

}  // namespace
}  // namespace halvoren
