// How a failed directory request reads: the feature's code prefix, the status when the code says nothing, the
// message and its fallbacks, the cause, the reasons of a feature's enum and the exception's text form.
#include "app/core/teams/panes/team_directory_failure.h"

#include "foundation/http/http_exception.h"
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
using FailureKind = TeamDirectoryFailureKind;

HttpException refused(int status, std::optional<QString> code,
                      std::optional<QString> message = std::nullopt) {
  auto options = std::make_shared<foundation::RequestOptions>();
  HttpResponse reply;
  reply.requestOptions = options;
  reply.statusCode = status;
  if (code || message) {
    Json error = Json::object();
    if (code) error["code"] = code->toStdString();
    if (message) error["message"] = message->toStdString();
    reply.data = foundation::ResponseData(Json{{"success", false}, {"error", error}});
  }
  return HttpException(HttpErrorKind::badResponse, options, reply, nullptr, u"bad response"_s);
}

TEST(TeamDirectoryFailureTest, KindFromTheFeaturesCodeElseTheStatus) {
  struct Case {
    int status;
    std::optional<QString> code;
    FailureKind kind;
  };
  const Case cases[] = {
      {403, u"USER.NO_WORKSPACE"_s, FailureKind::noWorkspace},
      {403, u"TEAM.MODULE_DISABLED"_s, FailureKind::moduleDisabled},
      {400, u"TEAM.NOT_IN_DIRECTORY"_s, FailureKind::notInDirectory},
      {400, u"TEAM.NOT_FOUND"_s, FailureKind::notInDirectory},
      {404, u"TEAM.NO_LEADER"_s, FailureKind::noLeader},
      {404, u"TEAM.SELF_LEADER"_s, FailureKind::selfLeader},
      // Another feature's code says nothing here: the status decides.
      {403, u"OTHER.MODULE_DISABLED"_s, FailureKind::unknown},
      {400, u"OTHER.NO_LEADER"_s, FailureKind::messageTooShort},
      {404, u"team.no_leader"_s, FailureKind::notInDirectory},
      {400, std::nullopt, FailureKind::messageTooShort},
      {404, std::nullopt, FailureKind::notInDirectory},
      {500, std::nullopt, FailureKind::unknown},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readTeamDirectoryFailure(refused(c.status, c.code), u"TEAM").kind, c.kind)
        << c.status << " " << c.code.value_or(u"-"_s).toStdString();
  }
}

TEST(TeamDirectoryFailureTest, KeepsTheServersMessageAndTheCause) {
  const TeamDirectoryFailure read =
      readTeamDirectoryFailure(refused(400, u"TEAM.NO_LEADER"_s, u"No leader yet"_s), u"TEAM");
  EXPECT_EQ(read.message, u"No leader yet"_s);
  ASSERT_TRUE(read.cause);
  try {
    std::rethrow_exception(read.cause);
  } catch (const HttpException& e) {
    ASSERT_TRUE(e.response());
    EXPECT_EQ(e.response()->statusCode, 400);
  }
  EXPECT_EQ(readTeamDirectoryFailure(refused(500, std::nullopt), u"TEAM").message, std::nullopt);
}

enum class DirectoryReason {
  noWorkspace,
  moduleDisabled,
  ownOnly,
  notInDirectory,
  noLeader,
  selfLeader,
  messageTooShort,
  unknown
};

TEST(TeamDirectoryFailureTest, ReasonsOfAFeatureGoBothWaysByName) {
  for (int k = 0; k <= int(FailureKind::unknown); ++k) {
    const auto kind = FailureKind(k);
    const DirectoryReason reason = teamDirectoryReason<DirectoryReason>(kind);
    EXPECT_EQ(teamDirectoryKindOf(reason), kind) << toString(kind).toStdString();
  }
  EXPECT_EQ(teamDirectoryReason<DirectoryReason>(FailureKind::selfLeader), DirectoryReason::selfLeader);
  EXPECT_EQ(teamDirectoryKindOf(DirectoryReason::ownOnly), std::nullopt);
}

TEST(TeamDirectoryFailureTest, TextFormNamesTheFeaturesTypes) {
  const TeamDirectoryError error(u"TeamsDirectoryException", u"TeamsDirectoryErrorReason", u"noLeader"_s,
                                 u"No leader"_s, nullptr);
  EXPECT_EQ(error.toString(), u"TeamsDirectoryException(TeamsDirectoryErrorReason.noLeader, No leader)"_s);
  EXPECT_EQ(error.message(), u"No leader"_s);
  EXPECT_EQ(TeamDirectoryError(u"T", u"R", u"unknown"_s, std::nullopt, nullptr).toString(),
            u"T(R.unknown, null)"_s);
}

}  // namespace
}  // namespace halvoren
