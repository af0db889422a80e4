#include "app/core/navigation/app_routes.h"

#include "foundation/router/route_resolver.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

using foundation::Route;
using foundation::RouteResolution;
using foundation::RouteState;
using Kind = AuthState::Kind;

foundation::ScreenBuilder anyScreen() {
  return [](const RouteState&) -> QWidget* { return nullptr; };
}

// The entry rows of the app's table and a few rows whose guards chain into the global redirect.
std::vector<Route> entryTable() {
  std::vector<Route> t;
  for (const auto& p :
       {u"/maintenance"_s, u"/announcements"_s, u"/splash"_s, u"/market"_s, u"/auth/phone"_s, u"/auth/otp"_s,
        u"/profile-setup"_s, u"/registration/outcome"_s, u"/onboarding/invitations"_s, u"/onboarding/path"_s,
        u"/home"_s, u"/settings/profile"_s, u"/contacts/detail"_s, u"/invite/:token"_s,
        u"/contacts/scan-join/:token"_s, u"/c/:slug"_s, u"/c/:slug/groups/:groupId"_s}) {
    t.push_back(Route::screen(p, anyScreen()));
  }
  t.push_back(Route::redirectOnly(u"/tasks"_s, [](const RouteState&) -> std::optional<QString> {
    return AppRoutes::homeWithModule(u"tasks"_s);
  }));
  t.push_back(
      Route::screen(u"/tasks/:taskId"_s, anyScreen(), [](const RouteState& s) -> std::optional<QString> {
        if (s.intPathParameter(u"taskId"_s)) return std::nullopt;
        return u"/tasks"_s;
      }));
  t.push_back(Route::screen(u"/events/:eventId"_s, anyScreen()));
  return t;
}

struct Inputs {
  bool maintenance = false;
  bool announcements = false;
  Kind session = Kind::Authenticated;
  std::optional<qint64> keyEvent;
  bool wentHome = false;
  std::optional<QString> invite;
};

struct Case {
  const char* name;
  Inputs in;
  QString location;
  QString expected;
};

RouteResolution resolveWith(const Inputs& in, const QString& location) {
  static const auto table = entryTable();
  const foundation::RouteRedirect global = [in](const RouteState& s) {
    return AppRoutes::globalRedirect(in.maintenance, in.announcements, in.session, s.path, in.keyEvent,
                                     in.wentHome, in.invite);
  };
  return foundation::resolveRoute(table, global, location, {});
}

TEST(AppRoutesRedirectTest, LandsWhereTheRulesSay) {
  const Inputs maintenance{.maintenance = true, .announcements = true, .session = Kind::Unauthenticated};
  const Inputs announcements{.announcements = true};
  const Inputs keyEvent{.keyEvent = 42};
  const Inputs noWorkspace{.session = Kind::AuthenticatedNoWorkspace};
  const Inputs noWorkspaceInvite{.session = Kind::AuthenticatedNoWorkspace, .invite = u"inv"_s};
  const Inputs signedOut{.session = Kind::Unauthenticated};
  const Inputs resolving{.session = Kind::AuthSessionResolving};
  const std::vector<Case> cases = {
      {"maintenance /home", maintenance, u"/home"_s, u"/maintenance"_s},
      {"maintenance /splash", maintenance, u"/splash"_s, u"/maintenance"_s},
      {"maintenance /auth/otp", maintenance, u"/auth/otp"_s, u"/maintenance"_s},
      {"maintenance /c/abc", maintenance, u"/c/abc"_s, u"/maintenance"_s},
      {"maintenance stays", maintenance, u"/maintenance"_s, u"/maintenance"_s},
      {"maintenance over, signed in", {}, u"/maintenance"_s, u"/home"_s},
      {"maintenance over, no workspace, invite", noWorkspaceInvite, u"/maintenance"_s,
       u"/onboarding/invitations"_s},
      {"maintenance over, no workspace", noWorkspace, u"/maintenance"_s, u"/onboarding/path"_s},
      {"maintenance over, resolving", resolving, u"/maintenance"_s, u"/splash"_s},
      {"maintenance over, signed out", signedOut, u"/maintenance"_s, u"/market"_s},
      {"announcements gate", announcements, u"/tasks/5"_s, u"/announcements"_s},
      {"announcements skip public", announcements, u"/c/abc"_s, u"/c/abc"_s},
      {"announcements after sign-in flow", announcements, u"/auth/otp"_s, u"/announcements"_s},
      {"announcements after onboarding", announcements, u"/onboarding/path"_s, u"/announcements"_s},
      {"announcements held", announcements, u"/announcements"_s, u"/announcements"_s},
      {"announcements after the sign-up's outcome page", announcements, u"/registration/outcome"_s,
       u"/registration/outcome"_s},
      {"announcements signed out", Inputs{.announcements = true, .session = Kind::Unauthenticated},
       u"/announcements"_s, u"/market"_s},
      {"announcements acknowledged", {}, u"/announcements"_s, u"/home"_s},
      {"key event at home", keyEvent, u"/home?chat=9"_s, u"/events/42"_s},
      {"key event went home", Inputs{.keyEvent = 42, .wentHome = true}, u"/home"_s, u"/home"_s},
      {"key event only at home", keyEvent, u"/settings/profile"_s, u"/settings/profile"_s},
      {"key event without workspace", Inputs{.session = Kind::AuthenticatedNoWorkspace, .keyEvent = 42},
       u"/home"_s, u"/onboarding/path"_s},
      {"key event after bad task id", keyEvent, u"/tasks/abc"_s, u"/events/42"_s},
      {"signed in at market", {}, u"/market"_s, u"/market"_s},
      {"signed in at onboarding", {}, u"/onboarding/invitations"_s, u"/home"_s},
      {"signed in at profile setup", {}, u"/profile-setup"_s, u"/home"_s},
      {"no workspace home", noWorkspace, u"/home"_s, u"/onboarding/path"_s},
      {"no workspace settings", noWorkspace, u"/settings/profile"_s, u"/settings/profile"_s},
      {"no workspace invite path stays", noWorkspaceInvite, u"/onboarding/path"_s, u"/onboarding/path"_s},
      {"no workspace invite link", noWorkspaceInvite, u"/invite/abc"_s, u"/invite/abc"_s},
      {"no workspace invite home", noWorkspaceInvite, u"/home"_s, u"/onboarding/invitations"_s},
      {"resolving at market", resolving, u"/market"_s, u"/splash"_s},
      {"signed out church page", signedOut, u"/c/abc/groups/5"_s, u"/c/abc/groups/5"_s},
      {"signed out scan join", signedOut, u"/contacts/scan-join/t"_s, u"/contacts/scan-join/t"_s},
      {"signed out contact", signedOut, u"/contacts/detail"_s, u"/market"_s},
      {"signed out authx", signedOut, u"/authx"_s, u"/market"_s},
      {"signed out home", signedOut, u"/home"_s, u"/market"_s},
  };
  for (const auto& c : cases) {
    const auto r = resolveWith(c.in, c.location);
    EXPECT_EQ(r.location, c.expected) << c.name;
    EXPECT_EQ(r.outcome, RouteResolution::Outcome::matched) << c.name;
    EXPECT_LE(r.redirects.size(), 3) << c.name;
  }
}

TEST(AppRoutesRedirectTest, TheAnnouncementGateTakesTwoPassesFromTheSignInFlow) {
  const auto r = resolveWith(Inputs{.announcements = true}, u"/auth/otp"_s);
  EXPECT_EQ(r.redirects, (QStringList{u"/home"_s, u"/announcements"_s}));
}

TEST(AppRoutesRedirectTest, SignedOutUnderAuthPassesTheRulesAndFindsNoRoute) {
  const auto r = resolveWith(Inputs{.session = Kind::Unauthenticated}, u"/auth/anything"_s);
  EXPECT_EQ(r.location, u"/auth/anything"_s);
  EXPECT_EQ(r.outcome, RouteResolution::Outcome::notFound);
}

TEST(AppRoutesRedirectTest, LocationClassesCompareWholeSegments) {
  EXPECT_TRUE(AppRoutes::isPublic(u"/c"_s));
  EXPECT_TRUE(AppRoutes::isPublic(u"/contacts/scan-join/x"_s));
  EXPECT_FALSE(AppRoutes::isPublic(u"/cx"_s));
  EXPECT_FALSE(AppRoutes::isPublic(u"/contacts/detail"_s));
  EXPECT_TRUE(AppRoutes::isAuthFlow(u"/auth/otp"_s));
  EXPECT_FALSE(AppRoutes::isAuthFlow(u"/auth/otp/x"_s));
  EXPECT_TRUE(AppRoutes::isOnboarding(u"/onboarding"_s));
  EXPECT_FALSE(AppRoutes::isOnboarding(u"/onboardingx"_s));
}

}  // namespace
}  // namespace halvoren
