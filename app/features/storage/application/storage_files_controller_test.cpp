// The file list controller against a scripted server: paging, a failed further page, late pages of an older
// list, batched deletion with its partial failures, and what a deletion purges and reloads.
#include "app/features/storage/application/storage_files_controller.h"
#include "app/features/storage/application/storage_cleanup_controller.h"
#include "app/features/storage/application/user_storage_controller.h"
#include "app/features/storage/data/storage_local_traces.h"

#include "app/core/api/api_providers.h"
#include "app/core/api/api_test_support.h"

#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/testing/settle_ui.h"

#include <QtCore/QUrlQuery>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

Json storedFileJson(qint64 id, const char* kindGroup = "IMAGE") {
  return Json{{"mediaUploadId", id},        {"kind", "CHAT_IMAGE"},   {"kindGroup", kindGroup},
              {"contentType", "image/png"}, {"sizeBytes", 1000 + id}, {"createdAt", "2026-05-01T10:00:00Z"}};
}

// A page of files with the given ids and the reply's total page count.
FakeReply filesPage(std::initializer_list<qint64> ids, qint64 totalPages, const char* kindGroup = "IMAGE") {
  Json data = Json::array();
  for (qint64 id : ids) data.push_back(storedFileJson(id, kindGroup));
  return FakeReply::json(
      200, {{"success", true},
            {"data", data},
            {"error", nullptr},
            {"meta", {{"requestId", "r"}}},
            {"pagination", {{"page", 0}, {"size", 50}, {"totalElements", 0}, {"totalPages", totalPages}}}});
}

FakeReply purged(qint64 deletedCount, qint64 freedBytes) {
  return FakeReply::json(200, {{"success", true},
                               {"data", {{"deletedCount", deletedCount}, {"freedBytes", freedBytes}}},
                               {"error", nullptr},
                               {"meta", {{"requestId", "r"}}}});
}

FakeReply overviewReply() {
  return FakeReply::json(200, {{"success", true},
                               {"data", {{"workspaces", Json::array()}}},
                               {"error", nullptr},
                               {"meta", {{"requestId", "r"}}}});
}

FakeReply summaryReply(qint64 filesCount) {
  return FakeReply::json(200, {{"success", true},
                               {"data", {{"filesCount", filesCount}, {"totalBytes", filesCount * 1000}}},
                               {"error", nullptr},
                               {"meta", {{"requestId", "r"}}}});
}

QList<qint64> idsOf(const StorageFilesState& state) {
  QList<qint64> out;
  for (const auto& f : state.files) out.append(f.mediaUploadId);
  return out;
}

QList<qint64> idRange(qint64 from, qint64 count) {
  QList<qint64> out;
  for (qint64 i = 0; i < count; ++i) out.append(from + i);
  return out;
}

class StorageFilesControllerTest : public testing::ApiClientFixture {
 protected:
  void SetUp() override {
    purgedIds_ = std::make_shared<QList<QList<qint64>>>();
    auto record = purgedIds_;
    replies_ = std::make_shared<std::map<QString, std::deque<FakeReply>>>();
    auto routes = replies_;
    transport->setResponder([routes](const foundation::TransportRequest& request) {
      auto& queue = (*routes)[request.url.path()];
      if (queue.empty()) return FakeReply::fail(foundation::HttpErrorKind::unknown, u"unscripted"_s);
      FakeReply reply = std::move(queue.front());
      queue.pop_front();
      return reply;
    });
    base_ = transport->requests().size();
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        apiClientProvider.overrideWithValue(client),
        foundation::clockProvider.overrideWithValue(
            std::shared_ptr<foundation::Clock>(&clock, [](foundation::Clock*) {})),
        storageLocalTracesPurgeProvider.overrideWithValue(
            StorageLocalTracesPurge([record](foundation::ProviderContainer&, QList<qint64> ids) {
              record->append(ids);
              return noWork();
            })),
    });
  }
  void TearDown() override {
    subscriptions_.clear();
    container_.reset();
  }
  static QCoro::Task<> noWork() { co_return; }
  // A fresh container for the next case of a table.
  void restart() {
    TearDown();
    SetUp();
  }
  void answerList(FakeReply reply) {
    (*replies_)[u"/api/v1/user/storage/files"_s].push_back(std::move(reply));
  }
  void answerDelete(FakeReply reply) {
    (*replies_)[u"/api/v1/user/storage/files/delete"_s].push_back(std::move(reply));
  }
  void answerOverview() { (*replies_)[u"/api/v1/user/storage"_s].push_back(overviewReply()); }
  void answerSummary(qint64 filesCount) {
    (*replies_)[u"/api/v1/user/storage/files/summary"_s].push_back(summaryReply(filesCount));
  }

  // Watches the list of `key`, whose first page is `first`.
  void open(FakeReply first, StorageFilesQuery key = {7}) {
    key_ = key;
    answerList(std::move(first));
    subscriptions_.push_back(container_->listen(
        storageFilesControllerProvider(key_), [](const auto&, const auto&) {}, false));
    settle();
  }
  void watchOverview() {
    answerOverview();
    subscriptions_.push_back(container_->listen(
        userStorageControllerProvider, [](const auto&, const auto&) {}, false));
    settle();
  }
  void settle() { foundation::testing::settleUi(clock); }
  // Runs the clock far enough for every delayed reply.
  void finish() {
    settle();
    clock.advance(10s);
    settle();
  }
  std::shared_ptr<StorageFilesController> controller() {
    return container_->read(storageFilesControllerProvider(key_).notifier());
  }
  foundation::AsyncValue<StorageFilesState> value() {
    return container_->read(storageFilesControllerProvider(key_));
  }
  StorageFilesState files() {
    const auto v = value();
    EXPECT_TRUE(v.valueOrNull()) << "no list";
    return v.valueOrNull() ? *v.valueOrNull() : StorageFilesState{};
  }
  QUrlQuery queryOf(qsizetype request) { return QUrlQuery(transport->requests()[base_ + request].url); }
  qsizetype sentCount() const { return transport->requests().size() - base_; }
  QStringList pathsSince(qsizetype first) {
    QStringList out;
    for (qsizetype i = first; i < transport->requests().size(); ++i)
      out.append(transport->requests()[i].url.path());
    return out;
  }
  QList<qint64> bodyIds(qsizetype request) {
    const Json body = Json::parse(transport->requests()[request].body->toStdString());
    QList<qint64> out;
    for (const auto& id : body["mediaUploadIds"]) out.append(id.get<qint64>());
    return out;
  }
  // Deletes `ids`; the outcome, or the failure's text.
  std::variant<StorageDeleteOutcome, QString> remove(QList<qint64> ids) {
    auto result = std::make_shared<std::variant<StorageDeleteOutcome, QString>>(u"unfinished"_s);
    foundation::spawn(capture(controller()->deleteFiles(std::move(ids)), result), u"[Test]"_s);
    finish();
    return *result;
  }
  static QCoro::Task<> capture(QCoro::Task<StorageDeleteOutcome> task,
                               std::shared_ptr<std::variant<StorageDeleteOutcome, QString>> result) {
    try {
      *result = co_await std::move(task);
    } catch (const std::exception& e) {
      *result = QString::fromUtf8(e.what());
    }
  }

  std::unique_ptr<foundation::ProviderContainer> container_;
  std::vector<foundation::Subscription> subscriptions_;
  StorageFilesQuery key_;
  std::shared_ptr<QList<QList<qint64>>> purgedIds_;
  std::shared_ptr<std::map<QString, std::deque<FakeReply>>> replies_;
  qsizetype base_ = 0;
};

TEST_F(StorageFilesControllerTest, PagesUntilTheServersLastPage) {
  struct Case {
    qint64 totalPages;
    bool hasMore;
  };
  for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}}) {
    open(filesPage({1, 2}, c.totalPages));
    EXPECT_EQ(files().hasMore, c.hasMore) << c.totalPages;
    const qsizetype sent = sentCount();
    if (!c.hasMore) {
      foundation::spawn(controller()->loadMore(), u"[Test]"_s);
      finish();
      EXPECT_EQ(sentCount(), sent) << "no further page after " << c.totalPages;
    }
    restart();
  }

  open(filesPage({1, 2}, 3), {7, u"VIDEO"_s, 90, 20971520});
  const QUrlQuery first = queryOf(0);
  EXPECT_EQ(first.queryItemValue(u"workspaceId"_s), u"7"_s);
  EXPECT_EQ(first.queryItemValue(u"kindGroup"_s), u"VIDEO"_s);
  EXPECT_EQ(first.queryItemValue(u"olderThanDays"_s), u"90"_s);
  EXPECT_EQ(first.queryItemValue(u"minSizeBytes"_s), u"20971520"_s);
  EXPECT_EQ(first.queryItemValue(u"sort"_s), u"SIZE_DESC"_s);
  EXPECT_EQ(first.queryItemValue(u"page"_s), u"0"_s);
  EXPECT_EQ(first.queryItemValue(u"size"_s), u"50"_s);

  answerList(filesPage({3}, 3).withResponseDelay(1s));
  foundation::spawn(controller()->loadMore(), u"[Test]"_s);
  foundation::spawn(controller()->loadMore(), u"[Test]"_s);  // ignored while a page is loading
  settle();
  EXPECT_TRUE(files().isLoadingMore);
  finish();
  EXPECT_EQ(idsOf(files()), (QList<qint64>{1, 2, 3}));
  EXPECT_TRUE(files().hasMore);
  EXPECT_EQ(queryOf(1).queryItemValue(u"page"_s), u"1"_s);

  answerList(filesPage({4}, 3));
  foundation::spawn(controller()->loadMore(), u"[Test]"_s);
  finish();
  EXPECT_EQ(idsOf(files()), (QList<qint64>{1, 2, 3, 4}));
  EXPECT_FALSE(files().hasMore);
  EXPECT_EQ(sentCount(), 3);
}

TEST_F(StorageFilesControllerTest, AFailedFurtherPageOnlySetsItsFlag) {
  open(filesPage({1, 2}, 2));
  answerList(errorReply(500, "INTERNAL.ERROR"));
  foundation::spawn(controller()->loadMore(), u"[Test]"_s);
  finish();
  EXPECT_EQ(idsOf(files()), (QList<qint64>{1, 2}));
  EXPECT_TRUE(files().loadMoreFailed);
  EXPECT_FALSE(files().isLoadingMore);
  EXPECT_TRUE(files().hasMore);

  answerList(filesPage({3}, 2));
  foundation::spawn(controller()->loadMore(), u"[Test]"_s);
  finish();
  EXPECT_EQ(idsOf(files()), (QList<qint64>{1, 2, 3}));
  EXPECT_FALSE(files().loadMoreFailed);
  EXPECT_EQ(queryOf(2).queryItemValue(u"page"_s), u"1"_s) << "the failed page is asked for again";
}

// A further page that arrives after the list was started again belongs to the old filter, order or
// contents: appended, it would be shown (and pre-checked, and deleted) though the new list never had it.
TEST_F(StorageFilesControllerTest, DropsAFurtherPageOfAnEarlierList) {
  enum class Reload { kind, sort, deletion };
  for (const Reload reload : {Reload::kind, Reload::sort, Reload::deletion}) {
    open(filesPage({1, 2}, 3));
    answerList(filesPage({90, 91}, 3).withResponseDelay(5s));  // page 1 of the old list
    foundation::spawn(controller()->loadMore(), u"[Test]"_s);
    settle();
    switch (reload) {
      case Reload::kind:
        answerList(filesPage({10, 11}, 2, "VIDEO"));
        foundation::spawn(controller()->setKindGroup(u"VIDEO"_s), u"[Test]"_s);
        break;
      case Reload::sort:
        answerList(filesPage({10, 11}, 2));
        foundation::spawn(controller()->setSort(StorageFilesSort::dateDesc), u"[Test]"_s);
        break;
      case Reload::deletion:
        answerDelete(purged(1, 1001));
        answerList(filesPage({10, 11}, 2));
        foundation::spawn(controller()->deleteFiles({1}), u"[Test]"_s);
        break;
    }
    finish();
    EXPECT_EQ(idsOf(files()), (QList<qint64>{10, 11})) << static_cast<int>(reload);
    EXPECT_FALSE(files().isLoadingMore);
    EXPECT_TRUE(files().hasMore);

    // The new list goes on at its own second page.
    answerList(filesPage({12}, 2));
    foundation::spawn(controller()->loadMore(), u"[Test]"_s);
    finish();
    EXPECT_EQ(idsOf(files()), (QList<qint64>{10, 11, 12})) << static_cast<int>(reload);
    EXPECT_EQ(queryOf(sentCount() - 1).queryItemValue(u"page"_s), u"1"_s);
    restart();
  }
}

TEST_F(StorageFilesControllerTest, AFirstPageOfAnEarlierFilterNeverReplacesTheLaterOne) {
  open(filesPage({1}, 1));
  answerList(filesPage({20}, 1, "IMAGE").withResponseDelay(5s));
  answerList(filesPage({30}, 1, "VIDEO"));
  foundation::spawn(controller()->setKindGroup(u"IMAGE"_s), u"[Test]"_s);
  settle();
  EXPECT_TRUE(value().isLoading());
  EXPECT_FALSE(value().hasValue()) << "the old list is not kept while the filter reloads";
  foundation::spawn(controller()->setKindGroup(u"VIDEO"_s), u"[Test]"_s);
  finish();
  EXPECT_EQ(idsOf(files()), (QList<qint64>{30}));
  EXPECT_EQ(controller()->kindGroup(), u"VIDEO"_s);
  EXPECT_EQ(queryOf(2).queryItemValue(u"kindGroup"_s), u"VIDEO"_s);

  answerList(filesPage({31}, 1, "VIDEO"));
  foundation::spawn(controller()->setKindGroup(std::nullopt), u"[Test]"_s);
  finish();
  EXPECT_FALSE(queryOf(3).hasQueryItem(u"kindGroup"_s)) << "all kinds send no kind group";
}

TEST_F(StorageFilesControllerTest, DeletesInBatchesAndReportsWhatWentThrough) {
  struct Case {
    const char* what;
    qint64 idCount;
    std::vector<FakeReply> replies;  // one per deletion request, in order
    QList<int> batchSizes;           // of the requests sent
    std::variant<StorageDeleteOutcome, QString> outcome;
    qint64 purgedCount;
  };
  std::vector<Case> cases;
  {
    Case c{"all go through", 250, {}, {100, 100, 50}, StorageDeleteOutcome{250, 250, 7500}, 250};
    c.replies.push_back(purged(100, 3000));
    c.replies.push_back(purged(100, 3000));
    c.replies.push_back(purged(50, 1500));
    cases.push_back(std::move(c));
  }
  {
    Case c{"the second batch fails", 250, {}, {100, 100}, StorageDeleteOutcome{250, 100, 3000}, 100};
    c.replies.push_back(purged(100, 3000));
    c.replies.push_back(errorReply(500, "INTERNAL.ERROR"));
    cases.push_back(std::move(c));
  }
  {
    Case c{"the first batch fails", 30, {}, {30}, QString(), 0};
    c.replies.push_back(errorReply(403, "STORAGE.FORBIDDEN", "No"));
    cases.push_back(std::move(c));
  }
  {
    Case c{"the server counts more than it was sent", 3, {}, {3}, StorageDeleteOutcome{3, 3, 10}, 3};
    c.replies.push_back(purged(7, 10));
    cases.push_back(std::move(c));
  }
  cases.push_back(Case{"nothing to delete", 0, {}, {}, StorageDeleteOutcome{0, 0, 0}, 0});

  for (Case& c : cases) {
    open(filesPage({1, 2}, 1));
    watchOverview();
    const qsizetype before = transport->requests().size();
    for (FakeReply& reply : c.replies) answerDelete(std::move(reply));
    answerOverview();
    answerList(filesPage({5}, 1));
    const auto outcome = remove(idRange(1000, c.idCount));

    if (std::holds_alternative<StorageDeleteOutcome>(c.outcome)) {
      ASSERT_TRUE(std::holds_alternative<StorageDeleteOutcome>(outcome))
          << c.what << ": " << std::get<QString>(outcome).toStdString();
      EXPECT_EQ(std::get<StorageDeleteOutcome>(outcome), std::get<StorageDeleteOutcome>(c.outcome)) << c.what;
    } else {
      ASSERT_TRUE(std::holds_alternative<QString>(outcome)) << c.what;
      EXPECT_NE(std::get<QString>(outcome), u"unfinished"_s) << c.what;
    }

    QList<int> sizes;
    qsizetype position = 0;
    for (qsizetype i = before; i < transport->requests().size(); ++i) {
      if (!transport->requests()[i].url.path().endsWith(u"/files/delete"_s)) continue;
      const QList<qint64> ids = bodyIds(i);
      sizes.append(ids.size());
      EXPECT_EQ(ids, idRange(1000 + position, ids.size())) << c.what << ": ids in the order given";
      position += ids.size();
    }
    EXPECT_EQ(sizes, c.batchSizes) << c.what;

    QList<qint64> purgedIds;
    for (const auto& batch : *purgedIds_) purgedIds.append(batch);
    EXPECT_EQ(purgedIds, idRange(1000, c.purgedCount)) << c.what;

    // The overview and the list are loaded again whatever the outcome.
    const QStringList after = pathsSince(before + sizes.size());
    EXPECT_TRUE(after.contains(u"/api/v1/user/storage"_s)) << c.what;
    EXPECT_TRUE(after.contains(u"/api/v1/user/storage/files"_s)) << c.what;
    EXPECT_EQ(idsOf(files()), (QList<qint64>{5})) << c.what;
    restart();
  }
}

TEST_F(StorageFilesControllerTest, ADeletionPurgesAndRefreshesTheFiguresAlsoAfterItsListWent) {
  const StorageCleanupKey preset{7, StorageCleanupPreset::olderThanYear};
  for (const bool listStays : {true, false}) {
    SCOPED_TRACE(listStays ? "the list stays" : "the list went");
    open(filesPage({1, 2}, 1));
    watchOverview();
    answerSummary(2);
    subscriptions_.push_back(container_->listen(
        storageCleanupPresetSummaryProvider(preset), [](const auto&, const auto&) {}, false));
    settle();
    ASSERT_EQ(container_->read(storageCleanupPresetSummaryProvider(preset)).valueOrNull()->filesCount, 2);

    answerDelete(purged(2, 2002).withResponseDelay(3s));
    auto result = std::make_shared<std::variant<StorageDeleteOutcome, QString>>(u"unfinished"_s);
    foundation::spawn(capture(controller()->deleteFiles({1, 2}), result), u"[Test]"_s);
    settle();
    if (!listStays) {
      subscriptions_.erase(subscriptions_.begin());  // the file list's screen closes
      settle();
      ASSERT_FALSE(container_->exists(storageFilesControllerProvider(key_)));
    }
    const qsizetype before = transport->requests().size();
    answerOverview();
    answerSummary(0);
    if (listStays) answerList(filesPage({5}, 1));
    finish();

    EXPECT_EQ(std::get<StorageDeleteOutcome>(*result), (StorageDeleteOutcome{2, 2, 2002}));
    EXPECT_EQ(*purgedIds_, (QList<QList<qint64>>{{1, 2}})) << "the local traces go in every case";
    const QStringList after = pathsSince(before);
    EXPECT_TRUE(after.contains(u"/api/v1/user/storage"_s)) << "the overview's figures again";
    EXPECT_EQ(container_->read(storageCleanupPresetSummaryProvider(preset)).valueOrNull()->filesCount, 0)
        << "a preset counts without the deleted files";
    if (listStays) {
      EXPECT_EQ(idsOf(files()), (QList<qint64>{5}));
    }
    restart();
  }
}

TEST_F(StorageFilesControllerTest, KeepsTheOldListOnScreenWhileADeletionReloads) {
  open(filesPage({1, 2}, 1));
  answerDelete(purged(1, 1001));
  answerList(filesPage({2}, 1).withResponseDelay(3s));
  foundation::spawn(controller()->deleteFiles({1}), u"[Test]"_s);
  settle();
  clock.advance(1s);
  settle();
  EXPECT_FALSE(value().isLoading());
  EXPECT_EQ(idsOf(files()), (QList<qint64>{1, 2}));
  finish();
  EXPECT_EQ(idsOf(files()), (QList<qint64>{2}));
}

}  // namespace
}  // namespace halvoren
