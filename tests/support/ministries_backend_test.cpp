// ctest-label: realtime (loopback sockets and servers, on real time)
// Ministries on the local test backend through the client's REST objects: each viewer lists the ministries
// they are in (the archived one too) with their role and pin, the directory offers the rest, refusals carry
// the codes the client maps, a ministry made under a parent gets its chat after a few reads, the seeded
// chats are real chats of the chat store, and a message to a ministry's leaders lands in a chat with them;
// every reply decodes with the generated envelopes.
#include "tests/support/signed_in_http_client.h"
#include "tests/support/test_backend.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_exception.h"
#include "foundation/testing/run_async.h"
#include "halvoren_api/api/ministry_core_api.h"
#include "halvoren_api/api/ministry_directory_api.h"
#include "tests/support/backend/ministries_store.h"

#include <QtCore/QUuid>

#include <gtest/gtest.h>

#include <functional>

namespace halvoren::testing {
namespace ministries_backend_test {
namespace {

// A new Idempotency-Key: each create below is its own attempt.
QString freshKey() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

using namespace Qt::StringLiterals;
using foundation::HttpException;
using foundation::Json;
using foundation::testing::runTask;

constexpr qint64 kWorship = 1;    // pinned by the demo user; the second demo user leads it
constexpr qint64 kStreaming = 4;  // two levels below Worship
constexpr qint64 kHospitality = 9;
constexpr qint64 kYouth = 8;          // the second demo user is a member; the demo user is not in it
constexpr qint64 kPrayer = 11;        // in the directory of the demo user
constexpr qint64 kPrisonVisits = 14;  // archived

QString codeOf(const HttpException& e) {
  if (!e.response()) return {};
  const Json* body = e.response()->data.json();
  if (!body || !body->is_object() || !body->contains("error") || !(*body)["error"].is_object()) return {};
  return foundation::jsonString((*body)["error"]["code"]);
}

template <typename T>
std::pair<int, QString> refusalOf(QCoro::Task<T> task) {
  try {
    runTask(std::move(task));
  } catch (const HttpException& e) {
    return {e.response() ? e.response()->statusCode.value_or(0) : 0, codeOf(e)};
  }
  return {200, QString()};
}

struct Client {
  std::shared_ptr<foundation::HttpClient> http;
  std::shared_ptr<api::MinistryCoreApi> ministries;
  std::shared_ptr<api::MinistryDirectoryApi> directory;
};

class MinistriesBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
  }

  Client signIn(const QString& phone) {
    auto client = signedInHttpClient(backend_, realClock_, phone);
    return Client{client, std::make_shared<api::MinistryCoreApi>(client),
                  std::make_shared<api::MinistryDirectoryApi>(client)};
  }

  QList<api::MinistryResponse> listAll(const api::MinistryCoreApi& api) {
    QList<api::MinistryResponse> all;
    std::optional<QString> cursor;
    int pages = 0;
    do {
      const api::ListMinistriesApiResponse page = runTask(api.listMinistries(cursor)).data.value();
      all.append(page.data);
      cursor = page.pagination.hasMore ? page.pagination.cursor : std::nullopt;
    } while (cursor && ++pages < 10);
    return all;
  }

  static const api::MinistryResponse* byId(const QList<api::MinistryResponse>& list, qint64 id) {
    for (const auto& m : list) {
      if (m.id == id) return &m;
    }
    return nullptr;
  }

  foundation::FakeClock clock_{foundation::DateTime::utc(2030, 6, 15, 9)};
  foundation::SystemClock realClock_;
  TestBackend backend_{clock_};
};

TEST_F(MinistriesBackendTest, EachViewerListsTheMinistriesTheyAreInAndTheDirectoryOffersTheRest) {
  const Client demo = signIn(TestBackend::demoPhone());
  const QList<api::MinistryResponse> mine = listAll(*demo.ministries);
  QList<qint64> ids;
  for (const auto& m : mine) ids.append(m.id);
  EXPECT_EQ(ids, (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 13, 14}));
  ASSERT_TRUE(byId(mine, kWorship));
  EXPECT_TRUE(byId(mine, kWorship)->isPinned);
  EXPECT_EQ(byId(mine, kWorship)->viewerRole, u"ADMIN"_s);  // the demo user manages ministries
  EXPECT_EQ(byId(mine, kWorship)->leaders.value_or(QList<api::GroupPersonSummary>{}).size(), 2);
  EXPECT_EQ(byId(mine, kStreaming)->parentId, 3);
  EXPECT_TRUE(byId(mine, kPrisonVisits)->archivedAt.has_value());
  EXPECT_FALSE(byId(mine, kHospitality)->isPinned);

  const Client second = signIn(TestBackend::demoSecondPhone());
  const QList<api::MinistryResponse> theirs = listAll(*second.ministries);
  ASSERT_EQ(theirs.size(), 2);
  EXPECT_EQ(byId(theirs, kWorship)->viewerRole, u"LEADER"_s);
  EXPECT_FALSE(byId(theirs, kWorship)->isPinned);  // pins are the viewer's own
  EXPECT_EQ(byId(theirs, kYouth)->viewerRole, u"MEMBER"_s);

  const auto page = runTask(demo.directory->listMinistriesDirectory()).data.value();
  QList<qint64> outside;
  for (const api::MinistryDirectoryCard& card : page.data) {
    if (!card.viewerIsMember) outside.append(card.id);
    EXPECT_NE(card.id, kPrisonVisits) << "an archived ministry is not in the directory";
  }
  EXPECT_EQ(outside, (QList<qint64>{kYouth, kPrayer, 15}));
  EXPECT_FALSE(page.pagination.hasMore);
  const auto card = runTask(demo.directory->getMinistryDirectoryCard(kPrayer)).data.value().data;
  ASSERT_EQ(card.leaders.size(), 1);
  EXPECT_EQ(card.leaders[0].firstName, u"Анна"_s);
}

TEST_F(MinistriesBackendTest, RefusalsCarryTheCodesTheClientMaps) {
  const Client demo = signIn(TestBackend::demoPhone());
  const Client second = signIn(TestBackend::demoSecondPhone());
  struct Case {
    const char* what;
    std::function<std::pair<int, QString>()> call;
    int status;
    QString code;
  };
  const std::vector<Case> cases = {
      {"the last leader stays", [&] { return refusalOf(demo.ministries->removeMinistryLeader(2, 115)); }, 409,
       u"MINISTRY.LAST_LEADER"_s},
      {"a leader is no plain member to remove",
       [&] { return refusalOf(demo.ministries->removeMinistryMember(2, 115)); }, 409,
       u"MINISTRY.MEMBER_IS_LEADER"_s},
      {"its own parent", [&] { return refusalOf(demo.ministries->setMinistryParent(3, {.parentId = 3})); },
       400, u"MINISTRY.PARENT_SELF"_s},
      {"below its own child",
       [&] { return refusalOf(demo.ministries->setMinistryParent(kWorship, {.parentId = kStreaming})); }, 409,
       u"MINISTRY.PARENT_CYCLE"_s},
      {"under an archived one",
       [&] {
         return refusalOf(demo.ministries->setMinistryParent(kHospitality, {.parentId = kPrisonVisits}));
       },
       409, u"MINISTRY.PARENT_ARCHIVED"_s},
      {"under one that does not exist",
       [&] {
         return refusalOf(
             demo.ministries->createMinistry(freshKey(), {.name = u"Ushers"_s, .parentId = 999}));
       },
       404, u"MINISTRY.PARENT_NOT_FOUND"_s},
      {"a ministry the viewer is not in", [&] { return refusalOf(demo.ministries->getMinistry(kPrayer)); },
       404, u"MINISTRY.NOT_FOUND"_s},
      {"a member may not create",
       [&] { return refusalOf(second.ministries->createMinistry(freshKey(), {.name = u"X"_s})); }, 403,
       u"MINISTRY.ACCESS_DENIED"_s},
      {"a member may not pin", [&] { return refusalOf(second.ministries->pinMinistry(kYouth)); }, 403,
       u"MINISTRY.ACCESS_DENIED"_s},
      {"a leader writing to themself",
       [&] {
         return refusalOf(second.directory->contactMinistryLeader(kWorship, freshKey(),
                                                                  {.message = u"Hello, leaders!"_s}));
       },
       409, u"MINISTRY.SELF_LEADER"_s},
      {"a message too short",
       [&] {
         return refusalOf(demo.directory->contactMinistryLeader(kPrayer, freshKey(), {.message = u"Hi"_s}));
       },
       400, u"REQUEST.INVALID"_s},
      {"a card of an archived ministry",
       [&] { return refusalOf(demo.directory->getMinistryDirectoryCard(kPrisonVisits)); }, 404,
       u"MINISTRY.NOT_IN_DIRECTORY"_s},
  };
  for (const Case& c : cases) {
    const auto [status, code] = c.call();
    EXPECT_EQ(status, c.status) << c.what;
    EXPECT_EQ(code, c.code) << c.what;
  }
  backend_.ministries().disabledWorkspaces.insert(TestBackend::demoWorkspaceId);
  EXPECT_EQ(refusalOf(demo.ministries->listMinistries()), std::pair(403, u"MINISTRY.MODULE_DISABLED"_s));
}

TEST_F(MinistriesBackendTest, PinsAndTheTreeChangeAsTheClientAsks) {
  const Client demo = signIn(TestBackend::demoPhone());
  runTask(demo.ministries->pinMinistry(kHospitality));
  runTask(demo.ministries->unpinMinistry(kWorship));
  const auto moved =
      runTask(demo.ministries->setMinistryParent(kStreaming, {.parentId = kWorship})).data.value();
  EXPECT_EQ(moved.data.parentId, kWorship);
  const auto top = runTask(demo.ministries->detachMinistryParent(10)).data.value();
  EXPECT_FALSE(top.data.parentId.has_value());
  const QList<api::MinistryResponse> mine = listAll(*demo.ministries);
  EXPECT_TRUE(byId(mine, kHospitality)->isPinned);
  EXPECT_FALSE(byId(mine, kWorship)->isPinned);
  EXPECT_EQ(byId(mine, kStreaming)->parentId, kWorship);
  EXPECT_FALSE(byId(mine, 10)->parentId.has_value());
}

TEST_F(MinistriesBackendTest, AMinistryMadeUnderAParentGetsItsChatAfterAFewReads) {
  const Client demo = signIn(TestBackend::demoPhone());
  const auto made =
      runTask(demo.ministries->createMinistry(
                  freshKey(), {.name = u"  Ushers "_s, .parentId = kHospitality, .autoCreateChat = true}))
          .data.value()
          .data;
  EXPECT_EQ(made.name, u"Ushers"_s);
  EXPECT_EQ(made.parentId, kHospitality);
  EXPECT_EQ(made.leaderUserIds, QList<qint64>{TestBackend::demoUserId});
  EXPECT_EQ(made.viewerRole, u"ADMIN"_s);
  EXPECT_TRUE(byId(listAll(*demo.ministries), made.id));
  std::optional<qint64> chatId;
  int reads = 0;
  while (!chatId && reads < 5) {
    const auto links = runTask(demo.ministries->listMinistryChats(made.id)).data.value().data;
    ++reads;
    ASSERT_EQ(links.size(), 1);
    EXPECT_TRUE(links[0].isDefault);
    chatId = links[0].chatId;
  }
  EXPECT_EQ(reads, MinistriesStore::notReadyReads + 1);
  ASSERT_TRUE(chatId);
  EXPECT_TRUE(backend_.inspect(u"messages "_s + QString::number(*chatId)).has_value());
}

TEST_F(MinistriesBackendTest, SeededChatsAreRealChatsAndLeadersAreWrittenToInAChat) {
  const Client demo = signIn(TestBackend::demoPhone());
  const auto links = runTask(demo.ministries->listMinistryChats(kWorship)).data.value().data;
  ASSERT_EQ(links.size(), 1);
  ASSERT_TRUE(links[0].chatId);
  EXPECT_EQ(links[0].viewerIsParticipant, true);
  const std::optional<Json> messages = backend_.inspect(u"messages "_s + QString::number(*links[0].chatId));
  ASSERT_TRUE(messages);
  EXPECT_EQ(messages->size(), 2u);

  const auto sent = runTask(demo.directory->contactMinistryLeader(
                                kPrayer, freshKey(), {.message = u"Please pray for my family."_s}))
                        .data.value()
                        .data;
  const std::optional<Json> thread = backend_.inspect(u"messages "_s + QString::number(sent.chatId));
  ASSERT_TRUE(thread);
  ASSERT_EQ(thread->size(), 1u);
  // A second message goes into the same chat.
  const auto again = runTask(demo.directory->contactMinistryLeader(
                                 kPrayer, freshKey(), {.message = u"And for my neighbour too."_s}))
                         .data.value()
                         .data;
  EXPECT_EQ(again.chatId, sent.chatId);
}

}  // namespace
}  // namespace ministries_backend_test
}  // namespace halvoren::testing
