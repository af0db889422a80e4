// ctest-label: realtime (the local database answers from its own thread)
// The user's submissions against a scripted server and a real local table: a submission written and read
// back is the same submission, the table's order, what a sync writes and what it raises when the server is
// out of reach or refuses, and the create request's body.
#include "app/features/ideas/data/idea_repository.h"

#include "app/core/session/session_test_support.h"
#include "app/core/storage/db/daos/seen/ideas_dao.h"
#include "app/core/storage/db/daos/seen/seen_providers.h"
#include "app/features/ideas/domain/idea_exception.h"

#include "halvoren_api/model/ideas_models.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using testing::envelopeReply;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

Json ideaJson(qint64 id, const char* createdAt, Json extra = Json::object()) {
  Json idea = {{"id", id},
               {"type", "IDEA"},
               {"title", "Idea"},
               {"description", "Text"},
               {"status", "NEW"},
               {"githubIssueUrl", nullptr},
               {"attachments", Json::array()},
               {"createdAt", createdAt}};
  for (auto it = extra.begin(); it != extra.end(); ++it) idea[it.key()] = it.value();
  return idea;
}

Idea ideaOf(const Json& json) { return Idea::fromResponse(api::IdeaResponse::fromJson(json)); }

FakeReply pageReply(const Json& items) {
  return FakeReply::json(200, {{"success", true},
                               {"data", items},
                               {"error", nullptr},
                               {"meta", {{"requestId", "rq"}}},
                               {"pagination", {{"hasMore", true}, {"cursor", "p2"}}}});
}

class IdeaRepositoryTest : public testing::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    repository = container->read(ideaRepositoryProvider);
    dao = container->read(ideasDaoProvider);
  }
  QList<IdeaEntity> rows() {
    auto read = [this](foundation::SqlConnection& c) { return dao->getAllSync(c); };
    return run([&]() { return db->run(read); });
  }
  // The first list the table's stream delivers.
  QList<Idea> watched() {
    std::optional<QList<Idea>> seen;
    auto subscription = repository->watch().listen([&](const QList<Idea>& ideas) {
      if (!seen) seen = ideas;
    });
    EXPECT_TRUE(foundation::testing::spinUntil([&] { return seen.has_value(); }, 10s));
    return seen.value_or(QList<Idea>());
  }

  std::shared_ptr<IdeaRepository> repository;
  std::shared_ptr<IdeasDao> dao;
};

TEST_F(IdeaRepositoryTest, ASubmissionWrittenAndReadBackIsTheSame) {
  const Idea idea = ideaOf(
      ideaJson(7, "2026-02-03T04:05:06.789123Z",
               {{"type", "Wish"},
                {"publicItemId", 40},
                {"githubIssueUrl", "https://issues.example/7"},
                {"attachments",
                 Json::array({{{"mediaUploadId", 1}, {"kind", "IDEA_VIDEO"}, {"url", "https://m/1"}},
                              {{"mediaUploadId", 2}, {"kind", "IDEA_IMAGE"}, {"url", "https://m/2"}}})}}));
  run([&]() { return repository->upsertOneToCache(idea, repository->ticket()); });
  const QList<IdeaEntity> stored = rows();
  ASSERT_EQ(stored.size(), 1);
  EXPECT_EQ(stored[0].createdAtMs, idea.createdAt.microsecondsSinceEpoch() / 1000);
  EXPECT_EQ(stored[0].syncedAtMs, clock.nowMs());
  EXPECT_EQ(watched(), QList<Idea>{idea});
}

TEST_F(IdeaRepositoryTest, TheTableIsNewestFirstThenByIdDescending) {
  const QList<Idea> ideas = {ideaOf(ideaJson(1, "2026-01-01T00:00:00Z")),
                             ideaOf(ideaJson(2, "2026-03-01T00:00:00Z")),
                             ideaOf(ideaJson(3, "2026-01-01T00:00:00Z"))};
  run([&]() { return repository->upsertToCache(ideas, repository->ticket()); });
  QList<qint64> order;
  for (const Idea& idea : watched()) order.append(idea.id);
  EXPECT_EQ(order, (QList<qint64>{2, 3, 1}));
}

TEST_F(IdeaRepositoryTest, ASyncWritesTheFirstPageAndKeepsOlderRows) {
  run([&]() {
    return repository->upsertOneToCache(ideaOf(ideaJson(99, "2025-01-01T00:00:00Z")), repository->ticket());
  });
  transport->enqueue(pageReply(Json::array(
      {ideaJson(5, "2026-01-02T00:00:00Z", {{"status", "ACCEPTED"}}), ideaJson(4, "2026-01-01T00:00:00Z")})));
  const IdeaPage page = run([&]() { return repository->sync(); });
  EXPECT_EQ(page.items.size(), 2);
  EXPECT_EQ(page.nextCursor, u"p2"_s);
  EXPECT_EQ(transport->requests().last().url.query(), u"size=20"_s);
  QList<qint64> ids;
  for (const IdeaEntity& row : rows()) ids.append(row.id);
  EXPECT_EQ(ids, (QList<qint64>{5, 4, 99})) << "a submission outside the first page keeps its row";
}

TEST_F(IdeaRepositoryTest, ASyncOutOfReachRaisesTheClientsOwnFailure) {
  transport->enqueue(FakeReply::fail(foundation::HttpErrorKind::connectionError, u"Connection refused"_s));
  try {
    run([&]() { return repository->sync(); });
    ADD_FAILURE() << "the sync succeeded";
  } catch (const IdeaException&) {
    ADD_FAILURE() << "an outage must reach the coordinator as the HTTP failure";
  } catch (const foundation::HttpException& e) {
    EXPECT_EQ(e.kind(), foundation::HttpErrorKind::connectionError);
  }
  EXPECT_TRUE(rows().isEmpty());
}

TEST_F(IdeaRepositoryTest, ASyncTheServerRefusesRaisesTheFeatureFailureAndWritesNothing) {
  transport->enqueue(errorReply(403, "USER.NO_WORKSPACE"));
  try {
    run([&]() { return repository->sync(); });
    ADD_FAILURE() << "the sync succeeded";
  } catch (const IdeaException& e) {
    EXPECT_EQ(e.reason(), IdeaErrorReason::noWorkspace);
  }
  EXPECT_TRUE(rows().isEmpty());
}

TEST_F(IdeaRepositoryTest, CreatingSendsTheUploadsOnlyWhenThereAreAny) {
  const QList<qint64> none;
  const QList<qint64> two{31, 32};
  transport->enqueue(envelopeReply(ideaJson(8, "2026-04-01T00:00:00Z")));
  const std::optional<Idea> created = run([&]() {
    return repository->createIdea(u"Title"_s, u"Text"_s, api::CreateIdeaRequestTypeEnum::BUG, none);
  });
  ASSERT_TRUE(created);
  EXPECT_EQ(created->id, 8);
  EXPECT_EQ(requestBody(0), (Json{{"type", "BUG"}, {"title", "Title"}, {"description", "Text"}}));

  transport->enqueue(envelopeReply(ideaJson(9, "2026-04-01T00:00:00Z")));
  run([&]() { return repository->createIdea(u"T"_s, u"D"_s, api::CreateIdeaRequestTypeEnum::IDEA, two); });
  EXPECT_EQ(requestBody(1)["mediaUploadIds"], Json::array({31, 32}));
  EXPECT_EQ(requestPaths(), (QStringList{u"POST /api/v1/ideas"_s, u"POST /api/v1/ideas"_s}));
  EXPECT_TRUE(rows().isEmpty()) << "creating leaves the table to the caller";
}

TEST_F(IdeaRepositoryTest, ARefusedReadIsTheFeatureFailure) {
  transport->enqueue(errorReply(404, "IDEA.NOT_FOUND", "No such idea"));
  try {
    run([&]() { return repository->getIdea(3); });
    ADD_FAILURE() << "the read succeeded";
  } catch (const IdeaException& e) {
    EXPECT_EQ(e.reason(), IdeaErrorReason::notFound);
    EXPECT_EQ(e.message(), u"No such idea"_s);
  }
}

}  // namespace
}  // namespace halvoren
