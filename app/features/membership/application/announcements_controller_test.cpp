// The pending announcements: loaded for the signed-in user only, dropped at once on acknowledgement, loaded
// again on a published notice, an HTTP failure lets the user through, and the router's gate follows the list.
#include "app/features/membership/application/announcements_controller.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/current_user.h"
#include "app/core/navigation/global_redirect_inputs.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/realtime/centrifugo_publication_testing.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::FakeReply;
using foundation::Json;

Json announcement(qint64 id, std::optional<const char*> title) {
  Json a{{"id", id},
         {"kind", "POLICY"},
         {"body", "Body " + std::to_string(id)},
         {"createdAt", "2026-03-01T09:00:00.000Z"}};
  if (title) a["title"] = *title;
  return a;
}

class AnnouncementsControllerTest : public ::testing::Test {
 protected:
  AnnouncementsControllerTest() {
    transport_->setResponder([this](const foundation::TransportRequest& r) {
      const QString key = QString::fromLatin1(r.method) + u' ' + r.url.path();
      calls_ << key;
      if (key == u"GET /api/v1/announcements/pending"_s) {
        if (failLoad_) return FakeReply::json(503, {{"success", false}});
        Json items = Json::array();
        for (const Json& a : server_) items.push_back(a);
        return FakeReply::json(
            200, {{"success", true}, {"data", items}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
      }
      if (key.startsWith(u"POST /api/v1/announcements/"_s)) {
        if (failAck_) return FakeReply::json(500, {{"success", false}});
        const qint64 id = key.section(u'/', 4, 4).toLongLong();
        server_.erase(
            std::remove_if(server_.begin(), server_.end(), [id](const Json& a) { return a.at("id") == id; }),
            server_.end());
        return FakeReply::json(
            200, {{"success", true}, {"data", nullptr}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
      }
      return FakeReply::json(404, {{"success", false}});
    });
  }
  void open(std::optional<qint64> userId) {
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    const foundation::Stream<foundation::CentrifugoPublication> published = publications_.stream();
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport_)),
        currentUserIdProvider.overrideWithValue(userId),
        announcementPublicationsProvider.overrideWith([published](foundation::Ref&) { return published; }),
        pendingAnnouncementsGateProvider.overrideWith(announcementsPending),
    });
    // The router listens to the gate from its creation.
    gate_ = container_->listen(
        pendingAnnouncementsGateProvider, [](const auto&, const auto&) {}, true);
    settle();
  }
  void settle() {
    foundation::testing::driveUntil(clock_, [] { return false; });
  }
  QList<qint64> pendingIds() {
    settle();
    QList<qint64> ids;
    const auto value = container_->read(announcementsControllerProvider);
    if (value.valueOrNull()) {
      for (const auto& a : *value.valueOrNull()) ids << a.id;
    }
    return ids;
  }
  void acknowledgeFirst() {
    foundation::testing::runTask(
        clock_, container_->read(announcementsControllerProvider.notifier())->acknowledgeFirst());
  }

  foundation::FakeClock clock_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(clock_);
  foundation::StreamController<foundation::CentrifugoPublication> publications_;
  std::vector<Json> server_{announcement(1, "Privacy policy"), announcement(2, std::nullopt),
                            announcement(3, "Rules")};
  bool failLoad_ = false;
  bool failAck_ = false;
  QStringList calls_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  foundation::Subscription gate_;
};

TEST_F(AnnouncementsControllerTest, SignedOutNothingIsPendingAndNothingIsAsked) {
  open(std::nullopt);
  EXPECT_TRUE(pendingIds().isEmpty());
  EXPECT_TRUE(calls_.isEmpty());
}

TEST_F(AnnouncementsControllerTest, EachAcknowledgementDropsTheFirstAtOnceUntilNoneAreLeft) {
  open(7);
  EXPECT_EQ(pendingIds(), QList<qint64>({1, 2, 3}));
  EXPECT_TRUE(container_->read(pendingAnnouncementsGateProvider));
  acknowledgeFirst();
  EXPECT_EQ(pendingIds(), QList<qint64>({2, 3}));
  EXPECT_EQ(calls_.last(), u"POST /api/v1/announcements/1/ack"_s);
  acknowledgeFirst();
  EXPECT_TRUE(container_->read(pendingAnnouncementsGateProvider));
  acknowledgeFirst();
  EXPECT_TRUE(pendingIds().isEmpty());
  EXPECT_FALSE(container_->read(pendingAnnouncementsGateProvider))
      << "the router would keep the user at the gate";
  acknowledgeFirst();  // nothing left: nothing sent
  EXPECT_EQ(calls_.count(u"GET /api/v1/announcements/pending"_s), 1);
  EXPECT_EQ(calls_.size(), 4);
}

TEST_F(AnnouncementsControllerTest, AFailedAcknowledgementStillMovesOnAndTheServerOffersItAgainLater) {
  open(7);
  EXPECT_EQ(pendingIds(), QList<qint64>({1, 2, 3}));
  failAck_ = true;
  EXPECT_NO_THROW(acknowledgeFirst());
  EXPECT_EQ(pendingIds(), QList<qint64>({2, 3}));
  container_->invalidate(announcementsControllerProvider);
  EXPECT_EQ(pendingIds(), QList<qint64>({1, 2, 3}));
}

TEST_F(AnnouncementsControllerTest, OnlyAPublishedNoticeLoadsTheListAgain) {
  open(7);
  EXPECT_EQ(pendingIds(), QList<qint64>({1, 2, 3}));
  server_.push_back(announcement(4, "New"));
  publications_.add(foundation::publicationOfText(R"({"event": "maintenance.changed", "enabled": false})"));
  publications_.add(foundation::publicationOfText("not json"));
  foundation::testing::settleUi();
  EXPECT_EQ(pendingIds(), QList<qint64>({1, 2, 3}));
  publications_.add(foundation::publicationOfText(R"({"event": "announcement.published", "id": 4})"));
  foundation::testing::settleUi();
  EXPECT_EQ(pendingIds(), QList<qint64>({1, 2, 3, 4}));
  EXPECT_EQ(calls_.count(u"GET /api/v1/announcements/pending"_s), 2);
}

TEST_F(AnnouncementsControllerTest, AFailedLoadLetsTheUserThrough) {
  failLoad_ = true;
  open(7);
  EXPECT_TRUE(pendingIds().isEmpty());
  EXPECT_FALSE(container_->read(announcementsControllerProvider).hasError());
  EXPECT_FALSE(container_->read(pendingAnnouncementsGateProvider));
}

}  // namespace
}  // namespace halvoren
