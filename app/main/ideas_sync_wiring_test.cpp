// ctest-label: realtime (the local database answers from its own thread)
// The "ideas" domain of the sync coordinator: registered every 900 s, its run writes the first page of the
// user's submissions, and an outage reaches the coordinator as the HTTP client's own failure so it backs off.
#include "app/main/ideas_sync_wiring.h"

#include "app/core/session/session_test_support.h"
#include "app/core/storage/db/daos/seen/ideas_dao.h"
#include "app/core/storage/db/daos/seen/seen_providers.h"

#include "foundation/http/http_exception.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class IdeasSyncWiringTest : public testing::SessionFixture {
 protected:
  SyncDomainSource ideasSource() {
    SyncDomainRuns runs;
    runs.ideas = ideasSyncRun();
    for (const SyncDomainSource& source : syncDomainSources(runs)) {
      if (source.name == u"ideas"_s) return source;
    }
    ADD_FAILURE() << "no ideas domain";
    return {};
  }
};

TEST_F(IdeasSyncWiringTest, TheDomainSyncsTheSubmissionsAndLetsAnOutageThrough) {
  const SyncDomainSource source = ideasSource();
  EXPECT_EQ(source.minInterval, std::chrono::duration_cast<foundation::Duration>(900s));
  ASSERT_TRUE(source.makeRun);
  const auto runProvider = foundation::Provider<SyncDomainRun>::autoDispose(
      u"ideasRunProvider"_s, [make = source.makeRun](foundation::Ref& ref) { return make(ref, u"1"_s); });
  const SyncDomainRun syncRun = container->read(runProvider);

  transport->enqueue(FakeReply::json(200, {{"success", true},
                                           {"data", Json::array({{{"id", 3},
                                                                  {"type", "IDEA"},
                                                                  {"title", "T"},
                                                                  {"description", "D"},
                                                                  {"status", "NEW"},
                                                                  {"githubIssueUrl", nullptr},
                                                                  {"attachments", Json::array()},
                                                                  {"createdAt", "2026-01-01T00:00:00Z"}}})},
                                           {"error", nullptr},
                                           {"pagination", {{"hasMore", false}}}}));
  run([&]() { return syncRun(); });
  EXPECT_EQ(requestPaths(), QStringList{u"GET /api/v1/ideas"_s});
  auto dao = container->read(ideasDaoProvider);
  auto read = [dao](foundation::SqlConnection& c) { return dao->getAllSync(c); };
  EXPECT_EQ(run([&]() { return db->run(read); }).size(), 1);

  transport->enqueue(FakeReply::fail(foundation::HttpErrorKind::connectionError, u"refused"_s));
  EXPECT_THROW(run([&]() { return syncRun(); }), foundation::HttpException);
}

}  // namespace
}  // namespace halvoren
