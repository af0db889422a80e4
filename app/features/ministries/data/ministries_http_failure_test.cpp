// How a failed exchange becomes a MinistriesException: no reply first, then the status 401, then the server's
// code, then the status alone; and the message it keeps.
#include "app/features/ministries/data/ministries_http_failure.h"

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

HttpException refusedWith(int status, std::optional<QString> code, std::optional<QString> message) {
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

TEST(MapMinistriesHttpFailureTest, ReasonFromStatusThenCodeThenStatus) {
  struct Case {
    int status;
    std::optional<QString> code;
    MinistriesErrorReason reason;
  };
  const std::optional<QString> none;
  const Case cases[] = {
      {401, u"MINISTRY.NOT_FOUND"_s, MinistriesErrorReason::unauthorized},
      {401, none, MinistriesErrorReason::unauthorized},
      {403, u"MINISTRY.MODULE_DISABLED"_s, MinistriesErrorReason::moduleDisabled},
      {404, u"MINISTRY.NOT_FOUND"_s, MinistriesErrorReason::notFound},
      {409, u"MINISTRY.LAST_LEADER"_s, MinistriesErrorReason::lastLeader},
      {400, u"MINISTRY.CHAT_NO_OWNER"_s, MinistriesErrorReason::chatNoOwner},
      {400, u"MINISTRY.MEMBER_NOT_IN_WORKSPACE"_s, MinistriesErrorReason::memberNotInWorkspace},
      {409, u"MINISTRY.CHAT_ALREADY_BOUND"_s, MinistriesErrorReason::chatAlreadyBound},
      {403, u"MINISTRY.CHAT_BIND_FORBIDDEN"_s, MinistriesErrorReason::chatBindForbidden},
      {403, u"MINISTRY.CHAT_BIND_OUTSIDER"_s, MinistriesErrorReason::chatBindOutsider},
      {404, u"MINISTRY.CHAT_NOT_FOUND"_s, MinistriesErrorReason::chatNotFound},
      {409, u"MINISTRY.CHAT_NOT_READY"_s, MinistriesErrorReason::chatNotReady},
      {400, u"MINISTRY.NO_CHAT"_s, MinistriesErrorReason::noChat},
      {400, u"MINISTRY.MEMBER_IS_LEADER"_s, MinistriesErrorReason::memberIsLeader},
      {409, u"MESSENGER.LAST_OWNER"_s, MinistriesErrorReason::lastOwner},
      {400, u"CHAT.PARTICIPANT_NOT_ELIGIBLE"_s, MinistriesErrorReason::participantNotEligible},
      {409, u"MINISTRY.PARENT_CYCLE"_s, MinistriesErrorReason::parentCycle},
      {409, u"MINISTRY.TREE_TOO_DEEP"_s, MinistriesErrorReason::treeTooDeep},
      {409, u"MINISTRY.PARENT_ARCHIVED"_s, MinistriesErrorReason::parentArchived},
      {404, u"MINISTRY.PARENT_NOT_FOUND"_s, MinistriesErrorReason::parentNotFound},
      {400, u"MINISTRY.PARENT_SELF"_s, MinistriesErrorReason::parentSelf},
      // A code of another feature, or in another case, falls to the status.
      {403, u"GROUP.MODULE_DISABLED"_s, MinistriesErrorReason::forbidden},
      {400, u"ministry.parent_cycle"_s, MinistriesErrorReason::unknown},
      {403, none, MinistriesErrorReason::forbidden},
      {404, none, MinistriesErrorReason::notFound},
      {429, u"SOMETHING.ELSE"_s, MinistriesErrorReason::rateLimited},
      {409, none, MinistriesErrorReason::unknown},
      {500, none, MinistriesErrorReason::unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.code.value_or(u"<none>"_s).toStdString());
    const MinistriesException mapped =
        mapMinistriesHttpFailure(refusedWith(c.status, c.code, u"Server says"_s));
    EXPECT_EQ(mapped.reason(), c.reason);
    EXPECT_EQ(mapped.message(), u"Server says"_s);
  }
}

TEST(MapMinistriesHttpFailureTest, TheMessageComesFromTheEnvelopeAndNeverFromTheTransport) {
  const MinistriesException bare = mapMinistriesHttpFailure(refusedWith(404, std::nullopt, std::nullopt));
  EXPECT_EQ(bare.reason(), MinistriesErrorReason::notFound);
  EXPECT_FALSE(bare.message().has_value());

  auto options = std::make_shared<foundation::RequestOptions>();
  const MinistriesException timeout = mapMinistriesHttpFailure(
      HttpException(HttpErrorKind::receiveTimeout, options, std::nullopt, nullptr, u"Receive timed out"_s));
  EXPECT_EQ(timeout.reason(), MinistriesErrorReason::unknown);
  EXPECT_EQ(timeout.message(), std::nullopt) << "the transport's words never reach a screen";
}

}  // namespace
}  // namespace halvoren
