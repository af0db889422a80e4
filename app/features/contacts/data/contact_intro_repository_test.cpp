#include "app/features/contacts/data/contact_intro_repository.h"

#include "app/features/contacts/data/contact_intro_exception.h"

#include "app/core/errors/failure_text.h"
#include "app/core/errors/rate_limit_exception.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <deque>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using foundation::testing::runTask;
using Reason = ContactIntroErrorReason;

Json introEnvelope(const Json& data) {
  return {{"success", true}, {"data", data}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}};
}

Json introRefusal(const char* code, const char* message = "refused", const char* kind = nullptr) {
  Json error = {{"code", code}, {"message", message}};
  if (kind) error["payload"] = {{"kind", kind}};
  return {{"success", false}, {"data", nullptr}, {"error", error}, {"meta", {{"requestId", "r"}}}};
}

class ContactIntroRepositoryTest : public ::testing::Test {
 protected:
  ContactIntroRepositoryTest() {
    transport_->setResponder([this](const foundation::TransportRequest& r) {
      requests_.push_back(r);
      if (replies_.empty()) return FakeReply::fail(foundation::HttpErrorKind::connectionError, u"offline"_s);
      FakeReply next = replies_.front();
      replies_.pop_front();
      return next;
    });
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    repo_ =
        std::make_shared<ContactIntroRepository>(std::make_shared<foundation::HttpClient>(base, transport_));
  }

  // The failure of `task`, which must fail with a ContactIntroException.
  template <typename T>
  ContactIntroException failureOf(QCoro::Task<T> task) {
    try {
      runTask(std::move(task));
    } catch (const ContactIntroException& e) {
      return e;
    }
    ADD_FAILURE() << "the call did not fail";
    return ContactIntroException(Reason::unknown, std::nullopt);
  }
  Json lastBody() const {
    return requests_.empty() || !requests_.back().body ? Json()
                                                       : foundation::parseJson(*requests_.back().body);
  }

  foundation::FakeClock clock_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(clock_);
  std::deque<FakeReply> replies_;
  std::vector<foundation::TransportRequest> requests_;
  std::shared_ptr<ContactIntroRepository> repo_;
};

TEST_F(ContactIntroRepositoryTest, InitiateReadsEachStatusAndRefusesAReplyMissingWhatItPromises) {
  struct Case {
    const char* name;
    Json data;
    std::optional<ContactIntroResult> result;
    QString missingMessage;
  };
  const std::vector<Case> cases = {
      {"connected", {{"status", "ALREADY_CONNECTED"}, {"chatId", 42}}, ContactIntroConnected{42}, {}},
      {"consent with a name",
       {{"status", "CONSENT_REQUIRED"}, {"connectWorkspaceId", 3}, {"connectWorkspaceName", "Hope Chapel"}},
       ContactIntroConsentRequired{u"Hope Chapel"_s},
       {}},
      {"consent without a name",
       {{"status", "CONSENT_REQUIRED"}, {"connectWorkspaceId", 3}},
       ContactIntroConsentRequired{std::nullopt},
       {}},
      {"pending", {{"status", "PENDING"}, {"introId", 9}}, ContactIntroPending{}, {}},
      {"connected without chat",
       {{"status", "ALREADY_CONNECTED"}},
       std::nullopt,
       u"Missing chatId in contact-intro response"_s},
      {"consent without workspace id",
       {{"status", "CONSENT_REQUIRED"}, {"connectWorkspaceName", "X"}},
       std::nullopt,
       u"Missing connectWorkspaceId in contact-intro response"_s},
      {"pending without intro id",
       {{"status", "PENDING"}},
       std::nullopt,
       u"Missing introId in contact-intro response"_s},
      {"empty body", nullptr, std::nullopt, u"Empty response from initiateContactIntro"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    replies_.push_back(FakeReply::json(200, c.data.is_null() ? Json(nullptr) : introEnvelope(c.data)));
    if (c.result) {
      EXPECT_EQ(runTask(repo_->initiate(7, std::nullopt, std::nullopt, std::nullopt)), *c.result);
    } else {
      const ContactIntroException e = failureOf(repo_->initiate(7, std::nullopt, std::nullopt, std::nullopt));
      EXPECT_EQ(e.reason(), Reason::unknown);
      EXPECT_EQ(e.serverMessage(), c.missingMessage);
    }
  }
}

TEST_F(ContactIntroRepositoryTest, InitiateSendsOnlyTheTextsItHas) {
  replies_.push_back(FakeReply::json(200, introEnvelope({{"status", "PENDING"}, {"introId", 1}})));
  runTask(repo_->initiate(7, std::nullopt, std::nullopt, std::nullopt));
  EXPECT_EQ(lastBody(), (Json{{"targetUserId", 7}}));
  EXPECT_EQ(requests_.back().url.path(), u"/api/v1/contact-intros"_s);

  replies_.push_back(FakeReply::json(200, introEnvelope({{"status", "PENDING"}, {"introId", 1}})));
  runTask(repo_->initiate(7, u"Hi"_s, u"1.0.0"_s, u"ab"_s));
  EXPECT_EQ(
      lastBody(),
      (Json{
          {"targetUserId", 7}, {"draftMessage", "Hi"}, {"consentVersion", "1.0.0"}, {"consentHash", "ab"}}));
}

TEST_F(ContactIntroRepositoryTest, RefusalsMapToTheirReasons) {
  struct Case {
    const char* name;
    FakeReply reply;
    Reason reason;
    std::optional<QString> message;
    std::optional<foundation::Duration> retryAfter;
  };
  const std::vector<Case> cases = {
      {"self", FakeReply::json(400, introRefusal("INTRO.SELF", "no")), Reason::self, u"no"_s, {}},
      {"peer", FakeReply::json(404, introRefusal("PEER.NOT_FOUND")), Reason::peerNotFound, u"refused"_s, {}},
      {"stale",
       FakeReply::json(409, introRefusal("CONSENT.STALE_VERSION")),
       Reason::staleVersion,
       u"refused"_s,
       {}},
      {"no workspace",
       FakeReply::json(403, introRefusal("USER.NO_WORKSPACE")),
       Reason::noWorkspace,
       u"refused"_s,
       {}},
      {"not found",
       FakeReply::json(404, introRefusal("INTRO.NOT_FOUND")),
       Reason::notFound,
       u"refused"_s,
       {}},
      {"not pending",
       FakeReply::json(409, introRefusal("INTRO.NOT_PENDING")),
       Reason::notPending,
       u"refused"_s,
       {}},
      {"401 whatever the code",
       FakeReply::json(401, introRefusal("INTRO.SELF")),
       Reason::unauthorized,
       u"refused"_s,
       {}},
      {"other code",
       FakeReply::json(400, introRefusal("REQUEST.INVALID")),
       Reason::unknown,
       u"refused"_s,
       {}},
      {"target limit with retry-after 30",
       FakeReply::json(429, introRefusal("INTRO.RATE_LIMIT", "slow", "target"))
           .withHeader(u"Retry-After"_s, u"30"_s),
       Reason::rateLimitedTarget, u"slow"_s, std::chrono::duration_cast<foundation::Duration>(30s)},
      {"retry-after 0",
       FakeReply::json(429, introRefusal("INTRO.RATE_LIMIT", "slow", "pair"))
           .withHeader(u"Retry-After"_s, u"0"_s),
       Reason::rateLimitedPair,
       u"slow"_s,
       {}},
      {"retry-after negative",
       FakeReply::json(429, introRefusal("INTRO.RATE_LIMIT", "slow", "caller"))
           .withHeader(u"Retry-After"_s, u"-5"_s),
       Reason::rateLimitedCaller,
       u"slow"_s,
       {}},
      {"retry-after not whole",
       FakeReply::json(429, introRefusal("INTRO.RATE_LIMIT", "slow", "probe"))
           .withHeader(u"Retry-After"_s, u"2.5"_s),
       Reason::rateLimitedProbe,
       u"slow"_s,
       {}},
      {"ip", FakeReply::json(429, introRefusal("X.Y", "slow", "ip")), Reason::rateLimitedIp, u"slow"_s, {}},
      {"unknown kind",
       FakeReply::json(429, introRefusal("INTRO.RATE_LIMIT", "slow", "moon")),
       Reason::rateLimited,
       u"slow"_s,
       {}},
      {"400 with the rate-limit code",
       FakeReply::json(400, introRefusal("INTRO.RATE_LIMIT", "slow")),
       Reason::rateLimited,
       u"slow"_s,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    replies_.push_back(c.reply);
    const ContactIntroException e = failureOf(repo_->decline(5));
    EXPECT_EQ(e.reason(), c.reason) << toString(e.reason()).toStdString();
    EXPECT_EQ(e.serverMessage(), c.message);
    EXPECT_EQ(e.retryAfter(), c.retryAfter);
    EXPECT_TRUE(e.cause().has_value());
  }
}

TEST_F(ContactIntroRepositoryTest, AFailureWithoutAReplyIsUnknownWithoutTheClientsDescription) {
  const ContactIntroException e = failureOf(repo_->listInbound());
  EXPECT_EQ(e.reason(), Reason::unknown);
  EXPECT_EQ(e.serverMessage(), std::nullopt) << "the transport's words never reach a screen";
  EXPECT_TRUE(failedWithoutReply(e.cause()));
  EXPECT_TRUE(e.toString().startsWith(u"ContactIntroException(ContactIntroErrorReason.unknown, "_s))
      << e.toString().toStdString();
}

TEST_F(ContactIntroRepositoryTest, ARateLimitTheInterceptorsWrappedIsReadFromTheReplyInside) {
  foundation::HttpResponse reply;
  reply.statusCode = 429;
  reply.data = foundation::ResponseData(Json(introRefusal("INTRO.RATE_LIMIT", "inner", "target")));
  reply.headers.set(u"retry-after"_s, u"12"_s);
  const foundation::HttpException inner(foundation::HttpErrorKind::badResponse, nullptr, reply);
  const foundation::HttpException outer(
      foundation::HttpErrorKind::unknown, nullptr, std::nullopt,
      std::make_exception_ptr(RateLimitException(std::nullopt, u"wrapper"_s, inner)));
  const ContactIntroException e = ContactIntroException::fromHttp(outer);
  EXPECT_EQ(e.reason(), Reason::rateLimitedTarget);
  EXPECT_EQ(e.serverMessage(), u"inner"_s);
  EXPECT_EQ(e.retryAfter(), std::chrono::duration_cast<foundation::Duration>(12s));
}

TEST_F(ContactIntroRepositoryTest, InboundItemsKeepTheServersOrderAndDropBlankTexts) {
  replies_.push_back(FakeReply::json(200, introEnvelope({{"items",
                                                          {{{"introId", 2},
                                                            {"initiatorUserId", 20},
                                                            {"firstName", "Anna"},
                                                            {"lastNameInitial", "P"},
                                                            {"username", "  "},
                                                            {"draftMessagePreview", " hi "},
                                                            {"createdAt", "2026-01-02T00:00:00Z"}},
                                                           {{"introId", 1},
                                                            {"initiatorUserId", 10},
                                                            {"firstName", "Bob"},
                                                            {"lastNameInitial", " "},
                                                            {"avatarUrl", ""},
                                                            {"createdAt", "2026-01-01T00:00:00Z"}}}}})));
  const QList<InboundIntro> intros = runTask(repo_->listInbound());
  ASSERT_EQ(intros.size(), 2);
  EXPECT_EQ(intros[0].introId, 2);
  EXPECT_EQ(intros[0].displayName(), u"Anna P."_s);
  EXPECT_EQ(intros[0].username, std::nullopt);
  EXPECT_EQ(intros[0].draftMessagePreview, u" hi "_s) << "kept as sent, not trimmed";
  EXPECT_EQ(intros[1].displayName(), u"Bob"_s);
  EXPECT_EQ(intros[1].avatarUrl, std::nullopt);

  replies_.push_back(FakeReply::json(200, Json(nullptr)));
  EXPECT_TRUE(runTask(repo_->listInbound()).isEmpty());
}

TEST_F(ContactIntroRepositoryTest, ConfirmGivesTheChatAndNeedsIt) {
  replies_.push_back(FakeReply::json(200, introEnvelope({{"chatId", 77}, {"membershipStatus", "CREATED"}})));
  EXPECT_EQ(runTask(repo_->confirm(5)), 77);
  EXPECT_EQ(requests_.back().url.path(), u"/api/v1/contact-intros/5/confirm"_s);
  replies_.push_back(FakeReply::json(200, Json(nullptr)));
  const ContactIntroException e = failureOf(repo_->confirm(5));
  EXPECT_EQ(e.reason(), Reason::unknown);
  EXPECT_EQ(e.serverMessage(), u"Missing chatId in confirmContactIntro response"_s);
}

}  // namespace
}  // namespace halvoren
