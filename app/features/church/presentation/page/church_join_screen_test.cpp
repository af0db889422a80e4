// ctest-label: realtime (the local database answers from its own thread)
// The church join screen: the church it names, a missing church and a failed load, and the way back.
#include "app/features/church/presentation/page/church_join_screen.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/navigation/app_router.h"
#include "app/core/session/session_test_support.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"

#include "foundation/router/router.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

FakeReply joinRefusal(int status, const char* code) {
  return FakeReply::json(status, {{"success", false},
                                  {"data", nullptr},
                                  {"error", {{"code", code}, {"message", "no"}}},
                                  {"meta", {{"requestId", "r"}}}});
}

class ChurchJoinScreenTest : public testing::SessionFixture {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    std::vector<foundation::Route> pages;
    for (const auto& p : {u"/home"_s, u"/market"_s, u"/c/:slug"_s, u"/c/:slug/join"_s}) {
      pages.push_back(
          foundation::Route::screen(p, [](const foundation::RouteState&) { return new QWidget; }));
    }
    router = std::make_shared<foundation::Router>(foundation::Router::Options{
        .routes = std::move(pages), .globalRedirect = {}, .initialLocation = u"/c/riverside"_s});
    transport->setResponder([this](const foundation::TransportRequest& r) {
      const QString key = QString::fromLatin1(r.method) + u' ' + r.url.path();
      if (key == u"GET /api/v1/public/workspaces/riverside"_s) return church;
      return joinRefusal(404, "ROUTE.NOT_FOUND");
    });
  }
  void TearDown() override {
    screen.reset();
    container.reset();
    settleDatabase();
    clearApplicationTheme();
  }

  std::shared_ptr<foundation::Router> router;
  FakeReply church = testing::envelopeReply(
      {{"id", 2}, {"name", "Riverside Fellowship"}, {"slug", "riverside"}, {"type", "CHURCH"}});
  std::unique_ptr<ChurchJoinScreen> screen;
};

TEST_F(ChurchJoinScreenTest, TheJoinScreenNamesTheChurchOrSaysWhyNot) {
  struct Case {
    FakeReply reply;
    QString key;
    QString text;
    bool retry;
  };
  const std::vector<Case> cases = {
      {church, u"church-join-screen-heading"_s, u"Join \u2068Riverside Fellowship\u2069"_s, false},
      {joinRefusal(404, "WORKSPACE.NOT_FOUND"), u"church-join-screen-error"_s,
       u"This church isn't available."_s, false},
      {joinRefusal(500, "INTERNAL"), u"church-join-screen-error"_s,
       u"Couldn't load the church. Please try again."_s, true},
  };
  for (const Case& c : cases) {
    church = c.reply;
    container = makeContainer({initialAuthStateProvider.overrideWithValue(AuthState::unauthenticated()),
                               appRouterProvider.overrideWithValue(router)});
    screen = std::make_unique<ChurchJoinScreen>(*container, u"riverside"_s);
    screen->resize(700, 800);
    screen->show();
    ASSERT_TRUE(
        foundation::testing::spinUntil([&] { return screen->findChild<KitLabel*>(c.key) != nullptr; }, 10s))
        << c.text.toStdString();
    foundation::testing::settleUi();
    EXPECT_EQ(screen->findChild<KitLabel*>(c.key)->text(), c.text);
    EXPECT_EQ(screen->findChild<QWidget*>(u"church-join-screen-retry"_s) != nullptr, c.retry)
        << c.text.toStdString();
    screen.reset();
    container.reset();
    settleDatabase();
  }
  router->go(u"/c/riverside/join"_s);
  church =
      testing::envelopeReply({{"id", 2}, {"name", "Riverside"}, {"slug", "riverside"}, {"type", "CHURCH"}});
  container = makeContainer({initialAuthStateProvider.overrideWithValue(AuthState::unauthenticated()),
                             appRouterProvider.overrideWithValue(router)});
  screen = std::make_unique<ChurchJoinScreen>(*container, u"riverside"_s);
  screen->back();
  EXPECT_EQ(router->location(), u"/market"_s) << "nothing below: a visitor goes to the start";
}

// The join screen stands in the sign-in layout on a wide window and under its top bar on a narrow one,
// switching as the window is resized.
TEST_F(ChurchJoinScreenTest, TheJoinScreenFollowsTheWindowsSize) {
  container = makeContainer({initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"1"_s)),
                             appRouterProvider.overrideWithValue(router)});
  screen = std::make_unique<ChurchJoinScreen>(*container, u"riverside"_s);
  screen->resize(1280, 800);
  screen->show();
  const QString heading = u"church-join-screen-heading"_s;
  ASSERT_TRUE(
      foundation::testing::spinUntil([&] { return screen->findChild<QWidget*>(heading) != nullptr; }, 10s));
  foundation::testing::settleUi();
  auto* card = screen->findChild<QWidget*>(u"auth-form-card"_s);
  ASSERT_NE(card, nullptr) << "a wide window: the sign-in layout";
  EXPECT_TRUE(card->isAncestorOf(screen->findChild<QWidget*>(heading)));

  screen->resize(480, 800);
  foundation::testing::settleUi();
  EXPECT_EQ(screen->findChild<QWidget*>(u"auth-form-card"_s), nullptr);
  auto* frame = screen->findChild<QWidget*>(u"app-bar-phone-frame"_s);
  ASSERT_NE(frame, nullptr) << "a narrow window: the screen's own page";
  EXPECT_TRUE(frame->isAncestorOf(screen->findChild<QWidget*>(heading)));
}

}  // namespace
}  // namespace halvoren
