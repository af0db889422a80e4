#include "app/features/chat/data/channel_catalog_repository.h"

#include "app/features/chat/data/chat_exception.h"
#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"
#include "halvoren_api/api/channel_audience_api.h"

#include <QtCore/QUrlQuery>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using foundation::testing::runAsync;
using namespace Qt::StringLiterals;

class ChannelCatalogRepositoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    auto client = std::make_shared<foundation::HttpClient>(base, transport_);
    repo_ = std::make_shared<ChannelCatalogRepository>(std::make_shared<api::ChannelAudienceApi>(client));
  }
  QList<AvailableChannel> list() {
    return runAsync([r = repo_]() { return r->listAvailable(3); });
  }

  foundation::FakeClock clock_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(clock_);
  std::shared_ptr<ChannelCatalogRepository> repo_;
};

TEST_F(ChannelCatalogRepositoryTest, ListsTheWorkspacesCatalogueInOrder) {
  const Json channels = Json::array(
      {{{"id", 1}, {"name", "News"}, {"chatType", "CHANNEL"}, {"selfJoin", true}, {"joined", false}},
       {{"id", 2},
        {"name", "Choir"},
        {"chatType", "GROUP"},
        {"selfJoin", false},
        {"joined", true},
        {"subscriberCount", 12}}});
  transport_->enqueue(FakeReply::json(200, {{"success", true},
                                            {"data", {{"channels", channels}}},
                                            {"error", nullptr},
                                            {"meta", {{"requestId", "r"}}}}));
  const QList<AvailableChannel> all = list();
  ASSERT_EQ(all.size(), 2);
  EXPECT_EQ(all[0].kind, AvailableChatKind::channel);
  EXPECT_EQ(all[1].kind, AvailableChatKind::chat);
  EXPECT_EQ(all[1].subscriberCount, 12);
  EXPECT_EQ(QUrlQuery(transport_->requests().last().url).queryItemValue(u"workspaceId"_s), u"3"_s);

  transport_->enqueue(FakeReply::text(200, u""_s));
  EXPECT_TRUE(list().isEmpty()) << "a reply without data lists nothing";
}

TEST_F(ChannelCatalogRepositoryTest, ARefusalIsNotAllowedAndEverythingElseUnknown) {
  for (const auto& [status, reason] :
       {std::pair{403, ChatErrorReason::notAllowed}, std::pair{404, ChatErrorReason::unknown},
        std::pair{500, ChatErrorReason::unknown}}) {
    transport_->enqueue(
        FakeReply::json(status, {{"success", false}, {"error", {{"code", "X"}, {"message", "refused"}}}}));
    try {
      list();
      ADD_FAILURE() << status << " did not fail";
    } catch (const ChatException& e) {
      EXPECT_EQ(e.reason(), reason) << status;
      EXPECT_EQ(e.message(), std::nullopt);
      EXPECT_TRUE(e.cause());
    }
  }
}

}  // namespace
}  // namespace halvoren
