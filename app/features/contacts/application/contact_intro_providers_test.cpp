// ctest-label: realtime (publications of the user channel are delivered through the event loop)
#include "app/features/contacts/application/contact_intro_providers.h"

#include "app/features/contacts/application/contact_intro_pending_notice.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/current_user.h"
#include "app/core/realtime/realtime_providers.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/reactive/stream.h"
#include "foundation/realtime/centrifugo_publication_testing.h"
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
using foundation::testing::spinUntil;
using Reason = ContactIntroErrorReason;

TEST(ContactIntroPendingNoticeTest, OnlyTheEventOfAJsonObjectCounts) {
  struct Case {
    QByteArray payload;
    bool pending;
  };
  const Case cases[] = {
      {R"({"event": "contact_intro.pending"})", true},
      {R"({"event": "contact_intro.pending", "introId": 5})", true},
      {R"({"type": "contact_intro.pending"})", false},
      {R"({"event": "contacts.directory_changed"})", false},
      {R"(["contact_intro.pending"])", false},
      {R"("contact_intro.pending")", false},
      {"\xff\xfe{\"event\": \"contact_intro.pending\"}", false},
      {"{not json", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isContactIntroPending(foundation::publicationOfText(c.payload)), c.pending) << c.payload.data();
}

Json introItem(qint64 id, const char* first) {
  return {{"introId", id},
          {"initiatorUserId", id * 10},
          {"firstName", first},
          {"createdAt", "2026-01-01T00:00:00Z"}};
}

FakeReply introInbound(const Json& items) {
  return FakeReply::json(
      200,
      {{"success", true}, {"data", {{"items", items}}}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
}

FakeReply introRefusal(int status, const char* code) {
  return FakeReply::json(
      status, {{"success", false}, {"data", nullptr}, {"error", {{"code", code}, {"message", "no"}}}});
}

FakeReply introOffline() { return FakeReply::fail(foundation::HttpErrorKind::connectionError, u"offline"_s); }

// The controller over a scripted server, with the user channel as a stream the test feeds.
class InboundIntrosControllerTest : public ::testing::Test {
 protected:
  void start(std::optional<qint64> userId = 101) {
    transport_->setResponder([this](const foundation::TransportRequest& r) {
      paths_.push_back(QString::fromLatin1(r.method) + u' ' + r.url.path());
      if (replies_.empty()) return introOffline();
      FakeReply next = replies_.front();
      replies_.pop_front();
      return next;
    });
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    auto client = std::make_shared<foundation::HttpClient>(base, transport_);
    auto stream = channel_.stream();
    int* channelReads = &channelReads_;
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        apiClientProvider.overrideWithValue(client),
        currentUserIdProvider.overrideWithValue(userId),
        userChannelPublicationsProvider.overrideWith([stream, channelReads](foundation::Ref&) {
          ++*channelReads;
          return stream;
        }),
    });
    subscription_ = container_->listen(inboundIntrosControllerProvider, [](const auto&, const auto&) {});
  }
  void TearDown() override {
    subscription_ = {};
    container_.reset();
  }

  foundation::AsyncValue<InboundIntros> state() const {
    return container_->read(inboundIntrosControllerProvider);
  }
  std::shared_ptr<InboundIntrosController> controller() const {
    return container_->read(inboundIntrosControllerProvider.notifier());
  }
  QList<qint64> ids() const {
    QList<qint64> out;
    const foundation::AsyncValue<InboundIntros> value = state();
    if (const InboundIntros* list = value.valueOrNull())
      for (const InboundIntro& i : *list) out.append(i.introId);
    return out;
  }
  void waitLoaded() {
    ASSERT_TRUE(spinUntil([this] { return !state().isLoading(); }, 10s));
  }
  template <typename T>
  Reason failureOf(QCoro::Task<T> task) {
    try {
      runTask(std::move(task));
    } catch (const ContactIntroException& e) {
      return e.reason();
    }
    ADD_FAILURE() << "did not fail";
    return Reason::unknown;
  }

  foundation::FakeClock clock_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(clock_);
  std::deque<FakeReply> replies_;
  QStringList paths_;
  foundation::StreamController<foundation::CentrifugoPublication> channel_;
  int channelReads_ = 0;
  std::unique_ptr<foundation::ProviderContainer> container_;
  foundation::Subscription subscription_;
};

TEST_F(InboundIntrosControllerTest, SignedOutListsNothingAndTouchesNeitherServerNorChannel) {
  start(std::nullopt);
  waitLoaded();
  ASSERT_NE(state().valueOrNull(), nullptr);
  EXPECT_TRUE(state().valueOrNull()->isEmpty());
  EXPECT_TRUE(paths_.isEmpty());
  EXPECT_EQ(channelReads_, 0);
}

TEST_F(InboundIntrosControllerTest, APendingNoticeRefreshesTheListAndOtherPublicationsDoNot) {
  replies_ = {introInbound(Json::array({introItem(1, "Anna")})),
              introInbound({introItem(2, "Boris"), introItem(1, "Anna")})};
  start();
  waitLoaded();
  EXPECT_EQ(ids(), (QList<qint64>{1}));
  for (const QByteArray& other : {QByteArray(R"({"event": "chat.created"})"), QByteArray("\xff\xfe"),
                                  QByteArray(R"([1])"), QByteArray(R"({"type": "contact_intro.pending"})")})
    channel_.add(foundation::publicationOfText(other));
  channel_.add(foundation::publicationOfText(R"({"event": "contact_intro.pending", "introId": 2})"));
  ASSERT_TRUE(spinUntil([this] { return ids().size() == 2; }, 10s));
  EXPECT_EQ(ids(), (QList<qint64>{2, 1}));
  EXPECT_EQ(paths_.size(), 2) << paths_.join(u", "_s).toStdString();
}

TEST_F(InboundIntrosControllerTest, RefusalsOfTheListReadAsNoRequestsOrAsTheError) {
  struct Case {
    const char* name;
    FakeReply reply;
    bool empty;
  };
  const std::vector<Case> cases = {{"no workspace", introRefusal(403, "USER.NO_WORKSPACE"), true},
                                   {"unauthorized", introRefusal(401, "AUTH.UNAUTHORIZED"), true},
                                   {"offline", introOffline(), false},
                                   {"other", introRefusal(500, "SERVER.ERROR"), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    replies_ = {c.reply};
    start();
    waitLoaded();
    EXPECT_EQ(state().hasError(), !c.empty);
    if (c.empty) {
      ASSERT_NE(state().valueOrNull(), nullptr);
      EXPECT_TRUE(state().valueOrNull()->isEmpty());
    }
  }
}

TEST_F(InboundIntrosControllerTest, AFailedRefreshKeepsTheListShown) {
  replies_ = {introInbound(Json::array({introItem(1, "Anna")})), introOffline()};
  start();
  waitLoaded();
  runTask(controller()->refresh());
  EXPECT_FALSE(state().hasError());
  EXPECT_EQ(ids(), (QList<qint64>{1}));
}

TEST_F(InboundIntrosControllerTest, ARefusedAnswerPutsTheRowBackUnlessTheRequestIsGone) {
  struct Case {
    const char* name;
    bool confirm;
    FakeReply reply;
    Reason reason;
    QList<qint64> after;
  };
  const std::vector<Case> cases = {
      {"confirm of a request answered elsewhere",
       true,
       introRefusal(404, "INTRO.NOT_FOUND"),
       Reason::notFound,
       {2}},
      {"decline of a request already answered",
       false,
       introRefusal(409, "INTRO.NOT_PENDING"),
       Reason::notPending,
       {2}},
      {"decline while offline", false, introOffline(), Reason::unknown, {1, 2}},
      {"confirm refused for a rate limit",
       true,
       introRefusal(429, "INTRO.RATE_LIMIT"),
       Reason::rateLimited,
       {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    replies_ = {introInbound({introItem(1, "Anna"), introItem(2, "Boris")}), c.reply};
    start();
    waitLoaded();
    QList<qint64> during;
    auto watch = container_->listen(inboundIntrosControllerProvider, [&](const auto&, const auto& next) {
      if (during.isEmpty() && next.valueOrNull()) {
        for (const InboundIntro& i : *next.valueOrNull()) during.append(i.introId);
      }
    });
    const Reason reason =
        c.confirm ? failureOf(controller()->confirm(1)) : failureOf(controller()->decline(1));
    EXPECT_EQ(reason, c.reason);
    EXPECT_EQ(during, (QList<qint64>{2})) << "the row leaves at once";
    EXPECT_EQ(ids(), c.after);
  }
}

TEST_F(InboundIntrosControllerTest, ConfirmGivesTheChatAndLeavesTheRowOut) {
  replies_ = {introInbound({introItem(1, "Anna"), introItem(2, "Boris")}),
              FakeReply::json(200, {{"success", true},
                                    {"data", {{"chatId", 77}, {"membershipStatus", "CREATED"}}},
                                    {"error", nullptr},
                                    {"meta", {{"requestId", "r"}}}})};
  start();
  waitLoaded();
  EXPECT_EQ(runTask(controller()->confirm(1)), 77);
  EXPECT_EQ(ids(), (QList<qint64>{2}));
  EXPECT_EQ(container_->read(inboundIntroCountProvider), 1);
}

TEST_F(InboundIntrosControllerTest, ConfirmBeforeTheListLoadedRemovesAndRestoresNothing) {
  // The list's request never answers within the test: the state stays loading.
  replies_ = {introInbound(Json::array({introItem(1, "Anna")})).withResponseDelay(1h), introOffline()};
  start();
  ASSERT_TRUE(state().isLoading());
  EXPECT_EQ(failureOf(controller()->confirm(1)), Reason::unknown);
  EXPECT_TRUE(state().isLoading());
  EXPECT_EQ(state().valueOrNull(), nullptr);
  // The list answers late; nothing of the confirm is left in it.
  clock_.advance(1h);
  waitLoaded();
  EXPECT_EQ(ids(), (QList<qint64>{1}));
}

}  // namespace
}  // namespace halvoren
