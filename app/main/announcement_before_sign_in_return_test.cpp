// A visitor who signs in from a page reached while signed out (the church's public page) is brought back to
// it, but only after the announcements the router shows every signed-in member first: a public page is not
// covered by the announcement gate, so a return that came first would hide the announcement until the member
// left the page (or, when the list was in first, the return took them off the announcement). Run on the
// client's own router, announcements and return, with the server's list in before the session is set or only
// after the frame in which it changed.
#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/auth/current_user.h"
#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/back_stack/router_deep_link_navigator.h"
#include "app/core/navigation/global_redirect_inputs.h"
#include "app/features/membership/application/announcements_controller.h"
#include "app/main/membership_join_wiring.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/reactive/state_notifier.h"
#include "foundation/realtime/centrifugo_publication_testing.h"
#include "foundation/testing/run_async.h"

#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeReply;
using foundation::Json;

using foundation::Duration;

// Who the saved tokens say is signed in, as the test sets it.
class TestUserId : public foundation::StateNotifier<std::optional<qint64>> {
 public:
  TestUserId() : StateNotifier(std::nullopt) {}
  void set(std::optional<qint64> id) { setState(id); }
};
inline const auto testUserIdProvider =
    foundation::NotifierProvider<TestUserId>::keepAlive(QStringLiteral("testUserIdProvider"));

Json envelope(Json data) {
  return {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}};
}

class AnnouncementBeforeSignInReturnTest : public ::testing::Test {
 protected:
  void SetUp() override { start(); }

  // A client just started, signed out.
  void start(std::optional<qint64> keyEvent = std::nullopt) {
    router_.reset();
    container_.reset();
    pending_ = Json::array();
    failLoad_ = false;
    listReply_ = 300ms;
    transport_->setResponder([this](const foundation::TransportRequest& r) {
      const QString key = QString::fromLatin1(r.method) + u' ' + r.url.path();
      if (key == u"GET /api/v1/announcements/pending"_s) {
        if (failLoad_) return FakeReply::json(503, {{"success", false}}).withResponseDelay(listReply_);
        return FakeReply::json(200, envelope(pending_)).withResponseDelay(listReply_);
      }
      if (key.startsWith(u"POST /api/v1/announcements/"_s)) {
        pending_ = Json::array();
        return FakeReply::json(200, envelope(nullptr));
      }
      return FakeReply::json(404, {{"success", false}});
    });
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    const foundation::Stream<foundation::CentrifugoPublication> published = publications_.stream();
    std::vector<foundation::Override> overrides = membershipJoinOverrides();
    overrides.push_back(initialAuthStateProvider.overrideWithValue(AuthState::unauthenticated()));
    overrides.push_back(
        foundation::clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock_)));
    overrides.push_back(
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport_)));
    overrides.push_back(
        currentUserIdProvider.overrideWith([](foundation::Ref ref) -> QCoro::Task<std::optional<qint64>> {
          co_return ref.watch(testUserIdProvider);
        }));
    overrides.push_back(
        announcementPublicationsProvider.overrideWith([published](foundation::Ref&) { return published; }));
    overrides.push_back(appRouteTableProvider.overrideWithValue(routes()));
    overrides.push_back(activeKeyEventIdProvider.overrideWithValue(keyEvent));
    overrides.push_back(routerDeepLinkNavigatorOverride());
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    router_ = container_->read(appRouterProvider);
    container_->read(pendingAuthReturnProvider);  // start-up step "pendingAuthReturn"
    clock_->advance(0ms);
  }

  static AppRouteTable routes() {
    auto routes = std::make_shared<std::vector<foundation::Route>>();
    for (const QString& p : {u"/splash"_s, u"/market"_s, u"/auth/phone"_s, u"/home"_s, u"/announcements"_s,
                             u"/onboarding/path"_s, u"/c/:slug"_s, u"/invite/:token"_s, u"/events/:id"_s}) {
      routes->push_back(
          foundation::Route::screen(p, [](const foundation::RouteState&) { return new QLabel; }));
    }
    return routes;
  }

  // Signed out on `page`, the visitor taps Sign in there and signs in as `session`: the member's tokens are
  // saved first (user 7), and the session is set `resolving` later, once the client has asked the server
  // for the member's churches.
  void signInFrom(const QString& page, AuthState session, Duration resolving) {
    router_->go(page);
    clock_->advance(0ms);
    ASSERT_EQ(router_->location(), page);
    container_->read(pendingAuthReturnProvider.notifier())->setState(page);
    router_->go(u"/auth/phone"_s);
    clock_->advance(0ms);
    container_->read(testUserIdProvider.notifier())->set(7);
    clock_->advance(resolving);
    container_->read(authStateControllerProvider.notifier())->setState(std::move(session));
  }

  std::string where() const { return router_->location().toStdString(); }

  // Every location the stack stands at from now on, as the view would build it.
  foundation::Subscription recordStack(QStringList* stood) {
    return router_->stackChanged().listen([this, stood](int) { stood->append(router_->location()); });
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(*clock_);
  foundation::StreamController<foundation::CentrifugoPublication> publications_;
  Json pending_ = Json::array();
  bool failLoad_ = false;
  Duration listReply_ = 300ms;  // how long the server takes to answer the list
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::shared_ptr<foundation::Router> router_;
};

// Whether the list is in before the session is set (the server answered it while the client asked for the
// member's churches) or only after the frame in which the return would go.
TEST_F(AnnouncementBeforeSignInReturnTest, TheAnnouncementShowsFirstAndOkBringsTheMemberBackToThePage) {
  struct Case {
    const char* what;
    Duration listReply;
    Duration resolving;
  };
  const Case cases[] = {
      {"the list in before the session", 100ms, 300ms},
      {"the list in after the frame of the sign-in", 300ms, 0ms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    listReply_ = c.listReply;
    pending_ = Json::array({Json{{"id", 4},
                                 {"kind", "POLICY"},
                                 {"title", "New privacy policy"},
                                 {"body", "Please read it"},
                                 {"createdAt", "2026-03-01T09:00:00.000Z"}}});
    signInFrom(u"/c/grace-church"_s, AuthState::authenticated(u"1"_s), c.resolving);
    clock_->advance(0ms);  // the frame of the sign-in
    EXPECT_NE(router_->location(), u"/c/grace-church"_s)
        << "back on the church's page before the announcement was read";
    clock_->advance(c.listReply);
    clock_->advance(0ms);
    ASSERT_EQ(router_->location(), u"/announcements"_s)
        << "after signing in from the church's page the announcement did not show; the member is at "
        << where();

    foundation::testing::runTask(
        *clock_,
        container_->read(announcementsControllerProvider.notifier())->acknowledgeFirst());  // what OK does
    clock_->advance(0ms);
    clock_->advance(0ms);
    EXPECT_EQ(router_->location(), u"/c/grace-church"_s)
        << "after OK on the announcement the member is not back on the church's page but at " << where();
  }
}

// With a key event on, a signed-in member's home is the event's page; one who signed in from the church's
// page goes from the announcement straight back to it, never past the event's page, whose controls would
// take the keyboard and be said on the way.
TEST_F(AnnouncementBeforeSignInReturnTest, OkGoesStraightBackToThePageWithAKeyEventOn) {
  start(6);
  pending_ = Json::array({Json{{"id", 4},
                               {"kind", "POLICY"},
                               {"title", "New privacy policy"},
                               {"body", "Please read it"},
                               {"createdAt", "2026-03-01T09:00:00.000Z"}}});
  signInFrom(u"/c/grace-church"_s, AuthState::authenticated(u"1"_s), 300ms);
  clock_->advance(0ms);
  clock_->advance(listReply_);
  clock_->advance(0ms);
  ASSERT_EQ(router_->location(), u"/announcements"_s) << "the announcement did not show; at " << where();

  QStringList stood;
  const foundation::Subscription recording = recordStack(&stood);
  foundation::testing::runTask(
      *clock_, container_->read(announcementsControllerProvider.notifier())->acknowledgeFirst());
  clock_->advance(0ms);
  clock_->advance(0ms);
  EXPECT_EQ(router_->location(), u"/c/grace-church"_s) << "after OK the member is at " << where();
  EXPECT_EQ(stood, QStringList({u"/c/grace-church"_s}))
      << "after OK the member passed through " << stood.join(u" → "_s).toStdString();
}

// Nothing to read, a list that fails to load, or a member without a church (whose onboarding no announcement
// covers): the return goes as soon as that is known, never waiting for an announcement that will not show.
TEST_F(AnnouncementBeforeSignInReturnTest, WithNoAnnouncementToShowTheReturnIsNotHeld) {
  const Json one = Json::array({Json{{"id", 4},
                                     {"kind", "POLICY"},
                                     {"title", "New privacy policy"},
                                     {"body", "Please read it"},
                                     {"createdAt", "2026-03-01T09:00:00.000Z"}}});
  struct Case {
    const char* what;
    QString page;
    AuthState session;
    Json pending;
    bool failLoad;
  };
  const Case cases[] = {
      {"no announcement", u"/c/grace-church"_s, AuthState::authenticated(u"1"_s), Json::array(), false},
      {"the list fails to load", u"/c/grace-church"_s, AuthState::authenticated(u"1"_s), one, true},
      {"a member without a church", u"/invite/tok-1"_s, AuthState::authenticatedNoWorkspace(), one, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    pending_ = c.pending;
    failLoad_ = c.failLoad;
    signInFrom(c.page, c.session, 0ms);
    clock_->advance(listReply_);
    clock_->advance(0ms);
    clock_->advance(0ms);
    EXPECT_EQ(router_->location(), c.page) << "the member was not brought back, and is at " << where();
  }
}

}  // namespace
}  // namespace halvoren
