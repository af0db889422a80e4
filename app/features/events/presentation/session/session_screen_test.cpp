// A session's screen: what its body shows (parts, hosts, speakers, the hall and its details), the notes of a
// missing session and of a failed programme, and the materials: which rows they give, which links leave the
// client, what a failure shows, and that a busy row is not opened twice.
#include "app/features/events/presentation/session/session_screen.h"
#include "app/features/events/presentation/page/events_screen_testing.h"
#include "app/features/events/presentation/session/event_location_details.h"
#include "app/features/events/presentation/session/event_maps_launcher.h"
#include "app/features/events/presentation/session/session_material_opener.h"
#include "app/features/events/presentation/session/session_material_rules.h"
#include "app/features/events/presentation/session/session_speaker_row.h"

#include "app/core/config/config_providers.h"
#include "app/core/config/maps_config.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/media/deferred_avatar_images_testing.h"
#include "app/l10n/events_session_strings.h"

#include "foundation/async/completer.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <cmath>

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;
using testing::eventJson;
using testing::EventSpec;
using testing::scheduleJson;
using testing::sessionJson;

SessionMaterial materialOf(const char* kind, std::optional<QString> url = std::nullopt) {
  SessionMaterial m;
  m.id = 1;
  m.kind = QString::fromLatin1(kind);
  m.title = u"Slides"_s;
  m.url = std::move(url);
  return m;
}

TEST(SessionMaterialRulesTest, OnlyHttpAndHttpsLinksOpenAndSubtitlesFollowTheKind) {
  const struct {
    std::optional<QString> url;
    bool openable;
  } links[] = {{u"  HTTPS://example.org/a  "_s, true},
               {u"http://example.org"_s, true},
               {u"ftp://example.org/a"_s, false},
               {u"javascript:alert(1)"_s, false},
               {u"example.org/a"_s, false},
               {u"   "_s, false},
               {std::nullopt, false}};
  for (const auto& c : links) {
    EXPECT_EQ(isOpenableLink(materialOf("LINK", c.url)), c.openable)
        << c.url.value_or(u"<none>"_s).toStdString();
  }

  const MaterialSizeText kb = [](qint64 bytes) -> std::optional<QString> {
    return QString::number(bytes / 1024.0, 'f', 1) + u" KB"_s;
  };
  SessionMaterial file = materialOf("FILE");
  file.fileName = u"slides.pdf"_s;
  file.sizeBytes = 1536;
  EXPECT_EQ(materialSubtitle(file, kb), u"\u2068slides.pdf\u2069 · 1.5 KB"_s);
  file.sizeBytes = 0;
  EXPECT_EQ(materialSubtitle(file, kb), u"\u2068slides.pdf\u2069"_s);
  file.fileName = std::nullopt;
  EXPECT_EQ(materialSubtitle(file, kb), std::nullopt);
  file.sizeBytes = 2048;
  EXPECT_EQ(materialSubtitle(file, kb), u"2.0 KB"_s);

  EXPECT_EQ(materialSubtitle(materialOf("LINK", u"https://docs.example.org/a?b=1"_s), kb),
            u"docs.example.org"_s);
  EXPECT_EQ(materialSubtitle(materialOf("LINK"), kb), std::nullopt);
  EXPECT_EQ(materialSubtitle(materialOf("LINK", u"not a url at all"_s), kb), u"not a url at all"_s);
  EXPECT_EQ(materialSubtitle(materialOf("VIDEO", u"https://v.example.org/x"_s), kb), u"v.example.org"_s);
  // A link's host shows as every host the client shows: a Latin look-alike in its ASCII form, a name in the
  // script of its top-level domain as itself.
  EXPECT_EQ(materialSubtitle(materialOf("LINK", u"https://аррӏе.com/login"_s), kb), u"xn--80ak6aa92e.com"_s);
  EXPECT_EQ(materialSubtitle(materialOf("LINK", u"https://xn--80ak6aa92e.com/login"_s), kb),
            u"xn--80ak6aa92e.com"_s);
  EXPECT_EQ(materialSubtitle(materialOf("LINK", u"https://xn--e1afmkfd.xn--p1ai/"_s), kb), u"пример.рф"_s);
}

TEST(SessionMaterialOpenerTest, LinksAndFilesAnswerFalseOnEveryFailure) {
  QList<QUrl> opened;
  bool throwOnOpen = false;
  const SessionMaterialOpener::OpenLink openLink = [&](const QUrl& url) {
    if (throwOnOpen) throw Error(u"no browser"_s);
    opened.append(url);
    return true;
  };
  QList<MaterialFileHandOff> handed;
  bool shareFails = false;
  const MaterialFileShare share = [&](MaterialFileHandOff h) -> QCoro::Task<> {
    if (shareFails) throw Error(u"no share"_s);
    handed.append(h);
    co_return;
  };
  bool fetchFails = false;
  const SessionMaterialOpener::FetchFile fetch = [&](QString url) -> QCoro::Task<QString> {
    if (fetchFails) throw Error(u"404"_s);
    co_return u"/cache/"_s + url.section(u'/', -1);
  };
  const SessionMaterialOpener opener(fetch, openLink, share);
  EXPECT_TRUE(opener.openLink(materialOf("LINK", u" https://example.org/r "_s)));
  EXPECT_EQ(opened, QList<QUrl>({QUrl(u"https://example.org/r"_s)}));
  EXPECT_FALSE(opener.openLink(materialOf("LINK", u"file:///etc/passwd"_s)));
  EXPECT_EQ(opened.size(), 1);
  throwOnOpen = true;
  EXPECT_FALSE(opener.openLink(materialOf("LINK", u"https://example.org/r"_s)));

  auto shared = std::make_shared<const SessionMaterialOpener>(opener);
  const auto open = [&](std::optional<QString> url) {
    return foundation::testing::runAsync(
        [&]() { return openMaterialFile(shared, QRect(1, 2, 3, 4), url, materialOf("FILE"), 6, 602); });
  };
  EXPECT_TRUE(open(u"https://api.test/api/v1/media/event/6:602:slides.pdf/original"_s));
  ASSERT_EQ(handed.size(), 1);
  EXPECT_EQ(handed[0].localPath, u"/cache/original"_s);
  EXPECT_EQ(handed[0].sessionId, 602);
  EXPECT_EQ(handed[0].origin, QRect(1, 2, 3, 4));
  EXPECT_FALSE(open(std::nullopt));
  EXPECT_FALSE(open(QString()));
  fetchFails = true;
  EXPECT_FALSE(open(u"https://api.test/x"_s));
  fetchFails = false;
  shareFails = true;
  EXPECT_FALSE(open(u"https://api.test/x"_s));
  const auto noCache = std::make_shared<const SessionMaterialOpener>(
      SessionMaterialOpener::fromCache(nullptr, openLink, share));
  EXPECT_FALSE(foundation::testing::runAsync([&]() {
    return openMaterialFile(noCache, std::nullopt, u"https://api.test/x"_s, materialOf("FILE"), 6, 602);
  }));
  EXPECT_EQ(handed.size(), 1);
}

TEST(EventLocationDetailsTest, ALocationHasDetailsOnlyWithAnAddressDirectionsOrAnEventPhoto) {
  EventLocation hall{.id = 3, .name = u"Hall B"_s};
  EXPECT_FALSE(locationHasContent(hall));
  hall.address = u"   "_s;
  hall.mediaKeys = {u"https://cdn.example.org/a.jpg"_s, u"events/6/photo.jpg"_s, u"events/x/3/a.jpg"_s};
  EXPECT_FALSE(locationHasContent(hall));
  hall.mediaKeys.append(u" /events/6/3/hall.jpg "_s);
  EXPECT_TRUE(locationHasContent(hall));
  EXPECT_EQ(eventGalleryKeys(hall.mediaKeys), QList<QString>({u" /events/6/3/hall.jpg "_s}));
  hall.mediaKeys.clear();
  hall.directions = u"Second floor"_s;
  EXPECT_TRUE(locationHasContent(hall));
  hall.directions = std::nullopt;
  hall.address = u"Tverskaya 1"_s;
  EXPECT_TRUE(locationHasContent(hall));
  EXPECT_EQ(mapsUriFor(QUrl(u"https://yandex.ru"_s), u"  Tverskaya 1 "_s).toString(QUrl::FullyEncoded),
            u"https://yandex.ru/maps/?text=Tverskaya%201"_s);
}

class SessionScreenTest : public testing::EventsScreenFixture {
 protected:
  Json conference() {
    Json seminar = sessionJson({.id = 41, .title = "Seminar A", .registration = true});
    seminar["speakerIds"] = {62, 99, 61};
    seminar["hostSpeakerIds"] = {61};
    seminar["locationId"] = 3;
    seminar["effectiveLocationId"] = 3;
    seminar["description"] = "About the letters";
    Json part = sessionJson({.id = 42, .title = "Part one"});
    part["parentSessionId"] = 41;
    part["requiresRegistration"] = true;
    seminar["parts"] = Json::array({part});
    Json plain = sessionJson({.id = 43, .title = "Lunch"});
    plain["locationId"] = 4;  // no effective hall: no "Hall"
    Json schedule = scheduleJson(eventJson(EventSpec{.id = 6}), {seminar, plain});
    schedule["speakers"] = Json::array({{{"id", 61}, {"name", "Anna Petrova"}, {"bio", "Pastor and teacher"}},
                                        {{"id", 62}, {"name", "Boris Orlov"}}});
    schedule["locations"] = Json::array({{{"id", 3},
                                          {"name", "Hall B"},
                                          {"address", "Tverskaya 1"},
                                          {"directions", "Second floor"},
                                          {"mediaKeys", Json::array({"events/6/3/hall.jpg"})}}});
    return schedule;
  }

  void open(qint64 sessionId, std::vector<foundation::Override> extra = {}) {
    extra.push_back(routerOverride({"/home", "/events/:eventId", "/events/:eventId/sessions/:sessionId"}));
    extra.push_back(appEnvironmentProvider.overrideWithValue(AppEnvironment(AppEnvironment::beta)));
    startEvents(QSize(420, 1400), std::move(extra));
    place(new SessionScreen(*container_, {.eventId = 6, .sessionId = sessionId}));
  }
};

TEST_F(SessionScreenTest, AHallPhotoIsTheOriginalDecodedAtThePixelRatioTimes128) {
  startEvents();
  auto images = std::make_shared<DeferredAvatarImages>();
  setAvatarImages(window_.get(), images);
  auto* gallery =
      place(new EventLocationGallery({u"https://cdn.example.org/a.jpg"_s, u"events/6/3/hall.jpg"_s}));
  ASSERT_EQ(images->requested, QStringList{u"https://api.test/api/v1/media/event/6:3:hall.jpg/original"_s});
  EXPECT_EQ(images->cacheKeys.value(0), u"event:6:3:hall.jpg:original"_s);
  EXPECT_EQ(images->caps.value(0), int(std::ceil(gallery->devicePixelRatioF() * 128)));
  // Answered, so that no load is left waiting when the test ends.
  images->fail(images->requested.value(0));
  settle();
}

TEST_F(SessionScreenTest, TheBodyShowsPartsHostsSpeakersInTheirOrderAndTheHallWithItsDetails) {
  serveSchedule(6, conference());
  serveMySchedule(6, testing::myScheduleJson(eventJson(EventSpec{.id = 6})));
  answer(u"GET /api/v1/events/6/sessions/41/materials"_s, ok(Json::array()));
  open(41);
  EXPECT_EQ(find<KitLabel>(u"session-title"_s)->text(), u"Seminar A"_s);
  EXPECT_TRUE(shown(u"session-description"_s));
  EXPECT_TRUE(shown(u"session-sign-up"_s));
  EXPECT_TRUE(shown(u"event-session-row-42"_s));
  QWidget* hosts = find(u"session-hosts"_s);
  ASSERT_TRUE(hosts);
  EXPECT_TRUE(hosts->findChild<QWidget*>(u"session-speaker-61"_s));
  // Speakers follow the session's ids; 99 has no speaker and is skipped.
  QWidget* speakers = find(u"session-speakers"_s);
  ASSERT_TRUE(speakers);
  QStringList order;
  for (auto* row : speakers->findChildren<SessionSpeakerRow*>()) order << row->objectName();
  EXPECT_EQ(order, QStringList({u"session-speaker-62"_s, u"session-speaker-61"_s}));
  EXPECT_FALSE(speakers->findChild<SessionSpeakerRow*>(u"session-speaker-62"_s)->opensBio());
  EXPECT_TRUE(speakers->findChild<SessionSpeakerRow*>(u"session-speaker-61"_s)->opensBio());
  EXPECT_TRUE(shown(u"session-location-3"_s));
  EXPECT_TRUE(shown(u"event-location-address-3"_s));
  EXPECT_TRUE(shown(u"event-location-maps-3"_s));
  EXPECT_TRUE(shown(u"session-location-directions-3"_s));
  EXPECT_TRUE(shown(u"session-location-gallery"_s));
  EXPECT_FALSE(shown(u"session-materials-heading"_s));

  click(u"event-session-row-42"_s);
  EXPECT_EQ(topLocation(), u"/events/6/sessions/42"_s);
}

TEST_F(SessionScreenTest, APartOpensOnItsOwnScreenWithoutSignUpAndAHallOnlyByItsEffectiveId) {
  serveSchedule(6, conference());
  serveMySchedule(6, testing::myScheduleJson(eventJson(EventSpec{.id = 6})));
  open(42);
  EXPECT_EQ(find<KitLabel>(u"session-title"_s)->text(), u"Part one"_s);
  EXPECT_FALSE(find(u"session-sign-up"_s));
  stop();
  serveSchedule(6, conference());
  open(43);
  EXPECT_EQ(find<KitLabel>(u"session-title"_s)->text(), u"Lunch"_s);
  EXPECT_FALSE(find(u"session-location-4"_s));
  EXPECT_FALSE(find(u"session-hosts"_s));
}

TEST_F(SessionScreenTest, AMissingSessionAndAFailedProgrammeShowTheirNotes) {
  serveSchedule(6, conference());
  open(77);
  EXPECT_EQ(find<KitLabel>(u"session-note"_s)->text(), u"Session not found"_s);
  stop();
  answer(u"GET /api/v1/events/6/schedule"_s, refusal(500, "INTERNAL"));
  open(41);
  EXPECT_EQ(find<KitLabel>(u"session-note"_s)->text(), u"Couldn't load events"_s);
}

TEST_F(SessionScreenTest, MaterialsListInOrderAndALinkThatIsNotWebShowsTheErrorToast) {
  serveSchedule(6, conference());
  answer(u"GET /api/v1/events/6/sessions/43/materials"_s,
         ok(Json::array(
             {{{"id", 2}, {"kind", "LINK"}, {"title", "Notes"}, {"ordering", 0}, {"url", "ftp://x.org/n"}},
              {{"id", 1},
               {"kind", "FILE"},
               {"title", "Slides"},
               {"ordering", 1},
               {"mediaKey", "not-an-event-key"},
               {"fileName", "slides.pdf"},
               {"sizeBytes", 1536}}})));
  std::vector<foundation::Override> o;
  o.push_back(sessionMaterialSizeFormatterProvider.overrideWithValue(MaterialSizeFormatter(
      [](qint64 bytes, const MaterialSizeUnits& u) { return QString::number(bytes) + u' ' + u.bytes; })));
  open(43, std::move(o));
  ASSERT_TRUE(shown(u"session-materials-heading"_s));
  EXPECT_EQ(find<KitLabel>(u"session-material-subtitle-1"_s)->text(), u"\u2068slides.pdf\u2069 · 1536 B"_s);
  EXPECT_EQ(find<KitLabel>(u"session-material-subtitle-2"_s)->text(), u"x.org"_s);
  click(u"session-material-2"_s);
  EXPECT_EQ(shownToast(), u"Could not open the material"_s);
  // A file whose key is not an event media key fails the same way, and the row is usable again.
  click(u"session-material-1"_s);
  EXPECT_EQ(shownToast(), u"Could not open the material"_s);
  EXPECT_FALSE(find(u"session-material-1"_s)->findChild<QWidget*>(u"session-material-busy"_s)->isVisible());
}

TEST_F(SessionScreenTest, ABusyMaterialRowIsNotOpenedTwice) {
  serveSchedule(6, conference());
  answer(u"GET /api/v1/events/6/sessions/43/materials"_s,
         ok(Json::array({{{"id", 1},
                          {"kind", "FILE"},
                          {"title", "Slides"},
                          {"ordering", 0},
                          {"mediaKey", "events/6/43/slides.pdf"}}})));
  int fetches = 0;
  foundation::Completer<QString> gate;
  std::vector<foundation::Override> o;
  o.push_back(sessionMaterialOpenerProvider.overrideWithValue(std::make_shared<const SessionMaterialOpener>(
      [&fetches, gate](QString) -> QCoro::Task<QString> {
        ++fetches;
        co_return co_await gate.future();
      },
      nullptr, [](MaterialFileHandOff) -> QCoro::Task<> { co_return; })));
  open(43, std::move(o));
  click(u"session-material-1"_s);
  EXPECT_TRUE(find(u"session-material-1"_s)->findChild<QWidget*>(u"session-material-busy"_s)->isVisible());
  click(u"session-material-1"_s);
  EXPECT_EQ(fetches, 1);
  gate.complete(u"/cache/slides.pdf"_s);
  settle();
  EXPECT_FALSE(find(u"session-material-1"_s)->findChild<QWidget*>(u"session-material-busy"_s)->isVisible());
  EXPECT_EQ(shownToast(), QString());
}

TEST_F(SessionScreenTest, OpenInMapsTappedTwiceOpensOneMapAndAFailureShowsTheToast) {
  serveSchedule(6, conference());
  int opens = 0;
  bool mapsOpen = true;
  std::vector<foundation::Override> o;
  o.push_back(eventMapsLauncherProvider.overrideWithValue(
      std::make_shared<const EventMapsLauncher>(QUrl(u"https://yandex.ru"_s), [&](const QUrl&) {
        ++opens;
        // A second tap while this one runs finds the guard set.
        EXPECT_TRUE(eventMapsOpening());
        return mapsOpen;
      })));
  open(41, std::move(o));
  click(u"event-location-maps-3"_s);
  EXPECT_EQ(opens, 1);
  EXPECT_FALSE(eventMapsOpening());
  mapsOpen = false;
  click(u"event-location-maps-3"_s);
  EXPECT_EQ(shownToast(), u"Couldn't open maps"_s);
}

}  // namespace
}  // namespace halvoren
