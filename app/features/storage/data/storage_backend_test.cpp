// ctest-label: realtime (loopback sockets and servers on real time)
// Personal storage of the local test backend as the storage repository reaches it: the demo user's two
// workspaces, pages and filters that agree with the summary, the sorts, and deletion with its limit.
#include "app/features/storage/data/storage_repository.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/http_exception.h"
#include "foundation/testing/run_async.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/test_backend.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::runTask;
using testing::TestBackend;

class StorageBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    auto client = testing::signInToBackend(backend_, realClock_, TestBackend::demoPhone()).client;
    repository_ = std::make_shared<StorageRepository>(std::make_shared<api::UserStorageApi>(client),
                                                      std::make_shared<api::UserStorageFilesApi>(client));
  }
  // Every file of the query, page by page, in the given order.
  QList<api::UserStorageFileResponse> all(StorageFilesQuery query, const QString& sort) {
    QList<api::UserStorageFileResponse> out;
    for (qint64 page = 0;; ++page) {
      const StorageFilesPage got = runTask(repository_->listFiles(query, page, sort));
      out.append(got.files);
      if (page + 1 >= got.totalPages) break;
    }
    return out;
  }

  foundation::SystemClock realClock_;
  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  TestBackend backend_{*clock_};
  std::shared_ptr<StorageRepository> repository_;
};

TEST_F(StorageBackendTest, TheDemoUsersStorageAgreesAcrossOverviewListAndSummary) {
  const api::UserStorageResponse overview = runTask(repository_->getUserStorage());
  ASSERT_EQ(overview.workspaces.size(), 2);
  const api::UserWorkspaceStorageResponse& grace = overview.workspaces[0];
  EXPECT_EQ(grace.workspaceName, u"Grace Church"_s);
  EXPECT_TRUE(overview.workspaces[1].burstFrozen);

  const auto files = all({grace.workspaceId}, u"SIZE_DESC"_s);
  EXPECT_EQ(files.size(), 200);
  qint64 bytes = 0;
  QSet<QString> groups;
  for (const auto& f : files) {
    bytes += f.sizeBytes;
    groups.insert(f.kindGroup);
  }
  EXPECT_EQ(bytes, grace.myBytesUsed);
  EXPECT_EQ(groups, (QSet<QString>{u"IMAGE"_s, u"VIDEO"_s, u"VOICE"_s, u"FILE"_s, u"STICKER"_s}));
  for (qsizetype i = 1; i < files.size(); ++i) ASSERT_GE(files[i - 1].sizeBytes, files[i].sizeBytes) << i;
  qint64 typed = 0;
  for (const auto& t : grace.byType) typed += t.bytesUsed;
  EXPECT_EQ(typed, grace.myBytesUsed);

  const StorageFilesQuery bigVideos{grace.workspaceId, u"VIDEO"_s, std::nullopt, 20971520};
  const auto videos = all(bigVideos, u"DATE_DESC"_s);
  EXPECT_EQ(videos.size(), 12);
  for (qsizetype i = 1; i < videos.size(); ++i)
    ASSERT_FALSE(videos[i - 1].createdAt < videos[i].createdAt) << "newest first at " << i;
  const auto summary = runTask(repository_->summarizeFiles(bigVideos));
  EXPECT_EQ(summary.filesCount, 12);
  qint64 videoBytes = 0;
  for (const auto& v : videos) videoBytes += v.sizeBytes;
  EXPECT_EQ(summary.totalBytes, videoBytes);

  const auto old = runTask(repository_->summarizeFiles({grace.workspaceId, std::nullopt, 90, std::nullopt}));
  EXPECT_GT(old.filesCount, 0);
  EXPECT_LT(old.filesCount, 200);
}

TEST_F(StorageBackendTest, DeletesOwnFilesAtMostAHundredAtATime) {
  const auto videos = all({1, u"VIDEO"_s, std::nullopt, 20971520}, u"SIZE_DESC"_s);
  ASSERT_EQ(videos.size(), 12);
  QList<qint64> ids;
  qint64 bytes = 0;
  for (const auto& v : videos) {
    ids.append(v.mediaUploadId);
    bytes += v.sizeBytes;
  }
  ids.append(999999);  // no such file: not counted
  const auto result = runTask(repository_->deleteFiles(ids));
  EXPECT_EQ(result.deletedCount, 12);
  EXPECT_EQ(result.freedBytes, bytes);
  EXPECT_EQ(runTask(repository_->summarizeFiles({1, u"VIDEO"_s, std::nullopt, 20971520})).filesCount, 0);
  EXPECT_EQ(runTask(repository_->summarizeFiles({1})).filesCount, 188);
  EXPECT_EQ(backend_.inspect(u"storage"_s)->size(), 188 + 24);

  QList<qint64> tooMany;
  for (qint64 i = 0; i < 101; ++i) tooMany.append(i);
  try {
    runTask(repository_->deleteFiles(tooMany));
    ADD_FAILURE() << "101 ids were accepted";
  } catch (const foundation::HttpException& e) {
    EXPECT_EQ(e.response() ? e.response()->statusCode.value_or(0) : 0, 400);
  }
}

}  // namespace
}  // namespace halvoren
