// ctest-label: realtime (loopback sockets and servers, on real time)
// Presence on the local test backend: a user is online while a realtime connection of theirs stands and last
// seen when the last one ended, the personal chat tells the peer the same last visit, and each user's
// presenceVisibility decides who may know either.
#include "tests/support/backend/contacts_routes.h"
#include "tests/support/signed_in_http_client.h"
#include "tests/support/test_backend.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"
#include "halvoren_api/api/auth_api.h"
#include "halvoren_api/api/chat_api.h"
#include "halvoren_api/api/presence_api.h"
#include "halvoren_api/api/user_privacy_api.h"

#include <QtWebSockets/QWebSocket>

#include <gtest/gtest.h>

#include <memory>

namespace halvoren::testing {
namespace presence_backend_test {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::Json;
using foundation::testing::runTask;
using foundation::testing::spinUntil;

const QString kThirdPhone = u"+79990000003"_s;
const QString kFourthPhone = u"+79990000004"_s;
constexpr qint64 kThirdUserId = 103;

// One realtime connection of a signed-in user, connected with a token the backend issued; closed with the
// object.
class RealtimeConnection {
 public:
  RealtimeConnection(const std::shared_ptr<foundation::HttpClient>& client, const QString& url) {
    const QString token =
        runTask(api::AuthApi(client).getCentrifugoConnectionToken()).data.value().data.token;
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setCaCertificates(RealtimeTestServer::caCertificates());
    socket_.setSslConfiguration(ssl);
    QObject::connect(&socket_, &QWebSocket::connected, [this, token] {
      socket_.sendTextMessage(QString::fromUtf8(
          foundation::dumpJson(Json{{"id", 1}, {"connect", Json{{"token", foundation::toJson(token)}}}})));
    });
    QObject::connect(&socket_, &QWebSocket::textMessageReceived,
                     [this](const QString&) { answered_ = true; });
    socket_.open(QUrl(url));
    EXPECT_TRUE(spinUntil([this] { return answered_; }, 10s)) << "the connect was not answered";
  }
  void close() { socket_.close(); }

 private:
  QWebSocket socket_;
  bool answered_ = false;
};

class PresenceBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    first_ = signedInHttpClient(backend_, realClock_, TestBackend::demoPhone());
    second_ = signedInHttpClient(backend_, realClock_, TestBackend::demoSecondPhone());
  }

  // What `viewer` is told of `userId`.
  api::UserPresence presenceOf(const std::shared_ptr<foundation::HttpClient>& viewer, qint64 userId) {
    const auto reply = runTask(api::PresenceApi(viewer).getPresence({userId})).data.value().data;
    EXPECT_EQ(reply.presences.size(), 1);
    return reply.presences.value(0);
  }
  std::optional<foundation::DateTime> chatLastSeen(const std::shared_ptr<foundation::HttpClient>& viewer) {
    return runTask(api::ChatApi(viewer).getChat(TestBackend::demoPersonalChatId))
        .data.value()
        .data.otherLastSeenAt;
  }
  void setVisibility(const std::shared_ptr<foundation::HttpClient>& user, const QString& visibility) {
    runTask(api::UserPrivacyApi(user).updateUserPrivacy(
        api::UpdateUserPrivacyRequest{.presenceVisibility = visibility}));
  }

  foundation::FakeClock clock_{foundation::DateTime::utc(2030, 6, 15, 9)};
  foundation::SystemClock realClock_;
  TestBackend backend_{clock_};
  std::shared_ptr<foundation::HttpClient> first_;
  std::shared_ptr<foundation::HttpClient> second_;
};

TEST_F(PresenceBackendTest, OnlineWhileAConnectionStandsLastSeenWhenTheLastOneEnded) {
  EXPECT_FALSE(presenceOf(second_, TestBackend::demoUserId).online);
  EXPECT_EQ(presenceOf(second_, TestBackend::demoUserId).lastSeenAt, std::nullopt) << "never seen";

  auto window = std::make_unique<RealtimeConnection>(first_, backend_.realtime().url());
  auto another = std::make_unique<RealtimeConnection>(first_, backend_.realtime().url());
  EXPECT_TRUE(presenceOf(second_, TestBackend::demoUserId).online);
  EXPECT_EQ(chatLastSeen(second_), std::nullopt) << "no last visit while online";

  clock_.advance(5min);
  window->close();
  ASSERT_TRUE(spinUntil([&] { return backend_.realtime().connectedClients() == 1; }, 10s));
  EXPECT_TRUE(presenceOf(second_, TestBackend::demoUserId).online) << "one connection still stands";

  clock_.advance(5min);
  const foundation::DateTime quit = clock_.now();
  another->close();
  ASSERT_TRUE(spinUntil([&] { return backend_.realtime().connectedClients() == 0; }, 10s));
  clock_.advance(1min);
  const api::UserPresence after = presenceOf(second_, TestBackend::demoUserId);
  EXPECT_FALSE(after.online);
  EXPECT_EQ(after.lastSeenAt, quit);
  EXPECT_EQ(chatLastSeen(second_), quit) << "the personal chat tells the same last visit";
}

TEST_F(PresenceBackendTest, TheTwoDemoUsersSeeEachOtherOnline) {
  // The seed's visibility is "contacts": each demo user keeps the other in their book, so that two demo
  // clients side by side say "online" of each other.
  RealtimeConnection first(first_, backend_.realtime().url());
  RealtimeConnection second(second_, backend_.realtime().url());
  EXPECT_TRUE(presenceOf(first_, TestBackend::demoSecondUserId).online) << "the first user sees the second";
  EXPECT_TRUE(presenceOf(second_, TestBackend::demoUserId).online) << "the second user sees the first";
}

TEST_F(PresenceBackendTest, VisibilityDecidesWhoMayKnow) {
  // The second user's book lists the third one, not the fourth.
  backend_.contacts().addContact(
      TestBackend::demoSecondUserId,
      Json{{"userId", kThirdUserId}, {"firstName", "John"}, {"source", "PERSONAL"}});
  auto third = signedInHttpClient(backend_, realClock_, kThirdPhone);
  auto fourth = signedInHttpClient(backend_, realClock_, kFourthPhone);
  RealtimeConnection online(second_, backend_.realtime().url());

  struct Case {
    QString visibility;
    bool seenByContact;
    bool seenByOther;
  };
  const std::vector<Case> cases = {
      {u"ALL"_s, true, true},
      {u"CONTACTS"_s, true, false},
      {u"NOBODY"_s, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.visibility.toStdString());
    setVisibility(second_, c.visibility);
    EXPECT_EQ(presenceOf(third, TestBackend::demoSecondUserId).online, c.seenByContact);
    EXPECT_EQ(presenceOf(fourth, TestBackend::demoSecondUserId).online, c.seenByOther);
    EXPECT_TRUE(presenceOf(second_, TestBackend::demoSecondUserId).online) << "a user always sees themselves";
  }
}

}  // namespace
}  // namespace presence_backend_test
}  // namespace halvoren::testing
