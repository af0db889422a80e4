// ctest-label: realtime (loopback sockets and servers, on real time)
// The events' materials, pictures, feeds and public pages on the local test backend: the slides of a session
// carry an event media key and its file is a PDF served to a member only; logos, banners, speakers' photos
// and halls' photos are pictures at any size the client asks for, to members and, on the
// public page, to anybody; every feed request issues a feed of its own whose address keeps a query; the
// public page of the summer conference is open to anybody while an unknown one is not found, and each public
// page's registration agrees with its registration form and knows the viewer's own submission.
#include "tests/support/test_backend.h"

#include "app/features/events/data/event_feeds_gateway.h"
#include "app/features/events/data/events_repository.h"
#include "app/features/events/data/public_event_repository.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/http_client.h"
#include "foundation/http/qt_http_transport.h"
#include "foundation/testing/run_async.h"
#include "halvoren_api/api/auth_api.h"
#include "halvoren_api/api/forms_public_api.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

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

  // The status of a GET of `path` and, for a picture, its size.
  std::pair<int, QSize> picture(const std::shared_ptr<foundation::HttpClient>& client, const QString& path) {
    auto request = client->compose(u"GET"_s, path);
    request->responseType = foundation::ResponseType::bytes;
    try {
      const foundation::HttpResponse reply = runTask(client->fetch(request));
      const QByteArray* bytes = reply.data.bytes();
      return {reply.statusCode.value_or(0), bytes ? QImage::fromData(*bytes).size() : QSize()};
    } catch (const foundation::HttpException& e) {
      return {e.response() ? e.response()->statusCode.value_or(0) : 0, QSize()};
    }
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

TEST_F(EventsMaterialsBackendTest, PicturesComeAtTheSizesTheClientAsksForAndNoOther) {
  std::shared_ptr<foundation::HttpClient> member = signIn(TestBackend::demoPhone());
  const EventSchedule conference = runTask(EventsRepository(member).getSchedule(6));
  ASSERT_EQ(conference.event.logoKey, u"events/6/0/logo.png"_s);
  ASSERT_EQ(conference.event.bannerKey, u"events/6/0/banner.png"_s);
  const QString media = u"/api/v1/media/event/6:0:"_s;
  struct Case {
    QString path;
    int status;
    QSize size;
  };
  const Case cases[] = {
      {media + u"logo.png/thumb-96"_s, 200, {96, 96}},
      {media + u"logo.png/thumb-240"_s, 200, {240, 240}},
      {media + u"logo.png/original"_s, 200, {512, 512}},
      {media + u"banner.png/thumb-720"_s, 200, {720, 405}},
      {media + u"banner.png/original"_s, 200, {1600, 900}},
      {media + u"speaker-61.png/thumb-240"_s, 200, {240, 240}},
      {media + u"hall-64-2.png/thumb-240"_s, 200, {240, 180}},
      {media + u"logo.png/thumb-128"_s, 200, {128, 128}},
      {media + u"banner.png/thumb-500"_s, 200, {500, 281}},
      {media + u"logo.png/thumb-0"_s, 404, {}},
      {media + u"logo.png/thumb-096"_s, 404, {}},
      {media + u"logo.png/ORIGINAL"_s, 404, {}},
      {media + u"no-such.png/original"_s, 404, {}},
  };
  for (const Case& c : cases) {
    const auto [status, size] = picture(member, c.path);
    EXPECT_EQ(status, c.status) << c.path.toStdString();
    if (c.status == 200) {
      EXPECT_EQ(size, c.size) << c.path.toStdString();
    }
  }

  // The public page names the same pictures at addresses anybody may fetch.
  PublicEventRepository repository(client());
  const events::PublicEvent poster =
      runTask(repository.fetchPublicEvent(u"grace-church"_s, u"summer-conference"_s));
  ASSERT_TRUE(poster.logoUrl && poster.bannerUrl);
  EXPECT_EQ(picture(client(), *poster.bannerUrl).first, 200);
  QString logo = *poster.logoUrl;
  logo.replace(u"/original"_s, u"/thumb-240"_s);
  EXPECT_EQ(picture(client(), logo), std::pair(200, QSize(240, 240)));
  ASSERT_FALSE(poster.speakers.isEmpty());
  EXPECT_TRUE(poster.speakers[0].photoUrl.has_value());
  EXPECT_EQ(picture(client(), u"/api/v1/public/media/event/16:0:logo.png/original"_s).first, 404)
      << "nothing of an event that is not published";
}

TEST_F(EventsMaterialsBackendTest, EachPostersRegistrationAgreesWithItsFormAndKnowsTheViewersSubmission) {
  struct Case {
    const char* what;
    QString phone;  // empty: nobody signed in
    QString eventSlug;
    std::optional<qint64> formId;
    bool open;
    bool submitted;
  };
  const Case cases[] = {
      {"a member registered for the retreat: already registered, and may register again",
       TestBackend::demoSecondPhone(), u"winter-retreat"_s, 22, true, true},
      {"a member who is not", TestBackend::demoPhone(), u"winter-retreat"_s, 22, true, false},
      {"the retreat of the church page's public form, to a visitor",
       {},
       u"winter-retreat"_s,
       22,
       true,
       false},
      {"the conference's registration, open to the members", TestBackend::demoPhone(), u"summer-conference"_s,
       24, true, false},
      {"an event without a registration form", {}, u"family-day"_s, std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PublicEventRepository repository(c.phone.isEmpty() ? client() : signIn(c.phone));
    const events::PublicEvent poster = runTask(repository.fetchPublicEvent(u"grace-church"_s, c.eventSlug));
    EXPECT_EQ(poster.registration.formId, c.formId);
    EXPECT_EQ(poster.registration.open, c.open);
    EXPECT_EQ(poster.registration.mySubmission.has_value(), c.submitted);
  }

  // The retreat's public form tells the poster's dates, and closes its registration before the event.
  const events::PublicEvent retreat =
      runTask(PublicEventRepository(client()).fetchPublicEvent(u"grace-church"_s, u"winter-retreat"_s));
  const api::PublicFormResponse form =
      runTask(api::FormsPublicApi(client()).getPublicForm(u"grace-church"_s, u"22"_s)).data.value().data;
  ASSERT_TRUE(form.eventBrief && form.registration);
  EXPECT_EQ(form.eventBrief->posterSlug, u"winter-retreat"_s);
  EXPECT_EQ(form.eventBrief->startsAt, retreat.startsAt);
  EXPECT_EQ(form.eventBrief->endsAt, retreat.endsAt);
  EXPECT_EQ(form.registration->closesAt, retreat.startsAt - std::chrono::hours(24 * 10));
  EXPECT_EQ(retreat.registration.closesAt, form.registration->closesAt);
}

}  // namespace
}  // namespace events_materials_backend_test
}  // namespace halvoren::testing
