#include "app/features/membership/application/blocked_users.h"

#include "app/core/api/api_providers.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;

// One page of the blocked list. The server's page count is left at 1 on purpose: the client must stop on a
// short page, never on the count.
FakeReply blocksPage(const std::vector<qint64>& ids, qint64 page, qint64 size) {
  Json items = Json::array();
  for (qint64 id : ids) items.push_back({{"userId", id}, {"blockedAt", "2026-03-01T09:00:00.000Z"}});
  return FakeReply::json(
      200, {{"success", true},
            {"data", items},
            {"error", nullptr},
            {"meta", {{"requestId", "r"}}},
            {"pagination", {{"page", page}, {"size", size}, {"totalElements", 0}, {"totalPages", 1}}}});
}

class BlockedUsersTest : public ::testing::Test {
 protected:
  BlockedUsersTest() {
    transport_->setResponder([this](const foundation::TransportRequest& r) {
      const QString key = QString::fromLatin1(r.method) + u' ' + r.url.path();
      calls_ << key + (r.url.hasQuery() ? u'?' + r.url.query() : QString());
      if (key == u"GET /api/v1/users/me/blocks"_s) {
        const QUrlQuery query(r.url);
        const qint64 page = query.queryItemValue(u"page"_s).toLongLong();
        const qint64 size = query.queryItemValue(u"size"_s).toLongLong();
        std::vector<qint64> slice;
        for (qint64 i = page * size; i < qint64(server_.size()) && i < (page + 1) * size; ++i)
          slice.push_back(server_[i]);
        return blocksPage(slice, page, size);
      }
      if (key.startsWith(u"DELETE /api/v1/users/"_s)) {
        if (refuseBlock_) return FakeReply::json(500, {{"success", false}});
        const qint64 id = key.section(u'/', 4, 4).toLongLong();
        server_.erase(std::remove(server_.begin(), server_.end(), id), server_.end());
        return FakeReply::json(
            200, {{"success", true}, {"data", nullptr}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
      }
      if (key.startsWith(u"POST /api/v1/users/"_s)) {
        if (refuseBlock_) return FakeReply::json(500, {{"success", false}});
        server_.insert(server_.begin(), key.section(u'/', 4, 4).toLongLong());
        return FakeReply::json(
            200, {{"success", true}, {"data", nullptr}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
      }
      return FakeReply::json(404, {{"success", false}});
    });
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport_))});
  }

  QSet<qint64> watchedIds() {
    if (!watching_) {
      watch_ = container_->listen(blockedUserIdsProvider, [](const auto&...) {});
      watching_ = true;
    }
    // Everything in flight lands: the clock runs until nothing is left to fire.
    foundation::testing::driveUntil(clock_, [] { return false; });
    return container_->read(blockedUserIdsProvider);
  }

  foundation::FakeClock clock_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(clock_);
  std::vector<qint64> server_{3, 4, 5};
  bool refuseBlock_ = false;
  QStringList calls_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  foundation::Subscription watch_;
  bool watching_ = false;
};

TEST_F(BlockedUsersTest, EveryPageIsReadAndABlockIsKnownAtOnceThenReloaded) {
  EXPECT_EQ(watchedIds(), (QSet<qint64>{3, 4, 5}));
  EXPECT_EQ(calls_, (QStringList{u"GET /api/v1/users/me/blocks?page=0&size=100"_s}));

  calls_.clear();
  auto controller = container_->read(blockedUsersControllerProvider.notifier());
  foundation::testing::runTask(clock_, controller->block(9));
  EXPECT_EQ(watchedIds(), (QSet<qint64>{3, 4, 5, 9}));
  EXPECT_EQ(calls_.value(0), u"POST /api/v1/users/9/block"_s);
  EXPECT_EQ(calls_.value(1), u"GET /api/v1/users/me/blocks?page=0&size=100"_s)
      << "the list is read again after a block";
}

TEST_F(BlockedUsersTest, PagesOfAHundredAreReadUntilAShortOneAndNoFurtherThanTen) {
  struct Case {
    qint64 blocked;
    int requests;
    qsizetype listed;
  };
  const Case cases[] = {
      {0, 1, 0}, {5, 1, 5}, {99, 1, 99}, {100, 2, 100}, {250, 3, 250}, {1000, 10, 1000}, {1050, 10, 1000},
  };
  for (const Case& c : cases) {
    server_.clear();
    for (qint64 i = 0; i < c.blocked; ++i) server_.push_back(1000 + i);
    calls_.clear();
    container_->invalidate(blockedUsersControllerProvider);
    const QSet<qint64> ids = watchedIds();
    EXPECT_EQ(ids.size(), c.listed) << c.blocked << " blocked";
    ASSERT_EQ(calls_.size(), c.requests) << c.blocked << " blocked";
    for (int page = 0; page < c.requests; ++page)
      EXPECT_EQ(calls_[page], u"GET /api/v1/users/me/blocks?page=%1&size=100"_s.arg(page));
  }
}

TEST_F(BlockedUsersTest, ARefusedBlockReachesTheCallerAndChangesNothing) {
  EXPECT_EQ(watchedIds(), (QSet<qint64>{3, 4, 5}));
  refuseBlock_ = true;
  auto controller = container_->read(blockedUsersControllerProvider.notifier());
  EXPECT_ANY_THROW(foundation::testing::runTask(clock_, controller->block(9)));
  EXPECT_EQ(watchedIds(), (QSet<qint64>{3, 4, 5}));
}

TEST_F(BlockedUsersTest, AnUnblockDropsTheUserWithoutReadingTheListAgainAndARefusalChangesNothing) {
  EXPECT_EQ(watchedIds(), (QSet<qint64>{3, 4, 5}));
  calls_.clear();
  auto controller = container_->read(blockedUsersControllerProvider.notifier());
  foundation::testing::runTask(clock_, controller->unblock(4));
  EXPECT_EQ(watchedIds(), (QSet<qint64>{3, 5}));
  EXPECT_EQ(calls_, (QStringList{u"DELETE /api/v1/users/4/block"_s}));

  refuseBlock_ = true;
  EXPECT_ANY_THROW(foundation::testing::runTask(clock_, controller->unblock(5)));
  EXPECT_EQ(watchedIds(), (QSet<qint64>{3, 5}));
}

}  // namespace
}  // namespace halvoren
