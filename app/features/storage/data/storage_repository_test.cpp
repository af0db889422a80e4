// The storage repository against a scripted server: the query each operation sends, the envelope's data it
// returns, a reply without a body as a state error naming the operation, and HTTP failures passed through.
#include "app/features/storage/data/storage_repository.h"

#include "app/core/api/api_test_support.h"

#include "foundation/async/error.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QUrlQuery>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;

class StorageRepositoryTest : public testing::ApiClientFixture {
 protected:
  std::shared_ptr<StorageRepository> repository() {
    return std::make_shared<StorageRepository>(std::make_shared<api::UserStorageApi>(client),
                                               std::make_shared<api::UserStorageFilesApi>(client));
  }
  template <typename F>
  auto run(F f) {
    return foundation::testing::runAsync(clock, [r = repository(), f] { return f(r); });
  }
  using Repo = std::shared_ptr<StorageRepository>;
  static QCoro::Task<> callOverview(Repo r) { co_await r->getUserStorage(); }
  static QCoro::Task<> callList(Repo r) {
    const StorageFilesQuery query{1};
    co_await r->listFiles(query, 0, u"SIZE_DESC"_s);
  }
  static QCoro::Task<> callSummary(Repo r) {
    const StorageFilesQuery query{1};
    co_await r->summarizeFiles(query);
  }
  static QCoro::Task<> callDelete(Repo r) {
    const QList<qint64> ids{1};
    co_await r->deleteFiles(ids);
  }
  static FakeReply envelope(Json data, Json extra = Json::object()) {
    Json body{{"success", true}, {"data", data}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}};
    for (auto it = extra.begin(); it != extra.end(); ++it) body[it.key()] = it.value();
    return FakeReply::json(200, body);
  }
};

TEST_F(StorageRepositoryTest, SendsTheFiltersThatAreGiven) {
  transport->enqueue(envelope({{"filesCount", 12}, {"totalBytes", 3400}}));
  const auto summary = run([](auto r) { return r->summarizeFiles({3, u"VIDEO"_s, std::nullopt, 20971520}); });
  EXPECT_EQ(summary.filesCount, 12);
  EXPECT_EQ(summary.totalBytes, 3400);
  const QUrl summaryUrl = transport->requests()[0].url;
  EXPECT_EQ(summaryUrl.path(), u"/api/v1/user/storage/files/summary"_s);
  EXPECT_EQ(summaryUrl.query(), u"workspaceId=3&kindGroup=VIDEO&minSizeBytes=20971520"_s);

  transport->enqueue(
      envelope(Json::array({{{"mediaUploadId", 5},
                             {"kind", "CHAT_VOICE"},
                             {"kindGroup", "VOICE"},
                             {"contentType", "audio/ogg"},
                             {"sizeBytes", 900},
                             {"createdAt", "2026-01-02T03:04:05Z"}}}),
               {{"pagination", {{"page", 2}, {"size", 50}, {"totalElements", 101}, {"totalPages", 3}}}}));
  const StorageFilesPage page = run([](auto r) {
    return r->listFiles({3, std::nullopt, 90, std::nullopt}, 2, u"DATE_DESC"_s);
  });
  ASSERT_EQ(page.files.size(), 1);
  EXPECT_EQ(page.files[0].mediaUploadId, 5);
  EXPECT_EQ(page.files[0].fileName, std::nullopt);
  EXPECT_EQ(page.totalPages, 3);
  EXPECT_EQ(transport->requests()[1].url.query(),
            u"workspaceId=3&olderThanDays=90&sort=DATE_DESC&page=2&size=50"_s);

  transport->enqueue(envelope({{"deletedCount", 2}, {"freedBytes", 77}}));
  const auto purged = run([](auto r) { return r->deleteFiles({8, 9}); });
  EXPECT_EQ(purged.deletedCount, 2);
  EXPECT_EQ(transport->requests()[2].method, QByteArray("POST"));
  EXPECT_EQ(Json::parse(transport->requests()[2].body->toStdString()), (Json{{"mediaUploadIds", {8, 9}}}));
}

TEST_F(StorageRepositoryTest, AnEmptyReplyNamesItsOperation) {
  struct Case {
    QCoro::Task<> (*call)(std::shared_ptr<StorageRepository>);
    const char* message;
  };
  const Case cases[] = {
      {&StorageRepositoryTest::callOverview, "Empty response from getUserStorage"},
      {&StorageRepositoryTest::callList, "Empty response from listUserStorageFiles"},
      {&StorageRepositoryTest::callSummary, "Empty response from getUserStorageFilesSummary"},
      {&StorageRepositoryTest::callDelete, "Empty response from deleteUserStorageFiles"},
  };
  for (const Case& c : cases) {
    transport->enqueue(FakeReply::bytes(200, QByteArray()));
    try {
      foundation::testing::runTask(clock, c.call(repository()));
      ADD_FAILURE() << c.message << ": no failure";
    } catch (const foundation::StateError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  transport->enqueue(errorReply(503, "SERVICE.UNAVAILABLE"));
  EXPECT_THROW(run([](auto r) { return r->getUserStorage(); }), foundation::HttpException);
}

}  // namespace
}  // namespace halvoren
