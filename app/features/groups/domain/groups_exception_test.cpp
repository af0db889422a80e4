// How a failed exchange becomes a GroupsException: the status 401 first, then the server's code, then the
// status alone; the message and the cause it keeps; its text form.
#include "app/features/groups/domain/groups_exception.h"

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

TEST(MapGroupsHttpExceptionTest, ReasonFromStatusAndCode) {
  struct Case {
    int status;
    std::optional<QString> code;
    GroupsErrorReason reason;
  };
  const Case cases[] = {
      {401, u"GROUP.NOT_FOUND"_s, GroupsErrorReason::unauthorized},
      {401, std::nullopt, GroupsErrorReason::unauthorized},
      {500, u"GROUP.LAST_LEADER"_s, GroupsErrorReason::lastLeader},
      {404, u"GROUP.CHAT_NOT_READY"_s, GroupsErrorReason::chatNotReady},
      {400, u"group.not_found"_s, GroupsErrorReason::unknown},
      {404, u"group.not_found"_s, GroupsErrorReason::notFound},
      {400, u" GROUP.NOT_FOUND"_s, GroupsErrorReason::unknown},
      {403, u"GROUP.MODULE_DISABLED"_s, GroupsErrorReason::moduleDisabled},
      {400, u"GROUP.CHAT_NO_OWNER"_s, GroupsErrorReason::chatNoOwner},
      {400, u"GROUP.MEMBER_NOT_IN_WORKSPACE"_s, GroupsErrorReason::memberNotInWorkspace},
      {409, u"GROUP.CHAT_ALREADY_BOUND"_s, GroupsErrorReason::chatAlreadyBound},
      {403, u"GROUP.CHAT_BIND_FORBIDDEN"_s, GroupsErrorReason::chatBindForbidden},
      {403, u"GROUP.CHAT_BIND_OUTSIDER"_s, GroupsErrorReason::chatBindOutsider},
      {404, u"GROUP.CHAT_NOT_FOUND"_s, GroupsErrorReason::chatNotFound},
      {400, u"GROUP.NO_CHAT"_s, GroupsErrorReason::noChat},
      {400, u"GROUP.MEMBER_IS_LEADER"_s, GroupsErrorReason::memberIsLeader},
      {400, u"GROUP.ATTENDANCE_DISABLED"_s, GroupsErrorReason::attendanceDisabled},
      {400, u"GROUP.ATTENDANCE_INVALID_MEMBER"_s, GroupsErrorReason::attendanceInvalidMember},
      {404, u"GROUP.MEETING_NOT_FOUND"_s, GroupsErrorReason::meetingNotFound},
      {409, u"MESSENGER.LAST_OWNER"_s, GroupsErrorReason::lastOwner},
      {400, u"CHAT.PARTICIPANT_NOT_ELIGIBLE"_s, GroupsErrorReason::participantNotEligible},
      {429, u"SOMETHING.ELSE"_s, GroupsErrorReason::rateLimited},
      {403, std::nullopt, GroupsErrorReason::forbidden},
      {404, std::nullopt, GroupsErrorReason::notFound},
      {500, std::nullopt, GroupsErrorReason::unknown},
      {200, std::nullopt, GroupsErrorReason::unknown},
  };
  for (const Case& c : cases) {
    const GroupsException mapped = mapGroupsHttpException(refused(c.status, c.code, u"Server says"_s));
    EXPECT_EQ(mapped.reason(), c.reason) << c.status << " " << c.code.value_or(u"<none>"_s).toStdString();
    EXPECT_EQ(mapped.message(), u"Server says"_s);
    ASSERT_TRUE(mapped.cause().has_value());
    EXPECT_EQ(mapped.cause()->response()->statusCode, c.status);
  }
}

TEST(MapGroupsHttpExceptionTest, ABodyThatIsNoEnvelopeGivesNoMessage) {
  const GroupsException emptyNotFound = mapGroupsHttpException(refused(404, std::nullopt));
  EXPECT_EQ(emptyNotFound.reason(), GroupsErrorReason::notFound);
  EXPECT_FALSE(emptyNotFound.message().has_value());

  auto options = std::make_shared<foundation::RequestOptions>();
  HttpResponse proxyPage;
  proxyPage.requestOptions = options;
  proxyPage.statusCode = 502;
  proxyPage.data = foundation::ResponseData(u"<html>Bad gateway</html>"_s);
  const GroupsException proxy =
      mapGroupsHttpException(HttpException(HttpErrorKind::badResponse, options, proxyPage));
  EXPECT_EQ(proxy.reason(), GroupsErrorReason::unknown);
  EXPECT_FALSE(proxy.message().has_value());
}

// Without a reply nothing is a message to show ("Connection refused" is the transport's English): the screens
// say to check the connection in the app's language.
TEST(MapGroupsHttpExceptionTest, AFailureWithoutReplyCarriesNoMessageOnlyItsCause) {
  auto options = std::make_shared<foundation::RequestOptions>();
  const GroupsException timeout = mapGroupsHttpException(
      HttpException(HttpErrorKind::receiveTimeout, options, std::nullopt, nullptr, u"Receive timed out"_s));
  EXPECT_EQ(timeout.reason(), GroupsErrorReason::unknown);
  EXPECT_EQ(timeout.message(), std::nullopt);
  ASSERT_TRUE(timeout.cause().has_value());
  EXPECT_EQ(timeout.cause()->kind(), HttpErrorKind::receiveTimeout);

  const GroupsException silent =
      mapGroupsHttpException(HttpException(HttpErrorKind::connectionError, options));
  EXPECT_FALSE(silent.message().has_value());
}

TEST(GroupsExceptionTest, TextFormNamesTheReasonAndTheMessage) {
  EXPECT_EQ(GroupsException(GroupsErrorReason::lastLeader, u"Keep one leader"_s).toString(),
            u"GroupsException(GroupsErrorReason.lastLeader): Keep one leader"_s);
  EXPECT_EQ(GroupsException::unreadableReply().toString(), u"GroupsException(GroupsErrorReason.unknown): "_s);
  EXPECT_EQ(GroupsException::unreadableReply().reason(), GroupsErrorReason::unknown);
  EXPECT_FALSE(GroupsException::unreadableReply().message().has_value());
  EXPECT_FALSE(GroupsException::unreadableReply().cause().has_value());
  EXPECT_STREQ(GroupsException(GroupsErrorReason::rateLimited).what(),
               "GroupsException(GroupsErrorReason.rateLimited): ");
}

}  // namespace
}  // namespace halvoren
