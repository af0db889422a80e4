// ctest-label: realtime (the set's own screen reads the local database from its thread)
// The set link screen in front of scripted workspaces, church page and switch: the sign-in message keeps the
// way back to the link, a failed membership check is tried again on Retry, a church gone from its address
// leaves no button, a member working elsewhere is moved once (again only on Retry), and the set's own screen
// replaces the gates once the link's church is active. Back goes to the church page with nothing to pop.
#include "app/features/songs/presentation/set_link/song_set_link_screen.h"

#include "app/features/church/application/church_vitrine_providers.h"
#include "app/features/membership/application/my_workspaces_providers.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/session/workspace_bootstrap_providers.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/db_test_support.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/testing/realtime_screen_fixture_testing.h"

#include "foundation/async/error.h"
#include "foundation/di/clock_provider.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

api::WorkspaceListItemResponse setLinkWorkspace(qint64 id, const char* slug) {
  api::WorkspaceListItemResponse w;
  w.id = id;
  w.slug = QString::fromLatin1(slug);
  w.name = u"Church "_s + QString::fromLatin1(slug);
  return w;
}

enum class ChurchPageAnswer { loaded, gone, broken };

class SongSetLinkScreenTest : public testing::RealtimeScreenFixture {
 protected:
  SongSetLinkScreen* open(AuthState session, QSize size = QSize(420, 900),
                          const QString& language = u"en"_s) {
    if (!db_) db_ = dbBase_.open();
    std::vector<foundation::Override> o;
    o.push_back(apiClientProvider.overrideWithValue(server_.client()));
    o.push_back(appDatabaseProvider.overrideWithValue(db_));
    o.push_back(initialAuthStateProvider.overrideWithValue(session));
    o.push_back(foundation::clockProvider.overrideWithValue(sharedClock()));
    o.push_back(routerOverride({"/c/:slug/sets/:setId", "/c/:slug", "/auth/phone", "/song-sets"}));
    o.push_back(myWorkspacesProvider.overrideWith([this](foundation::Ref) -> QCoro::Task<WorkspaceList> {
      ++workspaceReads_;
      if (workspacesFail_) throw foundation::StateError(u"offline"_s);
      co_return workspaces_;
    }));
    o.push_back(churchVitrineProvider.overrideWith(
        [this](foundation::Ref, QString slug) -> QCoro::Task<ChurchShowcase> {
          ++churchReads_;
          if (church_ == ChurchPageAnswer::gone)
            throw ChurchVitrineException(ChurchVitrineErrorReason::notFound, std::nullopt);
          if (church_ == ChurchPageAnswer::broken)
            throw ChurchVitrineException(ChurchVitrineErrorReason::unknown, std::nullopt);
          ChurchShowcase page;
          page.slug = slug;
          co_return page;
        }));
    // Every switch into another church fails before it reaches the server.
    o.push_back(workspaceBootstrapServiceProvider.overrideWith(
        [this](foundation::Ref&) -> std::shared_ptr<WorkspaceBootstrapService> {
          ++switchAttempts_;
          throw foundation::StateError(u"no switch here"_s);
        }));
    // Asked only by a member of the link's church; the others never reach the set.
    server_.serve(u"GET /api/v1/song-sets/12"_s, refusal(404, "SONG_SET.NOT_FOUND"));
    start(std::move(o), size, QLocale(language));
    router_->go(u"/c/grace/sets/12"_s);
    return place(new SongSetLinkScreen(*container_, u"grace"_s, 12));
  }
  void TearDown() override {
    stop();
    if (db_) testing::settleDatabase(*db_);
  }
  QString textOf(const QString& key) {
    auto* label = find<KitLabel>(key);
    return label ? label->text() : QString();
  }
  void setSession(AuthState state) {
    container_->read(authStateControllerProvider.notifier())->setState(std::move(state));
    settle();
  }

  struct Db : testing::DbTestBase {
    void TestBody() override {}
    std::shared_ptr<AppDatabase> open() { return openDatabase(); }
  } dbBase_;
  std::shared_ptr<AppDatabase> db_;
  WorkspaceList workspaces_{setLinkWorkspace(3, "riverside"), setLinkWorkspace(7, "grace")};
  bool workspacesFail_ = false;
  ChurchPageAnswer church_ = ChurchPageAnswer::loaded;
  int workspaceReads_ = 0;
  int churchReads_ = 0;
  int switchAttempts_ = 0;
};

TEST_F(SongSetLinkScreenTest, ASignedOutVisitorSignsInAndComesBackToTheLink) {
  SongSetLinkScreen* screen = open(AuthState::unauthenticated());
  EXPECT_EQ(screen->view(), std::optional(SongSetLinkView::signIn));
  EXPECT_EQ(textOf(u"song-set-link-sign-in"_s), u"Sign in to open the set"_s);
  EXPECT_EQ(churchReads_, 0) << "nothing is read about the church before the session";
  click(u"song-set-link-sign-in-action"_s);
  EXPECT_EQ(topLocation(), u"/auth/phone"_s);
  EXPECT_EQ(container_->read(pendingAuthReturnProvider), std::optional(u"/c/grace/sets/12"_s));
}

TEST_F(SongSetLinkScreenTest, AResolvingSessionWaitsThenFollowsTheConfirmedOne) {
  SongSetLinkScreen* screen = open(AuthState::sessionResolving());
  EXPECT_EQ(screen->view(), std::optional(SongSetLinkView::loading));
  EXPECT_TRUE(shown(u"song-set-link-loading"_s));
  setSession(AuthState::unauthenticated());
  EXPECT_EQ(screen->view(), std::optional(SongSetLinkView::signIn));
}

TEST_F(SongSetLinkScreenTest, AFailedMembershipCheckRunsAgainOnRetry) {
  workspacesFail_ = true;
  SongSetLinkScreen* screen = open(AuthState::authenticated(u"7"_s));
  ASSERT_TRUE(until([&] { return screen->view() == SongSetLinkView::membershipError; }));
  EXPECT_EQ(textOf(u"song-set-link-membership-error"_s), u"Could not check your membership. Try again."_s);
  const int reads = workspaceReads_;
  workspacesFail_ = false;
  click(u"song-set-link-membership-error-action"_s);
  ASSERT_TRUE(until([&] { return screen->view() == SongSetLinkView::set; }));
  EXPECT_GT(workspaceReads_, reads) << "the workspaces are fetched again";
}

TEST_F(SongSetLinkScreenTest, ANonMemberIsToldWhyByTheChurchPage) {
  struct Case {
    ChurchPageAnswer page;
    SongSetLinkView view;
    QString key;
    bool button;
  };
  const Case cases[] = {
      {ChurchPageAnswer::gone, SongSetLinkView::organisationGone, u"song-set-link-org-gone"_s, false},
      {ChurchPageAnswer::loaded, SongSetLinkView::membersOnly, u"song-set-link-no-access"_s, true},
      {ChurchPageAnswer::broken, SongSetLinkView::membersOnly, u"song-set-link-no-access"_s, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key.toStdString());
    stop();
    workspaces_ = {setLinkWorkspace(3, "riverside")};
    church_ = c.page;
    SongSetLinkScreen* screen = open(AuthState::authenticated(u"3"_s));
    ASSERT_TRUE(until([&] { return screen->view() == c.view; }));
    EXPECT_TRUE(shown(c.key));
    EXPECT_EQ(shown(c.key + u"-action"_s), c.button);
    if (c.button) {
      click(c.key + u"-action"_s);
      EXPECT_EQ(topLocation(), u"/c/grace"_s);
    }
  }
}

TEST_F(SongSetLinkScreenTest, AMemberWorkingElsewhereIsMovedOnceAndAgainOnlyOnRetry) {
  SongSetLinkScreen* screen = open(AuthState::authenticated(u"3"_s));
  ASSERT_TRUE(until([&] { return screen->view() == SongSetLinkView::switchError; }));
  EXPECT_EQ(switchAttempts_, 1);
  EXPECT_EQ(churchReads_, 0) << "a member's link never reads the church page";
  // The session changing again recomputes the gates but starts no second switch (a second one would reach
  // the service again: its failure is not kept).
  container_->invalidate(workspaceBootstrapServiceProvider);
  setSession(AuthState::authenticated(u"3"_s));
  ASSERT_TRUE(until([&] { return screen->view() == SongSetLinkView::switchError; }));
  EXPECT_EQ(switchAttempts_, 1);
  click(u"song-set-link-switch-error-action"_s);
  ASSERT_TRUE(until([&] { return switchAttempts_ == 2; }));
  ASSERT_TRUE(until([&] { return screen->view() == SongSetLinkView::switchError; }));
  // Once the link's church is active, its set replaces the gates and the top bar "Set".
  setSession(AuthState::authenticated(u"7"_s));
  ASSERT_TRUE(until([&] { return screen->view() == SongSetLinkView::set; }));
  EXPECT_TRUE(shown(u"song-set-screen"_s));
  EXPECT_FALSE(shown(u"song-set-link-switch-error"_s));
}

TEST_F(SongSetLinkScreenTest, BackWithNothingToPopGoesToTheChurchPage) {
  open(AuthState::unauthenticated());
  EXPECT_EQ(router_->canPop(), false);
  auto* back = find(u"top-bar-back"_s);
  ASSERT_TRUE(back);
  click(u"top-bar-back"_s);
  EXPECT_EQ(topLocation(), u"/c/grace"_s);
}

// Pictures of the gates for a person to look at: with SONG_SET_GALLERY naming a folder, the sign-in, members
// only, organisation gone and switch failure views in both themes and languages, 1280 and 700 px wide.
TEST_F(SongSetLinkScreenTest, GalleryOfTheGates) {
  const QString out = qEnvironmentVariable("SONG_SET_GALLERY");
  if (out.isEmpty()) GTEST_SKIP() << "SONG_SET_GALLERY names no folder";
  QDir().mkpath(out);
  loadAppFonts();
  struct Gate {
    const char* name;
    AuthState session;
    WorkspaceList workspaces;
    ChurchPageAnswer page;
    SongSetLinkView view;
  };
  const Gate gates[] = {
      {"sign-in", AuthState::unauthenticated(), {}, ChurchPageAnswer::loaded, SongSetLinkView::signIn},
      {"no-access",
       AuthState::authenticated(u"3"_s),
       {setLinkWorkspace(3, "riverside")},
       ChurchPageAnswer::loaded,
       SongSetLinkView::membersOnly},
      {"org-gone",
       AuthState::authenticated(u"3"_s),
       {setLinkWorkspace(3, "riverside")},
       ChurchPageAnswer::gone,
       SongSetLinkView::organisationGone},
      {"switch-error",
       AuthState::authenticated(u"3"_s),
       {setLinkWorkspace(3, "riverside"), setLinkWorkspace(7, "grace")},
       ChurchPageAnswer::loaded,
       SongSetLinkView::switchError},
  };
  for (const Gate& g : gates) {
    for (const QString& language : {u"en"_s, u"ru"_s}) {
      for (bool dark : {false, true}) {
        for (int width : {1280, 700}) {
          stop();
          workspaces_ = g.workspaces;
          church_ = g.page;
          setApplicationTheme(dark ? HalvorenTheme::dark() : HalvorenTheme::light());
          SongSetLinkScreen* screen = open(g.session, QSize(width, 800), language);
          ASSERT_TRUE(until([&] { return screen->view() == g.view; })) << g.name;
          settle();
          const QString name = u"set-link-"_s + QString::fromLatin1(g.name) + u'-' + language +
                               (dark ? u"-dark-"_s : u"-light-"_s) + QString::number(width);
          window_->grab().save(QDir(out).filePath(name + u".png"_s));
        }
      }
    }
  }
  setApplicationTheme(HalvorenTheme::light());
}

}  // namespace
}  // namespace halvoren
