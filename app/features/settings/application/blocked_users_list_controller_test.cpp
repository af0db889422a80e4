// The blocked-users list: the users with their names in the server's order, unblocking one through the
// membership controller (whose set of ids follows), and a failed unblock that changes nothing.
#include "app/features/settings/application/blocked_users_list_controller.h"

#include "app/core/api/api_providers.h"
#include "app/features/membership/application/blocked_users.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_exception.h"
#include "foundation/json/json.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/settle_ui.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;

FakeReply page(std::vector<qint64> ids) {
  Json data = Json::array();
  for (qint64 id : ids)
    data.push_back(
        {{"userId", id}, {"firstName", "User " + std::to_string(id)}, {"blockedAt", "2025-01-01T00:00:00Z"}});
  const qint64 count = static_cast<qint64>(ids.size());
  return FakeReply::json(
      200, {{"success", true},
            {"data", data},
            {"error", nullptr},
            {"meta", {{"requestId", "r"}}},
            {"pagination", {{"page", 0}, {"size", 100}, {"totalElements", count}, {"totalPages", 1}}}});
}

class BlockedUsersListControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each path answers for itself, whichever controller reads first.
    transport_->setResponder([this](const foundation::TransportRequest& request) {
      if (request.method == "GET") return page(blocked_);
      if (fail_) return FakeReply::json(500, {{"success", false}, {"error", {{"code", "X"}}}});
      const qint64 id = request.url.path().section(u'/', -2, -2).toLongLong();
      std::erase(blocked_, id);
      return FakeReply::json(
          200, {{"success", true}, {"data", nullptr}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
    });
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport_)),
    });
    subscription_ = container_->listen(blockedUsersListControllerProvider, [](const auto&, const auto&) {});
    foundation::testing::settleUi(clock_);
  }
  std::vector<qint64> shown() const {
    const auto value = container_->read(blockedUsersListControllerProvider);
    std::vector<qint64> ids;
    if (value.valueOrNull())
      for (const auto& user : *value.valueOrNull()) ids.push_back(user.userId);
    return ids;
  }
  void unblock(qint64 id) {
    foundation::testing::runAsync(
        clock_,
        [c = container_->read(blockedUsersListControllerProvider.notifier()), id] { return c->unblock(id); });
  }

  std::vector<qint64> blocked_ = {5, 3, 8};
  bool fail_ = false;
  foundation::FakeClock clock_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(clock_);
  std::unique_ptr<foundation::ProviderContainer> container_;
  foundation::Subscription subscription_;
};

TEST_F(BlockedUsersListControllerTest, UnblockingDropsTheRowAndTheBlockedIdWithoutReadingAgain) {
  EXPECT_EQ(shown(), (std::vector<qint64>{5, 3, 8}));
  EXPECT_EQ(container_->read(blockedUserIdsProvider), (QSet<qint64>{5, 3, 8}));
  const qsizetype before = transport_->requests().size();
  unblock(3);
  EXPECT_EQ(shown(), (std::vector<qint64>{5, 8}));
  EXPECT_EQ(container_->read(blockedUserIdsProvider), (QSet<qint64>{5, 8}));
  ASSERT_EQ(transport_->requests().size(), before + 1);
  EXPECT_EQ(transport_->requests().last().method, QByteArray("DELETE"));
  EXPECT_EQ(transport_->requests().last().url.path(), u"/api/v1/users/3/block"_s);
  unblock(5);
  unblock(8);
  EXPECT_TRUE(shown().empty());
  EXPECT_TRUE(container_->read(blockedUsersListControllerProvider).hasValue());
}

TEST_F(BlockedUsersListControllerTest, AFailedUnblockFailsAndKeepsTheList) {
  fail_ = true;
  EXPECT_THROW(unblock(3), foundation::HttpException);
  EXPECT_EQ(shown(), (std::vector<qint64>{5, 3, 8}));
  EXPECT_EQ(container_->read(blockedUserIdsProvider), (QSet<qint64>{5, 3, 8}));
}

}  // namespace
}  // namespace halvoren
