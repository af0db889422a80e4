// A church's page through the real client and the local test backend on a virtual X server, driven only by
// input events: a member opens the Church tab, which shows the active church's next service and its public
// forms; the member opens "Tell your friends" and shares the church's link, which on this desktop puts the
// invitation with the link on the clipboard, read back from the X server as another program would paste it.
// A signed-out visitor types a church's address into "Enter a church link" on the landing and lands on its page;
// one who signs in from that page reads the announcement first and is then back on the page.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QDeadlineTimer>
#include <QtCore/QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <optional>

namespace {

// The text the CLIPBOARD selection holds on the display `name`, asked for as UTF-8 the way a program that
// pastes asks; none when nobody owns the selection or the owner does not answer within a few seconds.
std::optional<QString> clipboardText(const QString& name) {
  Display* display = XOpenDisplay(name.toLatin1().constData());
  if (!display) return std::nullopt;
  std::optional<QString> text;
  const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const Atom property = XInternAtom(display, "HALVOREN_E2E_PASTE", False);
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  if (XGetSelectionOwner(display, clipboard) != None) {
    XConvertSelection(display, clipboard, utf8, property, window, CurrentTime);
    XFlush(display);
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired() && !text) {
      XEvent event;
      if (!XCheckTypedWindowEvent(display, window, SelectionNotify, &event)) {
        QThread::msleep(50);
        continue;
      }
      if (event.xselection.property == None) break;
      Atom type = None;
      int format = 0;
      unsigned long count = 0;
      unsigned long left = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(display, window, property, 0, 1 << 16, True, AnyPropertyType, &type, &format,
                             &count, &left, &data) == Success &&
          data) {
        text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
        XFree(data);
      }
      break;
    }
  }
  XDestroyWindow(display, window);
  XCloseDisplay(display);
  return text;
}

class ChurchE2ETest : public OneClientE2ETest {
 protected:
  ChurchE2ETest() : OneClientE2ETest(QStringLiteral("church")) {}
};

TEST_F(ChurchE2ETest, TheChurchTabShowsTheNextServiceAndTheFormsAndSharesTheChurchLink) {
  ClientRun client(home_.path(), QStringLiteral("member"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));

  // 1. The Church tab: the active church's page with its next service.
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-church")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("church-tab-body"))) << E2ESteps::describe(client);
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("visit-card-next-service"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("1-church-tab"));
  const QString scroller = QStringLiteral("church-vitrine-scroll");

  // 2. "Tell your friends": the QR card and the share button, which puts the invitation on the clipboard.
  ASSERT_TRUE(steps_.scrollIntoView(client, QStringLiteral("showcase-share-row"), scroller))
      << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("showcase-share-row")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("church-qr-code"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("3-share-sheet"));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("church-share-button")));
  std::optional<QString> pasted;
  ASSERT_TRUE(eventually(
      [&] {
        pasted = clipboardText(display_.name());
        return pasted && pasted->startsWith(QStringLiteral("Join "));
      },
      20000))
      << "clipboard: " << pasted.value_or(QStringLiteral("<none>")).toStdString()
      << E2ESteps::describe(client);
  EXPECT_TRUE(pasted->contains(QStringLiteral("https://"))) << pasted->toStdString();
  EXPECT_TRUE(pasted->endsWith(QStringLiteral(" — come and see."))) << pasted->toStdString();
  steps_.keep(client, QStringLiteral("4-shared"));

  // 3. Back on the page, its public forms further down.
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("halvoren-sheet-close")));
  ASSERT_TRUE(eventually([&] { return !client.widget(QStringLiteral("church-qr-code")); }, 10000))
      << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.scrollIntoView(client, QStringLiteral("showcase-form*"), scroller))
      << E2ESteps::describe(client);
  EXPECT_FALSE(client.widgets(QStringLiteral("showcase-form*")).isEmpty()) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("5-forms"));
}

TEST_F(ChurchE2ETest, AVisitorTypesAChurchAddressOnTheLandingAndOpensItsPage) {
  ClientRun client(home_.path(), QStringLiteral("visitor"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/market"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("welcome-church-link")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("church-link-field"))) << E2ESteps::describe(client);
  // A text that is no church's link keeps the sheet open with its error.
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("church-link-submit")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("halvoren-text-field-error")))
      << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.typeInto(client, QStringLiteral("church-link-field"), QStringLiteral("grace-church")));
  steps_.keep(client, QStringLiteral("1-church-link"));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("church-link-submit")));
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/c/grace-church"))) << E2ESteps::describe(client);
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("church-vitrine-scroll"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("2-church-page"));
}

// Signing in from the church's page: the announcement every member reads first after signing in shows, and
// OK brings the member back to the page they signed in from (the page is public, so no announcement covers
// it: a return that came first would keep the announcement out of sight until they pressed Back).
TEST_F(ChurchE2ETest, SigningInFromAChurchsPageShowsTheAnnouncementThenThePage) {
  // With a keyring, so that no notice that the sign-in will not be remembered lies over the page's Sign in.
  ClientRun client(home_.path(), QStringLiteral("returning"), backend_, display_,
                   ClientRun::Keyring::unlocked);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/market"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("welcome-church-link")));
  ASSERT_TRUE(steps_.typeInto(client, QStringLiteral("church-link-field"), QStringLiteral("grace-church")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("church-link-submit")));
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/c/grace-church"))) << E2ESteps::describe(client);
  // The announcement waiting for everyone who signs in (this backend starts without the seed's).
  ASSERT_TRUE(
      backend_.publishAnnouncement(QStringLiteral("Choir"), QStringLiteral("No rehearsal on Thursday")))
      << backend_.output().constData();
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("church-vitrine-sign-in")));
  ASSERT_TRUE(
      steps_.signInFromPhoneEntry(client, kDemoPhoneDigits, kDemoPhone, QStringLiteral("/announcements")))
      << "after signing in from the church's page the announcement did not show";
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("announcement-gate-ok"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("1-announcement"));
  // One announcement after another, each acknowledged once it is read.
  ASSERT_TRUE(eventually(
      [&] {
        if (client.location() != QStringLiteral("/announcements")) return true;
        if (client.widget(QStringLiteral("announcement-gate-ok")))
          (void)steps_.clickOn(client, QStringLiteral("announcement-gate-ok"));
        return false;
      },
      60000))
      << E2ESteps::describe(client);
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/c/grace-church")))
      << "after OK the member is not back on the church's page\n"
      << E2ESteps::describe(client);
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("church-vitrine-scroll"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("2-back-on-the-page"));
}

}  // namespace
