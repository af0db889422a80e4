// The shared reading of a team feature's failures, seen through a feature whose enums list their values in
// an order of their own: reasons cross by name, the feature's code prefix decides which codes are
// its own, and the screens' text rule keeps a transport's words away from the user.
#include "app/core/teams/form/team_viewer_role.h"
#include "app/core/teams/form/teams_exception.h"
#include "app/core/teams/form/teams_http_failure.h"

#include "foundation/json/json.h"

#include <gtest/gtest.h>

#include <memory>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::HttpErrorKind;
using foundation::HttpException;
using foundation::HttpResponse;
using foundation::Json;

// Reversed against the shared order, with the feature's own reason in the middle.
enum class CrewReason {
  rateLimited,
  forbidden,
  participantNotEligible,
  lastOwner,
  memberIsLeader,
  noChat,
  shipSunk,
  chatNotReady,
  chatNotFound,
  chatBindOutsider,
  chatBindForbidden,
  chatAlreadyBound,
  memberNotInWorkspace,
  chatNoOwner,
  lastLeader,
  notFound,
  moduleDisabled,
  unauthorized,
  unknown,
};

constexpr TeamsOwnReason<CrewReason> kCrewOwn[] = {{u"CREW.SHIP_SUNK", CrewReason::shipSunk, u"shipSunk"}};

HttpException refusedWith(int status, std::optional<QString> code, std::optional<QString> message) {
  auto options = std::make_shared<foundation::RequestOptions>();
  HttpResponse reply;
  reply.requestOptions = options;
  reply.statusCode = status;
  Json error = Json::object();
  if (code) error["code"] = code->toStdString();
  if (message) error["message"] = message->toStdString();
  reply.data = foundation::ResponseData(Json{{"success", false}, {"error", error}});
  return HttpException(HttpErrorKind::badResponse, options, reply, nullptr, u"bad response"_s);
}

HttpException withoutReply() {
  return HttpException(HttpErrorKind::connectionError, std::make_shared<foundation::RequestOptions>(),
                       std::nullopt, nullptr, u"Connection refused"_s);
}

class CrewException : public TeamsException {
 public:
  CrewException(std::optional<QString> message, std::optional<HttpException> cause)
      : TeamsException(u"CrewException", u"CrewReason.unknown"_s, std::move(message), std::move(cause)) {}
};

TEST(TeamsHttpFailureTest, ReasonsCrossByNameUnderTheFeaturesPrefix) {
  struct Case {
    int status;
    std::optional<QString> code;
    CrewReason reason;
  };
  const std::optional<QString> none;
  const Case cases[] = {
      {401, u"CREW.SHIP_SUNK"_s, CrewReason::unauthorized},
      {409, u"CREW.LAST_LEADER"_s, CrewReason::lastLeader},
      {400, u"CREW.MODULE_DISABLED"_s, CrewReason::moduleDisabled},
      {409, u"MESSENGER.LAST_OWNER"_s, CrewReason::lastOwner},
      {400, u"CHAT.PARTICIPANT_NOT_ELIGIBLE"_s, CrewReason::participantNotEligible},
      {409, u"CREW.SHIP_SUNK"_s, CrewReason::shipSunk},
      {403, u"CREW.SHIP_SUNK"_s, CrewReason::shipSunk},
      // Another feature's code is no code of this one: the status decides.
      {409, u"GROUP.LAST_LEADER"_s, CrewReason::unknown},
      {404, u"GROUP.SHIP_SUNK"_s, CrewReason::notFound},
      {403, none, CrewReason::forbidden},
      {429, u"crew.last_leader"_s, CrewReason::rateLimited},
      {500, none, CrewReason::unknown},
  };
  for (const Case& c : cases) {
    const TeamsFailure<CrewReason> mapped =
        mapTeamsHttpFailure<CrewReason>(refusedWith(c.status, c.code, u"said"_s), u"CREW", kCrewOwn);
    EXPECT_EQ(mapped.reason, c.reason) << c.status << " " << c.code.value_or(u"-"_s).toStdString();
    EXPECT_EQ(mapped.message, u"said"_s);
  }
}

TEST(TeamsHttpFailureTest, NoReplyKeepsNoTransportWords) {
  const TeamsFailure<CrewReason> mapped = mapTeamsHttpFailure<CrewReason>(withoutReply(), u"CREW", kCrewOwn);
  EXPECT_EQ(mapped.reason, CrewReason::unknown);
  EXPECT_EQ(mapped.message, std::nullopt);
}

TEST(TeamsHttpFailureTest, ReasonTextNamesSharedAndOwnReasons) {
  EXPECT_EQ(teamsReasonText<CrewReason>(CrewReason::lastLeader, kCrewOwn), u"lastLeader"_s);
  EXPECT_EQ(teamsReasonText<CrewReason>(CrewReason::rateLimited, kCrewOwn), u"rateLimited"_s);
  EXPECT_EQ(teamsReasonText<CrewReason>(CrewReason::shipSunk, kCrewOwn), u"shipSunk"_s);
  EXPECT_EQ(teamsReasonText<CrewReason>(CrewReason::unknown, kCrewOwn), u"unknown"_s);
}

TEST(TeamsExceptionTest, FailureTextShowsOnlyWhatAServerSaid) {
  const QString fallback = u"Try again"_s;
  EXPECT_EQ(teamsFailureText(CrewException(u"Full"_s, refusedWith(409, std::nullopt, u"Full"_s)), fallback),
            u"Full"_s);
  EXPECT_EQ(teamsFailureText(CrewException(u"Full"_s, std::nullopt), fallback), u"Full"_s);
  // A message an interceptor kept from a reply it gave up on still came with no reply.
  EXPECT_EQ(teamsFailureText(CrewException(u"Kept"_s, withoutReply()), fallback), fallback);
  EXPECT_EQ(teamsFailureText(CrewException(u""_s, std::nullopt), fallback), fallback);
  EXPECT_EQ(CrewException(std::nullopt, std::nullopt).toString(), u"CrewException(CrewReason.unknown): "_s);
}

TEST(TeamViewerRoleTest, WireWordsAreComparedExactly) {
  struct Case {
    QString wire;
    TeamViewerRole role;
  };
  const Case cases[] = {
      {u"ADMIN"_s, TeamViewerRole::admin},   {u"RESPONSIBLE"_s, TeamViewerRole::responsible},
      {u"LEADER"_s, TeamViewerRole::leader}, {u"MEMBER"_s, TeamViewerRole::member},
      {u"admin"_s, TeamViewerRole::unknown}, {u"OWNER"_s, TeamViewerRole::unknown},
      {u""_s, TeamViewerRole::unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(parseTeamViewerRole(c.wire), c.role) << c.wire.toStdString();
}

}  // namespace
}  // namespace halvoren
