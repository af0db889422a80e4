#include "app/core/navigation/app_routes.h"

#include "foundation/router/route_resolver.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

TEST(AppRoutesPathsTest, BuildsTheSchemeLocations) {
  const std::vector<std::pair<QString, QString>> cases = {
      {AppRoutes::homeWithModule(u"smallGroups"_s), u"/home?module=smallGroups"_s},
      {AppRoutes::homeWithSongSets(), u"/home?module=worship&songsTab=sets"_s},
      {AppRoutes::homeWithChat(12), u"/home?chat=12"_s},
      {AppRoutes::participantCapabilitiesPath(3, 4), u"/chat/3/participants/4/capabilities"_s},
      {AppRoutes::churchQuestionsPath(u"grace"_s), u"/c/grace/questions"_s},
      {AppRoutes::churchQuestionsPath(u"grace"_s, 7), u"/c/grace/questions?topic=7"_s},
      {AppRoutes::churchQuestionAskPath(u"grace"_s, std::nullopt), u"/c/grace/questions/ask"_s},
      {AppRoutes::groupJoinRequestPath(u"grace"_s, 7), u"/c/grace/groups/7/join"_s},
      {AppRoutes::groupMeetingSurveyPath(5, 9), u"/groups/5/meetings/9"_s},
      {AppRoutes::taskDutyEditPath(2), u"/tasks/duty/2/edit"_s},
      {AppRoutes::eventSessionPath(1, 2), u"/events/1/sessions/2"_s},
      {AppRoutes::settingsChatFolderEditPath(u"a b"_s), u"/settings/chat-folders/edit?id=a+b"_s},
      {AppRoutes::settingsChatFolderEditPath(u"x&module=tasks"_s),
       u"/settings/chat-folders/edit?id=x%26module%3Dtasks"_s},
      {AppRoutes::settingsStorageFilesPath(3), u"/settings/storage/files/3"_s},
      {AppRoutes::settingsStorageFilesPath(3, {.preselect = true}),
       u"/settings/storage/files/3?preselect=1"_s},
      {AppRoutes::settingsStorageFilesPath(
           3, {.kind = u"image"_s, .olderThanDays = 30, .minSizeBytes = 1024, .preselect = true}),
       u"/settings/storage/files/3?kind=image&olderThanDays=30&minSizeBytes=1024&preselect=1"_s},
      {AppRoutes::calendarEventDetailPath(9, std::nullopt), u"/calendar/events/9"_s},
      {AppRoutes::calendarEventDetailPath(9, foundation::DateTime::fromMicrosecondsSinceEpoch(500, true)),
       u"/calendar/events/9?occurrence=0"_s},
      {AppRoutes::calendarEventDetailPath(9, foundation::DateTime::fromMicrosecondsSinceEpoch(-500, true)),
       u"/calendar/events/9?occurrence=-1"_s},
  };
  for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
  EXPECT_EQ(AppRoutes::questionTopicIdFrom(u"/c/x/questions?topic=3"_s), 3);
  EXPECT_EQ(AppRoutes::questionTopicIdFrom(u"/c/x/questions?topic=a"_s), std::nullopt);
}

// Text from users or servers must never leave its segment: no extra segment, no query, no fragment.
TEST(AppRoutesPathsTest, TextSegmentsStayOneSegmentThroughTheRouter) {
  std::vector<foundation::Route> table;
  auto screen = [](const foundation::RouteState&) -> QWidget* { return nullptr; };
  table.push_back(foundation::Route::screen(u"/c/:slug"_s, screen));
  table.push_back(foundation::Route::screen(u"/c/:slug/event/:eventSlug"_s, screen));
  table.push_back(foundation::Route::screen(u"/u/:username"_s, screen));
  const QString hostile = u"a/b?x#y%20 z"_s;
  for (const QString& location :
       {AppRoutes::churchVitrinePath(hostile), AppRoutes::deepLinkProfilePath(hostile)}) {
    const auto r = foundation::resolveRoute(table, {}, location, {});
    ASSERT_EQ(r.outcome, foundation::RouteResolution::Outcome::matched) << location.toStdString();
    EXPECT_EQ(r.chain.back()->pattern.count(u'/'), 2) << location.toStdString();
    EXPECT_TRUE(r.state.queryParameters.isEmpty());
    EXPECT_EQ(r.state.pathParameters.values(), QStringList{hostile});
  }
  const auto poster =
      foundation::resolveRoute(table, {}, AppRoutes::churchEventPosterPath(u"a/b"_s, u"?module=x"_s), {});
  EXPECT_EQ(poster.state.pathParameters.value(u"slug"_s), u"a/b"_s);
  EXPECT_EQ(poster.state.pathParameters.value(u"eventSlug"_s), u"?module=x"_s);
}

// A server's slug of "." or ".." is one segment of text like any other, never the folder or its parent.
TEST(AppRoutesPathsTest, DotSlugsAreWrittenOutAndReadBack) {
  std::vector<foundation::Route> table;
  auto screen = [](const foundation::RouteState&) -> QWidget* { return nullptr; };
  table.push_back(foundation::Route::screen(u"/c/:slug/event/:eventSlug"_s, screen));
  for (const QString& slug : {u".."_s, u"."_s}) {
    const QString location = AppRoutes::churchEventPosterPath(u"grace-church"_s, slug);
    EXPECT_FALSE(location.split(u'/').contains(slug)) << location.toStdString();
    const auto poster = foundation::resolveRoute(table, {}, location, {});
    ASSERT_EQ(poster.outcome, foundation::RouteResolution::Outcome::matched) << location.toStdString();
    EXPECT_EQ(poster.state.pathParameters.value(u"eventSlug"_s), slug);
  }
}

}  // namespace
}  // namespace halvoren
