// ctest-label: realtime (loopback sockets and servers, on real time)
// The events' materials, feeds and public page on the local test backend: the slides of a session carry an
// event media key and its file is a PDF served to a member only, every feed request issues a feed of its own
// whose address keeps a query, and the public page of the summer conference is open to anybody while an
// unknown one is not found.
#include "tests/support/test_backend.h"

#include "app/features/events/data/event_feeds_gateway.h"
#include "app/features/events/data/events_repository.h"
#include "app/features/events/data/public_event_repository.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/http_client.h"
#include "foundation/http/qt_http_transport.h"
#include "foundation/testing/run_async.h"
#include "halvoren_api/api/auth_api.h"

#include <gtest/gtest.h>

namespace halvoren::testing {
namespace events_materials_backend_test {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;
using foundation::testing::runTask;

class EventsMaterialsBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
  }

  std::shared_ptr<foundation::HttpClient> client() {
    return std::make_shared<foundation::HttpClient>(
        foundation::BaseOptions{.baseUrl = backend_.baseUrl()},
        std::make_shared<foundation::QtHttpTransport>(realClock_));
  }

  std::shared_ptr<foundation::HttpClient> signIn(const QString& phone) {
    auto signedIn = client();
    api::AuthApi auth(signedIn);
    runTask(auth.sendOtp(api::SendOtpRequest{.phone = phone}));
    const auto reply = runTask(auth.verifyOtp(api::VerifyOtpRequest{
        .phone = phone,
        .code = backend_.sentCode(phone).value_or(QString()),
        .deviceInfo = api::DeviceInfo{.deviceId = u"d-"_s + phone,
                                      .deviceName = u"Desk"_s,
                                      .platform = api::DeviceInfoPlatformEnum::DESKTOP}}));
    signedIn->options().headers.set(u"Authorization"_s,
                                    u"Bearer "_s + reply.data.value().data.tokens.value().accessToken);
    return signedIn;
  }

  foundation::FakeClock clock_{DateTime::utc(2030, 6, 15, 9)};
  foundation::SystemClock realClock_;
  TestBackend backend_{clock_};
};

TEST_F(EventsMaterialsBackendTest, TheSlidesCarryAnEventMediaKeyAndFeedsKeepTheirQuery) {
  std::shared_ptr<foundation::HttpClient> member = signIn(TestBackend::demoPhone());
  EventsRepository events(member);
  const QList<SessionMaterial> materials = runTask(events.getSessionMaterials(6, 602));
  ASSERT_EQ(materials.size(), 2);
  EXPECT_EQ(materials[0].kind, u"LINK"_s);
  EXPECT_EQ(materials[1].mediaKey, u"events/6/602/slides.pdf"_s);
  EXPECT_EQ(materials[1].sizeBytes, 1536);

  EventFeedsGateway feeds(member);
  const EventFeedSubscription mine = runTask(feeds.createFeedSubscription(6, EventFeedScopeValue::my));
  const EventFeedSubscription all = runTask(feeds.createFeedSubscription(6, EventFeedScopeValue::all));
  EXPECT_EQ(mine.scope, EventFeedScopeValue::my);
  EXPECT_EQ(all.scope, EventFeedScopeValue::all);
  EXPECT_NE(mine.id, all.id);
  ASSERT_TRUE(mine.feedUrl);
  EXPECT_TRUE(mine.feedUrl->contains(u'?') && mine.feedUrl->contains(u'&')) << mine.feedUrl->toStdString();
}

TEST_F(EventsMaterialsBackendTest, ThePublicPageIsOpenToAnybodyAndAnUnknownEventIsNotFound) {
  PublicEventRepository repository(client());
  const events::PublicEvent event =
      runTask(repository.fetchPublicEvent(u"grace-church"_s, u"summer-conference"_s));
  EXPECT_EQ(event.id, 6);
  EXPECT_FALSE(event.sessions.isEmpty());
  EXPECT_FALSE(event.speakers.isEmpty());
  EXPECT_EQ(event.timezone, u"Europe/Moscow"_s);
  std::optional<PublicEventErrorReason> refusal;
  try {
    runTask(repository.fetchPublicEvent(u"grace-church"_s, u"no-such-event"_s));
  } catch (const PublicEventException& e) {
    refusal = e.reason();
  }
  EXPECT_EQ(refusal, PublicEventErrorReason::eventNotFound);
}

}  // namespace
}  // namespace events_materials_backend_test
}  // namespace halvoren::testing
