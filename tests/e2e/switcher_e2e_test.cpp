// The real client and the local test backend under a virtual X server, driven only by input events: the
// backend's release manifest announces a newer version, and the demo user, invited to a second workspace,
// finds on the church tab the update banner above the invite banner; the brand bar opens the workspace
// switcher with its rows, divider and "Create a space"; a church's join link opens in the sign-in layout.
// The user sees all three in English and Russian, light and dark, in a 1280 x 800 window and one 700 wide.
//
// Screenshots of every look are kept in the build folder (e2e-switcher-<screen>-<language>-<theme>-<width>.png).
#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QDeadlineTimer>

namespace {

const QString kJoinLink = QStringLiteral("https://halvoren.app/grace-church/join");
const QString kJoinLocation = QStringLiteral("/c/grace-church/join");
const QString kUpdateBanner = QStringLiteral("update-banner-update");
const QString kInviteBanner = QStringLiteral("pending-invite-banner");
const QSize kWide(1280, 800);
const QSize kNarrow(700, 800);
// As wide as the home screen's page.
const QString kPage = QStringLiteral("home-page-stack");

struct Look {
  QString language;  // "en", "ru"
  QString theme;     // "light", "dark"
};

class SwitcherE2ETest : public OneClientE2ETest {
 protected:
  SwitcherE2ETest() : OneClientE2ETest(QStringLiteral("switcher")) {}

  // Resizes the window as a person does and waits until `follower` (a widget as wide as the window's page)
  // has followed its width.
  ::testing::AssertionResult resizeTo(ClientRun& client, QSize size, const QString& follower) {
    if (size == size_) return ::testing::AssertionSuccess();
    const std::optional<QRect> before = client.widget(follower);
    if (!before)
      return ::testing::AssertionFailure() << "no " << follower.toStdString() << "\n"
                                           << E2ESteps::describe(client);
    if (!display_.resizeWindow(QStringLiteral("Halvoren"), size))
      return ::testing::AssertionFailure() << "no window\n" << E2ESteps::describe(client);
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
      client.waitForNextListing(1000);
      if (const std::optional<QRect> now = client.widget(follower); now && now->width() != before->width()) {
        size_ = size;
        return ::testing::AssertionSuccess();
      }
    }
    return ::testing::AssertionFailure() << follower.toStdString() << " kept its width\n"
                                         << E2ESteps::describe(client);
  }

  // Settings → Language and Settings → Appearance, as a person switches them.
  void setLook(ClientRun& client, const Look& look) {
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-module-settings")));
    ASSERT_TRUE(client.waitForWidget(QStringLiteral("settings-screen"))) << E2ESteps::describe(client);
    ASSERT_TRUE(steps_.scrollIntoView(client, QStringLiteral("settings-row-language"),
                                      QStringLiteral("settings-pane")));
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("settings-row-language")));
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("settings-language-") + look.language));
    ASSERT_TRUE(steps_.scrollIntoView(client, QStringLiteral("settings-row-appearance"),
                                      QStringLiteral("settings-pane")));
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("settings-row-appearance")));
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("settings-appearance-theme-") + look.theme));
  }

  // Keeps the screen as it is now in both widths, and goes back to the wide window.
  void keepBothWidths(ClientRun& client, const QString& screen, const Look& look, const QString& shownWidget,
                      const QString& follower) {
    for (const QSize size : {kWide, kNarrow}) {
      ASSERT_TRUE(resizeTo(client, size, follower));
      ASSERT_TRUE(client.waitForWidget(shownWidget)) << E2ESteps::describe(client);
      EXPECT_TRUE(E2ESteps::showsNoFault(client, screen));
      steps_.keep(client,
                  QStringLiteral("%1-%2-%3-%4").arg(screen, look.language, look.theme).arg(size.width()));
    }
    ASSERT_TRUE(resizeTo(client, kWide, follower));
  }

  // The church tab with its banners: the update banner stands above the invite banner.
  void churchTab(ClientRun& client, const Look& look) {
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-church")));
    // The update check runs 15 s after the banner first asks for it.
    const std::optional<QRect> update = client.waitForWidget(kUpdateBanner, 60000);
    const std::optional<QRect> invite = client.waitForWidget(kInviteBanner);
    ASSERT_TRUE(update && invite) << E2ESteps::describe(client);
    EXPECT_LT(update->top(), invite->top()) << "the update banner comes before the invite banner";
    keepBothWidths(client, QStringLiteral("church"), look, kInviteBanner, kPage);
  }

  // The brand bar opens the switcher; Escape closes it.
  void switcher(ClientRun& client, const Look& look) {
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("workspace-brand-bar")));
    ASSERT_TRUE(client.waitForWidget(QStringLiteral("workspace-switcher-row-2")))
        << E2ESteps::describe(client);
    const std::optional<QRect> create = client.waitForWidget(QStringLiteral("workspace-switcher-create"));
    const std::optional<QRect> lastRow = client.widget(QStringLiteral("workspace-switcher-row-2"));
    ASSERT_TRUE(create && lastRow) << E2ESteps::describe(client);
    EXPECT_GT(create->top(), lastRow->top()) << "the create row comes after the workspaces";
    keepBothWidths(client, QStringLiteral("switcher"), look, QStringLiteral("workspace-switcher-create"),
                   kPage);
    ASSERT_TRUE(display_.key(QStringLiteral("Escape")));
    ASSERT_TRUE(eventually(
        [&] {
          client.waitForNextListing(1000);
          return !client.widget(QStringLiteral("workspace-switcher-create"));
        },
        20000))
        << E2ESteps::describe(client);
  }

  QSize size_ = kWide;  // the window's, as the last resize left it
  QString handoverConsole_;

  // A later start of the client hands it the join link, as a desktop does; back leaves the page.
  void joinPage(ClientRun& client, const Look& look, int handover) {
    {
      ClientRun link(home_.path(), QStringLiteral("link-%1").arg(handover), backend_, display_,
                     ClientRun::Keyring::none);
      // Each time another address: the client takes the same link twice in a row for a replay of the first.
      link.setLaunchArguments({kJoinLink + QStringLiteral("?look=%1").arg(handover)});
      ASSERT_TRUE(link.start());
      ASSERT_TRUE(link.waitForExit(30000)) << "the later start did not hand the link over";
      ASSERT_EQ(link.exitCode(), 0) << link.console().toStdString();
      handoverConsole_ = link.console();
    }
    ASSERT_TRUE(client.waitForScreen(kJoinLocation))
        << "the later start said: " << handoverConsole_.toStdString() << "\n"
        << E2ESteps::describe(client);
    ASSERT_TRUE(client.waitForWidget(QStringLiteral("church-join-screen-heading")))
        << E2ESteps::describe(client);
    ASSERT_TRUE(client.widget(QStringLiteral("auth-form-card"))) << "the sign-in layout\n"
                                                                 << E2ESteps::describe(client);
    keepBothWidths(client, QStringLiteral("join"), look, QStringLiteral("auth-form-card"),
                   QStringLiteral("adaptive-auth-layout"));
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("auth-layout-back")));
    ASSERT_TRUE(client.waitForWidget(QStringLiteral("home-rail-church"))) << E2ESteps::describe(client);
  }
};

TEST_F(SwitcherE2ETest, TheSwitcherTheChurchTabsBannersAndAWideJoinPageInEveryLook) {
  ASSERT_TRUE(backend_.announceRelease(QStringLiteral("9.0.0")));
  ClientRun client(home_.path(), QStringLiteral("first"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone)) << E2ESteps::describe(client);

  const Look looks[] = {{QStringLiteral("en"), QStringLiteral("light")},
                        {QStringLiteral("en"), QStringLiteral("dark")},
                        {QStringLiteral("ru"), QStringLiteral("dark")},
                        {QStringLiteral("ru"), QStringLiteral("light")}};
  int handover = 0;
  for (const Look& look : looks) {
    SCOPED_TRACE((look.language + u' ' + look.theme).toStdString());
    setLook(client, look);
    if (HasFatalFailure()) return;
    churchTab(client, look);
    if (HasFatalFailure()) return;
    switcher(client, look);
    if (HasFatalFailure()) return;
    joinPage(client, look, ++handover);
    if (HasFatalFailure()) return;
  }
  ASSERT_TRUE(steps_.quit(client));
}

}  // namespace
