#include "app/features/chat/data/chat_exception.h"

#include "app/core/errors/module_disabled_exception.h"
#include "foundation/http/http_testing.h"
#include "halvoren_api/api/chat_folder_api.h"
#include "halvoren_api/src/api/api_testing.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::HttpErrorKind;
using foundation::Json;
using namespace Qt::StringLiterals;

class ChatExceptionTest : public api::testing::ApiTest {
 protected:
  // Sends one request answered by `reply` and maps its failure as the chat repository does.
  ChatException failWith(FakeReply reply) {
    transport->enqueue(std::move(reply));
    try {
      foundation::testing::runTask(clock, api::ChatFolderApi(client).getMyChatFolders());
    } catch (...) {
      try {
        throwAsChatException(std::current_exception());
      } catch (const ChatException& e) {
        return e;
      }
    }
    ADD_FAILURE() << "the request did not fail with a ChatException";
    return ChatException(ChatErrorReason::unknown, std::nullopt);
  }

  static Json errorBody(const char* code, const char* message = nullptr) {
    Json error = {{"code", code}};
    if (message) error["message"] = message;
    return {{"success", false}, {"data", nullptr}, {"error", error}};
  }
};

TEST_F(ChatExceptionTest, StatusAndCodeTogetherPickTheReason) {
  using R = ChatErrorReason;
  struct Case {
    int status;
    const char* code;  // nullptr: no error object at all
    R reason;
  };
  const Case cases[] = {
      {401, "MESSENGER.NOT_PARTICIPANT", R::unauthorized},
      {401, nullptr, R::unauthorized},
      {403, "MESSENGER.NOT_PARTICIPANT", R::notParticipant},
      {404, "MESSENGER.NOT_PARTICIPANT", R::notParticipant},
      {404, "MESSENGER.LAST_OWNER", R::chatNotFound},
      {400, "MESSENGER.LAST_OWNER", R::lastOwner},
      {403, "MESSENGER.CHAT_PIN_LIMIT", R::unknown},
      {400, "MESSENGER.CHAT_PIN_LIMIT", R::chatPinLimit},
      {403, "MESSENGER.PIN_LIMIT_EXCEEDED", R::pinLimit},
      {403, "MESSENGER.CANNOT_DELETE_MESSAGE", R::notAllowed},
      {400, "MESSENGER.INVALID_CHAT_TYPE", R::invalidChatType},
      {409, "MESSENGER.INVALID_CHAT_TYPE", R::invalidChatType},
      {403, "MESSENGER.INVALID_CHAT_TYPE", R::unknown},
      {410, "MESSENGER.INVITE_EXHAUSTED", R::inviteExhausted},
      {404, "MESSENGER.INVITE_NOT_FOUND", R::inviteNotFound},
      {403, "CHANNEL.NOT_ELIGIBLE", R::channelNotEligible},
      {403, "messenger.not_owner", R::unknown},  // codes compare exactly
      {429, "MESSENGER.POLL_CLOSED", R::rateLimited},
      {429, nullptr, R::rateLimited},
      {404, nullptr, R::chatNotFound},
      {410, "SOMETHING.ELSE", R::unknown},
      {503, nullptr, R::unknown},
      {500, "MESSENGER.NOT_OWNER", R::unknown},
  };
  for (const Case& c : cases) {
    const Json body = c.code ? errorBody(c.code) : Json{{"success", false}};
    const ChatException e = failWith(FakeReply::json(c.status, body));
    EXPECT_EQ(e.reason(), c.reason) << c.status << " " << (c.code ? c.code : "(none)");
    EXPECT_FALSE(e.isNetwork()) << c.status << ": the server answered";
  }
}

TEST_F(ChatExceptionTest, MessageComesFromTheEnvelopeAndNeverFromTheTransport) {
  const ChatException refused =
      failWith(FakeReply::json(400, errorBody("MESSENGER.POLL_CLOSED", "Опрос закрыт")));
  EXPECT_EQ(refused.message(), std::optional<QString>(u"Опрос закрыт"_s));
  EXPECT_STREQ(refused.what(), "ChatException(ChatErrorReason.pollClosed): Опрос закрыт");

  const ChatException plain = failWith(FakeReply::text(502, u"<html>bad gateway</html>"_s, u"text/html"_s));
  EXPECT_EQ(plain.reason(), ChatErrorReason::unknown);
  EXPECT_EQ(plain.message(), std::nullopt);

  const ChatException timeout = failWith(FakeReply::fail(HttpErrorKind::connectionTimeout, u"timed out"_s));
  EXPECT_EQ(timeout.reason(), ChatErrorReason::unknown);
  EXPECT_EQ(timeout.message(), std::nullopt) << "the transport's words never reach a screen";
  EXPECT_TRUE(timeout.isNetwork());
}

TEST_F(ChatExceptionTest, OnlyFailuresWithoutAnAnswerAreNetworkFailures) {
  struct Case {
    const char* what;
    FakeReply reply;
    bool network;
  };
  Case cases[] = {
      {"connection refused", FakeReply::fail(HttpErrorKind::connectionError), true},
      {"connect time-out", FakeReply::fail(HttpErrorKind::connectionTimeout), true},
      {"bad certificate", FakeReply::fail(HttpErrorKind::badCertificate), true},
      {"receive time-out", FakeReply::fail(HttpErrorKind::receiveTimeout), true},
      {"cancelled", FakeReply::fail(HttpErrorKind::cancel), false},
      // The server answered with a body the client cannot read: retrying soon would change nothing, and an
      // outbox row failing this way must not stay pending for ever.
      {"2xx that does not decode", FakeReply::json(200, envelope(Json{{"folders", "nope"}})), false},
      {"2xx that is not JSON", FakeReply::text(200, u"hello"_s), false},
      {"503", FakeReply::json(503, Json::object()), false},
  };
  for (Case& c : cases) {
    const ChatException e = failWith(std::move(c.reply));
    EXPECT_EQ(e.isNetwork(), c.network) << c.what;
    EXPECT_EQ(e.reason(), ChatErrorReason::unknown) << c.what;
    EXPECT_TRUE(e.cause()) << c.what;
  }
}

TEST_F(ChatExceptionTest, TextFormAndFailuresWithoutCause) {
  const ChatException notFound(ChatErrorReason::chatNotFound, std::nullopt);
  EXPECT_EQ(notFound.toString(), u"ChatException(ChatErrorReason.chatNotFound): "_s);
  EXPECT_FALSE(notFound.isNetwork());

  const ChatException empty = ChatException::emptyResponse(u"Empty chat response"_s);
  EXPECT_EQ(empty.reason(), ChatErrorReason::unknown);
  EXPECT_FALSE(empty.cause());
  EXPECT_FALSE(empty.isNetwork());
  EXPECT_EQ(empty.message(), std::optional<QString>(u"Empty chat response"_s));
}

TEST_F(ChatExceptionTest, OtherFailuresPassThroughUnchanged) {
  EXPECT_THROW(throwAsChatException(std::make_exception_ptr(foundation::StateError(u"x"_s))),
               foundation::StateError);
  // A disabled module is still recognisable through the cause.
  const ChatException e(
      ChatErrorReason::unknown, std::nullopt,
      std::make_exception_ptr(ModuleDisabledException(u"CHAT.MODULE_DISABLED"_s, std::nullopt)));
  EXPECT_TRUE(isModuleDisabledError(e.cause()));
}

}  // namespace
}  // namespace halvoren
