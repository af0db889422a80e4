// The event form's remembered choices as stored text: what reads as nothing, what is skipped, what fails the
// read as a whole, the reminder offsets' order, the template slots, and the audiences of another workspace.
#include "app/features/calendar/domain/event_form_prefs.h"

#include "foundation/async/error.h"
#include "foundation/json/json.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;

QString textOf(const Json& json) { return QString::fromUtf8(foundation::dumpJson(json)); }

Json templateJson(const char* title, qint64 calendarId) {
  return {{"title", title}, {"calendarId", calendarId}};
}

EventFormTemplate made(const QString& title, qint64 calendarId) {
  EventFormTemplate t;
  t.title = title;
  t.calendarId = calendarId;
  return t;
}

TEST(EventFormPrefsTest, StoredTextOfAnotherShapeReadsAsNothingStored) {
  struct Case {
    const char* name;
    std::optional<QString> stored;
  };
  const Case cases[] = {
      {"nothing stored", std::nullopt},
      {"not JSON", u"{\"calendarId\": 3"_s},
      {"an array", u"[1, 2]"_s},
      {"a text", u"\"3\""_s},
      {"an object without a calendar", u"{\"durationMinutes\": 30}"_s},
      {"a calendar id that is a text", u"{\"calendarId\": \"3\"}"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decodeEventLastUsed(c.stored), std::nullopt);
    EXPECT_TRUE(decodeEventTemplates(c.stored).isEmpty());
  }
}

TEST(EventFormPrefsTest, TemplatesWithoutATitleOrCalendarAreSkippedAndAtMostFiveAreRead) {
  Json stored = Json::array();
  stored.push_back(templateJson("", 1));
  stored.push_back(Json{{"title", "No calendar"}});
  stored.push_back(7);
  for (int i = 0; i < 7; ++i)
    stored.push_back(templateJson(QByteArray("T" + QByteArray::number(i)).constData(), i));
  const QList<EventFormTemplate> read = decodeEventTemplates(textOf(stored));
  ASSERT_EQ(read.size(), 5);
  EXPECT_EQ(read.first().title, u"T0"_s);
  EXPECT_EQ(read.last().title, u"T4"_s);
  EXPECT_EQ(read.first().audiencePreset, u"all"_s);
  EXPECT_FALSE(read.first().allDay);
}

TEST(EventFormPrefsTest, AFieldOfTheWrongTypeFailsTheWholeRead) {
  const Json wrong[] = {
      {{"calendarId", 3}, {"durationMinutes", "30"}},
  };
  EXPECT_THROW(decodeEventLastUsed(textOf(wrong[0])), Error);
  Json list = Json::array({templateJson("Ok", 1), {{"title", "Bad"}, {"calendarId", 2}, {"location", 5}}});
  EXPECT_THROW(decodeEventTemplates(textOf(list)), Error);
  list = Json::array({{{"title", "Bad"}, {"calendarId", 2}, {"startMinutesOfDay", 9.5}}});
  EXPECT_THROW(decodeEventTemplates(textOf(list)), Error);
}

TEST(EventFormPrefsTest, ReminderOffsetsReadAsDistinctIntegersAscendingOrTheOlderSingleOffset) {
  struct Case {
    const char* name;
    Json list;
    Json legacy;
    QList<int> expected;
  };
  const Case cases[] = {
      {"duplicates, texts and a descending order",
       Json::array({60, "10", 15, 60, 1.5, 5}),
       nullptr,
       {5, 15, 60}},
      {"only the older single offset", nullptr, 30, {30}},
      {"the list wins over the older offset", Json::array(), 30, {}},
      {"neither", nullptr, "30", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decodeReminderOffsets(c.list, c.legacy), c.expected);
    Json stored = {{"calendarId", 1}};
    if (!c.list.is_null()) stored["reminderOffsets"] = c.list;
    if (!c.legacy.is_null()) stored["reminderOffsetMinutes"] = c.legacy;
    EXPECT_EQ(decodeEventLastUsed(textOf(stored))->reminderOffsets, c.expected);
  }
}

TEST(EventFormPrefsTest, AllDayIsOnlyTheLiteralTrue) {
  struct Case {
    Json value;
    bool allDay;
  };
  const Case cases[] = {{true, true}, {false, false}, {"true", false}, {1, false}, {nullptr, false}};
  for (const Case& c : cases) {
    Json one = templateJson("Camp", 1);
    one["allDay"] = c.value;
    EXPECT_EQ(decodeEventTemplates(textOf(Json::array({one}))).first().allDay, c.allDay) << c.value.dump();
  }
}

TEST(EventFormPrefsTest, WrittenTemplatesCarryEveryKeyInOrderAndReadBackTheSame) {
  EventFormTemplate t = made(u"Prayer"_s, 4);
  t.startMinutesOfDay = 19 * 60;
  t.durationMinutes = 90;
  t.reminderOffsets = {10, 60};
  t.location = u"Hall"_s;
  t.audienceId = 12;
  t.audienceName = u"Leaders"_s;
  t.workspaceId = 1;
  const Json json = t.toJson();
  QStringList keys;
  for (auto it = json.begin(); it != json.end(); ++it) keys.append(QString::fromStdString(it.key()));
  EXPECT_EQ(keys,
            (QStringList{u"title"_s, u"calendarId"_s, u"startMinutesOfDay"_s, u"durationMinutes"_s,
                         u"allDay"_s, u"reminderOffsets"_s, u"location"_s, u"audiencePreset"_s,
                         u"audienceId"_s, u"audienceName"_s, u"minAge"_s, u"maxAge"_s, u"workspaceId"_s}));
  EXPECT_TRUE(json["minAge"].is_null());
  EXPECT_EQ(decodeEventTemplates(encodeEventTemplates({t})), QList<EventFormTemplate>{t});

  EventLastUsed last{.calendarId = 4, .durationMinutes = std::nullopt, .reminderOffsets = {15}};
  EXPECT_EQ(textOf(last.toJson()), u"{\"calendarId\":4,\"durationMinutes\":null,\"reminderOffsets\":[15]}"_s);
  EXPECT_EQ(decodeEventLastUsed(textOf(last.toJson())), last);
}

TEST(EventFormPrefsTest, ATemplateTakesTheHeadOfItsSlotAndTheSixthPushesTheOldestOut) {
  QList<EventFormTemplate> list;
  list = pushEventTemplate(list, made(u"Prayer"_s, 1));
  list = pushEventTemplate(list, made(u"Prayer"_s, 2));
  list = pushEventTemplate(list, made(u"  PRAYER "_s, 1));
  ASSERT_EQ(list.size(), 2) << "the same title in two calendars gives two templates";
  EXPECT_EQ(list[0].title, u"  PRAYER "_s);
  EXPECT_EQ(list[1].calendarId, 2);
  for (int i = 0; i < 4; ++i) list = pushEventTemplate(list, made(u"T%1"_s.arg(i), 9));
  ASSERT_EQ(list.size(), 5);
  EXPECT_EQ(list[0].title, u"T3"_s);
  EXPECT_EQ(list[4].title, u"  PRAYER "_s) << "the oldest, Prayer of calendar 2, is gone";
}

TEST(EventFormPrefsTest, ANamedAudienceIsKeptOnlyInTheWorkspaceTheTemplateWasMadeIn) {
  EventFormTemplate here = made(u"Here"_s, 1);
  here.audienceId = 5;
  here.audienceName = u"Youth"_s;
  here.workspaceId = 1;
  EventFormTemplate elsewhere = here;
  elsewhere.title = u"Elsewhere"_s;
  elsewhere.workspaceId = 2;
  EventFormTemplate older = here;
  older.title = u"Older"_s;
  older.workspaceId.reset();
  const EventFormPrefs prefs = withAudiencesOf(EventFormPrefs{std::nullopt, {here, elsewhere, older}}, 1);
  EXPECT_EQ(prefs.templates[0].audienceId, 5);
  EXPECT_EQ(prefs.templates[0].audienceName, u"Youth"_s);
  EXPECT_EQ(prefs.templates[1].audienceId, std::nullopt);
  EXPECT_EQ(prefs.templates[1].audienceName, std::nullopt);
  EXPECT_EQ(prefs.templates[2].audienceId, std::nullopt);
  EXPECT_EQ(withAudiencesOf(prefs, std::nullopt).templates[0].audienceId, std::nullopt);
}

}  // namespace
}  // namespace halvoren
