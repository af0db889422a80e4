#include "app/features/groups/presentation/detail/group_public_card_labels.h"
#include "app/features/groups/presentation/map/group_map_markers.h"
#include "app/features/groups/presentation/map/group_map_sheet.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

#include <limits>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

const AppLocalizations& en() { return lookupAppLocalizations(u"en"_s); }
const AppLocalizations& ru() { return lookupAppLocalizations(u"ru"_s); }
const AppLocalizations& in(const char* language) { return QByteArray(language) == "ru" ? ru() : en(); }

api::GroupPublicCard card(qint64 id = 1) {
  api::GroupPublicCard c;
  c.id = id;
  c.name = u"Group "_s + QString::number(id);
  return c;
}

api::GroupDirectoryLeader leader(QString first, std::optional<QString> last) {
  api::GroupDirectoryLeader l;
  l.userId = 1;
  l.firstName = std::move(first);
  l.lastName = std::move(last);
  return l;
}

TEST(GroupPublicCardLabels, DistanceHasOneDigitAfterAPointInEveryLanguage) {
  const struct {
    const char* language;
    std::optional<double> km;
    std::optional<QString> expected;
  } cases[] = {
      {"en", 2.345, u"2.3 km"_s},         {"en", 12.0, u"12.0 km"_s},
      {"en", 0.04, u"0.0 km"_s},          {"en", 0.06, u"0.1 km"_s},
      {"ru", 2.345, u"2.3 км"_s},         {"ru", 1234.56, u"1234.6 км"_s},
      {"en", std::nullopt, std::nullopt}, {"en", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
  };
  for (const auto& c : cases) {
    api::GroupPublicCard g = card();
    g.distanceKm = c.km;
    EXPECT_EQ(groupPublicDistanceLabel(g, in(c.language)), c.expected)
        << c.language << " " << c.km.value_or(-1);
  }
}

TEST(GroupPublicCardLabels, ScheduleIsTheShortWeekdayAndTheTimeAsStored) {
  const struct {
    const char* language;
    std::optional<qint64> day;
    std::optional<QString> time;
    std::optional<QString> expected;
  } cases[] = {
      {"en", 3, u"19:00"_s, u"Wed · 19:00"_s},
      {"ru", 3, u"19:00"_s, u"Ср · 19:00"_s},
      {"en", 1, u"7:30 pm"_s, u"Mon · 7:30 pm"_s},
      {"en", 7, std::nullopt, u"Sun"_s},
      {"en", 5, u""_s, u"Fri"_s},
      {"en", 0, u"19:00"_s, std::nullopt},
      {"en", 8, u"19:00"_s, std::nullopt},
      {"en", std::nullopt, u"19:00"_s, std::nullopt},
  };
  for (const auto& c : cases) {
    api::GroupPublicCard g = card();
    g.dayOfWeek = c.day;
    g.meetingTime = c.time;
    EXPECT_EQ(groupPublicScheduleLabel(g, in(c.language)), c.expected)
        << c.language << " " << c.day.value_or(-1);
  }
}

TEST(GroupPublicCardLabels, MetroPrefersTheStationNameOverTheFreeText) {
  const struct {
    std::optional<QString> station;
    std::optional<QString> freeText;
    std::optional<QString> expected;
  } cases[] = {
      {u"Arbatskaya"_s, u"near Arbat"_s, u"Arbatskaya"_s}, {u""_s, u"near Arbat"_s, u"near Arbat"_s},
      {std::nullopt, u"near Arbat"_s, u"near Arbat"_s},    {u""_s, u""_s, std::nullopt},
      {std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    api::GroupPublicCard g = card();
    g.nearestStationName = c.station;
    g.nearestMetro = c.freeText;
    EXPECT_EQ(groupPublicMetroLabel(g), c.expected) << c.station.value_or(u"-"_s).toStdString();
  }
}

TEST(GroupPublicCardLabels, LeadersUseFullNamesElseFallBackToFirstNames) {
  using Leaders = std::optional<QList<api::GroupDirectoryLeader>>;
  const struct {
    const char* name;
    Leaders leaders;
    QStringList firstNames;
    QStringList names;
    std::optional<QString> enLabel;
  } cases[] = {
      {"full names",
       Leaders({leader(u"Anna"_s, u"Petrova"_s), leader(u"Boris"_s, std::nullopt)}),
       {u"Ann"_s},
       {u"Anna Petrova"_s, u"Boris"_s},
       u"Leaders: \u2068Anna Petrova\u2069, \u2068Boris\u2069"_s},
      {"leaders without names fall back",
       Leaders({leader(u""_s, u" "_s), leader(u" "_s, std::nullopt)}),
       {u"Vera"_s, u""_s, u"Gleb"_s},
       {u"Vera"_s, u"Gleb"_s},
       u"Leaders: \u2068Vera\u2069, \u2068Gleb\u2069"_s},
      {"no leaders list", std::nullopt, {u"Dina"_s}, {u"Dina"_s}, u"Leaders: \u2068Dina\u2069"_s},
      {"nothing", Leaders(QList<api::GroupDirectoryLeader>{}), {u" "_s}, {}, std::nullopt},
  };
  for (const auto& c : cases) {
    api::GroupPublicCard g = card();
    g.leaders = c.leaders;
    g.leaderFirstNames = c.firstNames;
    EXPECT_EQ(groupPublicLeaderNames(g), c.names) << c.name;
    EXPECT_EQ(groupPublicLeadersLabel(g, en()), c.enLabel) << c.name;
  }
  api::GroupPublicCard g = card();
  g.leaderFirstNames = {u"Dina"_s};
  EXPECT_EQ(groupPublicLeadersLabel(g, ru()), u"Лидеры: \u2068Dina\u2069"_s);
}

TEST(GroupMapSheet, LinesFollowWhatTheCardKnowsInTheirFixedOrder) {
  using Kind = GroupMapSheetLineKind;
  api::GroupPublicCard full = card(7);
  full.distanceKm = 1.26;
  full.address = u"Tverskaya 1"_s;
  full.dayOfWeek = 2;
  full.meetingTime = u"19:30"_s;
  full.nearestStationName = u"Pushkinskaya"_s;
  full.leaderFirstNames = {u"Anna"_s};
  api::GroupPublicCard sparse = card(8);
  sparse.address = u""_s;
  sparse.nearestMetro = u"near the park"_s;
  const struct {
    const char* name;
    api::GroupPublicCard card;
    const char* language;
    QList<GroupMapSheetLine> expected;
  } cases[] = {
      {"everything, English",
       full,
       "en",
       {{Kind::distance, u"1.3 km"_s},
        {Kind::address, u"Tverskaya 1"_s},
        {Kind::schedule, u"Tue · 19:30"_s},
        {Kind::metro, u"m. \u2068Pushkinskaya\u2069"_s},
        {Kind::leaders, u"Leaders: \u2068Anna\u2069"_s}}},
      {"everything, Russian",
       full,
       "ru",
       {{Kind::distance, u"1.3 км"_s},
        {Kind::address, u"Tverskaya 1"_s},
        {Kind::schedule, u"Вт · 19:30"_s},
        {Kind::metro, u"м. \u2068Pushkinskaya\u2069"_s},
        {Kind::leaders, u"Лидеры: \u2068Anna\u2069"_s}}},
      {"an empty address and the free-text metro",
       sparse,
       "en",
       {{Kind::metro, u"m. \u2068near the park\u2069"_s}}},
      {"nothing known", card(9), "en", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(groupMapSheetLines(c.card, in(c.language)), c.expected) << c.name;
}

TEST(GroupMapSheet, BodyMarksTheViewersGroupAndDetailsRunsTheAction) {
  api::GroupPublicCard g = card(42);
  g.address = u"Tverskaya 1"_s;
  for (const bool mine : {true, false}) {
    QWidget host;
    int opened = 0;
    QWidget* body = buildGroupMapSheetBody(
        g, mine, [&opened] { ++opened; }, ru(), &host);
    EXPECT_EQ(body->objectName(), u"group-map-sheet-42"_s);
    auto* mark = body->findChild<KitLabel*>(u"group-map-sheet-mine"_s);
    EXPECT_EQ(mark != nullptr, mine);
    if (mark) {
      EXPECT_EQ(mark->text(), u"Вы участник этой группы"_s);
    }
    EXPECT_NE(body->findChild<QWidget*>(u"group-map-sheet-line-address"_s), nullptr);
    EXPECT_EQ(body->findChild<QWidget*>(u"group-map-sheet-line-schedule"_s), nullptr);
    auto* details = body->findChild<PrimaryButton*>(u"group-map-sheet-details-42"_s);
    ASSERT_NE(details, nullptr);
    details->tap();
    EXPECT_EQ(opened, 1) << "mine " << mine;
  }
}

TEST(GroupMapMarkers, PinIsGreenAndLargerForTheViewersOwnGroupInEitherTheme) {
  for (const bool dark : {false, true}) {
    QWidget scope;
    setTheme(&scope, dark ? HalvorenTheme::dark() : HalvorenTheme::light());
    const GroupMapPinLook mine = groupMapPinLook(true, &scope);
    const GroupMapPinLook other = groupMapPinLook(false, &scope);
    EXPECT_EQ(mine, (GroupMapPinLook{40, kitColors(&scope).green})) << "dark " << dark;
    EXPECT_EQ(other, (GroupMapPinLook{36, colors(&scope).accent})) << "dark " << dark;
    EXPECT_NE(mine.color, other.color);
  }
}

TEST(GroupMapMarkers, PinTakesTheTapOverItsWholeBoxAndTheDotTakesNone) {
  int taps = 0;
  GroupMapPin pin(5, false, [&taps] { ++taps; });
  EXPECT_EQ(pin.objectName(), u"guest-groups-map-pin-5"_s);
  EXPECT_EQ(pin.size(), QSize(40, 40));
  pin.tap();
  EXPECT_EQ(taps, 1);
  GroupMapMyLocationDot dot;
  EXPECT_EQ(dot.size(), QSize(44, 44));
  EXPECT_TRUE(dot.testAttribute(Qt::WA_TransparentForMouseEvents));
  auto* core = dot.findChild<QWidget*>(u"guest-groups-map-my-location-core"_s);
  ASSERT_NE(core, nullptr);
  EXPECT_EQ(core->geometry(), QRect(12, 12, 20, 20));
}

}  // namespace
}  // namespace halvoren
