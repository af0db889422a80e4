// ctest-label: realtime (the local database answers from its own thread)
// The managers of a ministry's people and chats: each success marks stale exactly the providers whose data it
// changed (which then load again), a refusal is returned and marks nothing stale; and the ministry, its roster
// and candidates as the providers read them.
#include "app/features/ministries/application/ministry_managers.h"

#include "app/features/ministries/application/ministries_application_test_support.h"
#include "app/features/ministries/application/ministries_list_controller.h"
#include "app/features/ministries/application/ministry_chats_provider.h"
#include "app/features/ministries/application/ministry_providers.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>

#include <set>

namespace halvoren {
namespace {

using foundation::Json;
using testing::envelopeReply;
using testing::ministryReplyJson;
using testing::teamPageReply;
using namespace Qt::StringLiterals;

constexpr qint64 kId = 7;
// Named, not braced temporaries inside a coroutine: GCC 12 mishandles those.
const QList<qint64> kOne{5};
const QList<qint64> kNobody;
const QString kTitle = u"T"_s;

enum Watched { roster, responsibles, chats, list, kWatched };
using Outcome = std::optional<MinistriesException>;
using Operation = std::function<QCoro::Task<Outcome>(foundation::ProviderContainer&)>;

const QString kRoster = u"GET /api/v1/ministries/7/members"_s;
const QString kResponsibles = u"GET /api/v1/ministries/7/responsibles"_s;
const QString kChats = u"GET /api/v1/ministries/7/chats"_s;

class MinistryManagersTest : public testing::MinistriesServerFixture {
 protected:
  void SetUp() override {
    MinistriesServerFixture::SetUp();
    route(QString::fromUtf16(kList), teamPageReply(Json::array({ministryReplyJson(kId, u"Team"_s)})));
    route(kRoster,
          envelopeReply(Json::array({{{"userId", 3}, {"isLeader", true}, {"origin", "WORKSPACE"}}})));
    route(kResponsibles, envelopeReply(Json::array()));
    route(kChats, envelopeReply(Json::array()));
    start(AuthState::authenticated(u"1"_s));
    keep.push_back(container->listen(ministryRosterProvider(kId), [](const auto&...) {}));
    keep.push_back(container->listen(ministryResponsiblesProvider(kId), [](const auto&...) {}));
    keep.push_back(container->listen(ministryChatsProvider(kId), [](const auto&...) {}));
    keep.push_back(container->listen(ministriesListControllerProvider, [](const auto&...) {}));
    EXPECT_TRUE(waitFor([&] { return settled(); }));
  }

  bool settled() {
    return container->read(ministryRosterProvider(kId)).hasValue() &&
           !container->read(ministryRosterProvider(kId)).isLoading() &&
           !container->read(ministryResponsiblesProvider(kId)).isLoading() &&
           !container->read(ministryChatsProvider(kId)).isLoading() &&
           !container->read(ministriesListControllerProvider).isLoading() &&
           hitsOf(QString::fromUtf16(kList)) >= 1;
  }
  int loads(Watched w) const {
    static const QString keys[] = {kRoster, kResponsibles, kChats, QString::fromUtf16(kList)};
    return hitsOf(keys[w]);
  }
};

TEST_F(MinistryManagersTest, ASuccessMarksStaleWhatItChangedAndARefusalNothing) {
  auto roles = [](foundation::ProviderContainer& c) { return c.read(ministryRoleManagerProvider); };
  auto members = [](foundation::ProviderContainer& c) { return c.read(ministryMemberManagerProvider); };
  auto chatActions = [](foundation::ProviderContainer& c) { return c.read(ministryChatActionsProvider); };
  const std::set<Watched> people{roster, responsibles, list};
  const std::set<Watched> rosterAndChats{roster, chats, list};
  const Json link = {{"id", 11},     {"ministryId", 7},   {"chatId", 55},
                     {"title", "T"}, {"isDefault", true}, {"createdAt", "2025-01-01T00:00:00Z"}};
  struct Case {
    const char* what;
    QString request;
    std::set<Watched> stale;
    Operation op;
  };
  const Case cases[] = {
      {"add a leader", u"POST /api/v1/ministries/7/leaders"_s, people,
       [=](auto& c) { return roles(c)->addLeader(kId, 5); }},
      {"remove a leader", u"DELETE /api/v1/ministries/7/leaders/5"_s, people,
       [=](auto& c) { return roles(c)->removeLeader(kId, 5); }},
      {"add a responsible", u"POST /api/v1/ministries/7/responsibles"_s, people,
       [=](auto& c) { return roles(c)->addResponsible(kId, 5); }},
      {"remove a responsible", u"DELETE /api/v1/ministries/7/responsibles/5"_s, people,
       [=](auto& c) { return roles(c)->removeResponsible(kId, 5); }},
      {"remove a member", u"DELETE /api/v1/ministries/7/members/5"_s, rosterAndChats,
       [=](auto& c) { return members(c)->removeMember(kId, 5); }},
      {"add members", u"POST /api/v1/ministries/7/members"_s, rosterAndChats,
       [=](auto& c) -> QCoro::Task<Outcome> {
         const MinistryAddMembersOutcome added = co_await members(c)->addMembers(kId, kOne);
         co_return added.failure;
       }},
      {"bind a chat", u"POST /api/v1/ministries/7/chats/bind"_s, rosterAndChats,
       [=](auto& c) { return chatActions(c)->bindChat(kId, 55); }},
      {"unbind a chat", u"DELETE /api/v1/ministries/7/chats/11"_s, rosterAndChats,
       [=](auto& c) { return chatActions(c)->unbindChat(kId, 11); }},
      {"delete a chat", u"POST /api/v1/ministries/7/chats/11/delete"_s, rosterAndChats,
       [=](auto& c) { return chatActions(c)->deleteChat(kId, 11); }},
      {"make a chat the default", u"POST /api/v1/ministries/7/chats/11/default"_s, rosterAndChats,
       [=](auto& c) { return chatActions(c)->setDefaultChat(kId, 11); }},
      {"create a chat", u"POST /api/v1/ministries/7/chats"_s, rosterAndChats,
       [=](auto& c) -> QCoro::Task<Outcome> {
         const MinistryCreateChatOutcome made =
             co_await chatActions(c)->createChat(kId, true, kNobody, kTitle);
         co_return made.failure;
       }},
  };
  for (const bool refused : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (refused ? " (refused)" : ""));
      if (refused)
        route(c.request, errorReply(409, "MINISTRY.LAST_LEADER", "Keep one"));
      else
        route(c.request,
              envelopeReply(c.request.contains(u"chats"_s) ? link
                                                           : Json{{"addedUserIds", Json::array({5})},
                                                                  {"userId", 5},
                                                                  {"addedAt", "2025-01-01T00:00:00Z"},
                                                                  {"assignedAt", "2025-01-01T00:00:00Z"}}));
      int before[kWatched];
      for (int w = 0; w < kWatched; ++w) before[w] = loads(Watched(w));
      const Outcome outcome = run([&]() -> QCoro::Task<Outcome> { co_return co_await c.op(*container); });
      EXPECT_EQ(hitsOf(c.request), refused ? 1 : 2);
      ASSERT_EQ(outcome.has_value(), refused);
      if (refused) {
        EXPECT_EQ(outcome->reason(), MinistriesErrorReason::lastLeader);
      }
      const std::set<Watched> stale = refused ? std::set<Watched>{} : c.stale;
      ASSERT_TRUE(waitFor([&] {
        for (Watched w : stale) {
          if (loads(w) != before[w] + 1) return false;
        }
        return settled();
      }));
      for (int w = 0; w < kWatched; ++w) {
        const bool expected = stale.count(Watched(w)) > 0;
        // A stale provider shows loading until its reload answers, so a settled state has every reload in.
        EXPECT_EQ(loads(Watched(w)), before[w] + (expected ? 1 : 0)) << "provider " << w;
      }
    }
  }
}

TEST_F(MinistryManagersTest, TheChatsRefreshStepReloadsChatsRosterAndList) {
  const int chatsBefore = loads(chats);
  const int rosterBefore = loads(roster);
  const int listBefore = loads(list);
  container->read(ministryChatActionsProvider)->refresh(kId);
  EXPECT_TRUE(waitFor([&] {
    return loads(chats) == chatsBefore + 1 && loads(roster) == rosterBefore + 1 &&
           loads(list) == listBefore + 1;
  }));
  EXPECT_TRUE(waitFor([&] { return settled(); }));
}

TEST_F(MinistryManagersTest, AMinistryInTheTableOpensWithoutAskingTheServer) {
  route(u"GET /api/v1/ministries/7"_s, envelopeReply(ministryReplyJson(kId, u"Server copy"_s)));
  route(u"GET /api/v1/ministries/8"_s, envelopeReply(ministryReplyJson(8, u"Only on the server"_s)));
  keep.push_back(container->listen(ministryByIdProvider(kId), [](const auto&...) {}));
  keep.push_back(container->listen(ministryByIdProvider(8), [](const auto&...) {}));
  ASSERT_TRUE(waitFor([&] {
    return container->read(ministryByIdProvider(kId)).hasValue() &&
           container->read(ministryByIdProvider(8)).hasValue();
  }));
  EXPECT_EQ(container->read(ministryByIdProvider(kId)).valueOrNull()->name, u"Team"_s);
  EXPECT_EQ(hitsOf(u"GET /api/v1/ministries/7"_s), 0);
  EXPECT_EQ(container->read(ministryByIdProvider(8)).valueOrNull()->name, u"Only on the server"_s);

  route(u"GET /api/v1/ministries/9"_s, errorReply(404, "MINISTRY.NOT_FOUND"));
  keep.push_back(container->listen(ministryByIdProvider(9), [](const auto&...) {}));
  ASSERT_TRUE(waitFor([&] { return container->read(ministryByIdProvider(9)).hasError(); }));
  try {
    std::rethrow_exception(container->read(ministryByIdProvider(9)).error());
  } catch (const MinistriesException& e) {
    EXPECT_EQ(e.reason(), MinistriesErrorReason::notFound);
  }
}

TEST_F(MinistryManagersTest, CandidatesAskWithTheTrimmedQueryOrNoneAndBlankQueriesAreTwoInstances) {
  QStringList queries;
  routes[u"GET /api/v1/ministries/7/member-candidates"_s] = [&](const foundation::TransportRequest& r) {
    const QUrlQuery q(r.url);
    queries.append(q.hasQueryItem(u"query"_s) ? q.queryItemValue(u"query"_s) : u"<none>"_s);
    return envelopeReply(
        Json::array({{{"userId", 5}, {"firstName", "Anna"}, {"membershipStatus", "ACTIVE"}}}));
  };
  for (const QString& typed : {u"  Ann "_s, u"  "_s, u""_s}) {
    keep.push_back(container->listen(ministryMemberCandidatesProvider({kId, typed}), [](const auto&...) {}));
  }
  ASSERT_TRUE(waitFor([&] { return queries.size() == 3; }));
  EXPECT_EQ(queries, (QStringList{u"Ann"_s, u"<none>"_s, u"<none>"_s}));
  ASSERT_TRUE(waitFor([&] {
    return container->read(ministryMemberCandidatesProvider({kId, u""_s})).hasValue();
  }));
  EXPECT_EQ(
      container->read(ministryMemberCandidatesProvider({kId, u""_s})).valueOrNull()->first().displayName(),
      u"Anna"_s);
}

}  // namespace
}  // namespace halvoren
