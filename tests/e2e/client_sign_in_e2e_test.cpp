// The real client `halvoren` and the local test backend under a virtual X server, driven only by input
// events: from the signed-out landing, sign in with the demo phone number and the code the backend printed,
// reach the home screen, quit by closing the window, and start again. With a keyring the second start comes
// back signed in; without one the client says on the landing that the sign-in will not be remembered, and
// asks again.
//
// Screenshots of every step are kept in the build folder (e2e-<case>-*.png) for a person to look at.
// Real processes: the waits are bounded by real time and end as soon as what they wait for shows in the
// client's trace (there is no virtual clock across processes).

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

const QString kNotice = QStringLiteral("sign-in-not-remembered-notice");

class ClientSignInE2ETest : public ::testing::TestWithParam<ClientRun::Keyring> {
 protected:
  void SetUp() override {
    QStringList missing = VirtualDisplay::missingTools() + ClientRun::missingTools(GetParam());
    if (!missing.isEmpty()) {
      GTEST_SKIP() << "end-to-end run skipped: " << missing.join(QStringLiteral(", ")).toStdString()
                   << " not installed (scripts/install-deps installs them)";
    }
    ASSERT_TRUE(home_.isValid());
    ASSERT_TRUE(display_.start()) << "Xvfb did not start";
    ASSERT_TRUE(backend_.start()) << backend_.output().constData();
  }

  QString caseName() const {
    return GetParam() == ClientRun::Keyring::unlocked ? QStringLiteral("keyring")
                                                      : QStringLiteral("no-keyring");
  }

  void keep(const ClientRun& client, const QString& step) { steps_.keep(client, step); }
  void clickOn(ClientRun& client, const QString& widget) { ASSERT_TRUE(steps_.clickOn(client, widget)); }
  void quit(ClientRun& client) { ASSERT_TRUE(steps_.quit(client)); }
  static std::string describe(const ClientRun& client) { return E2ESteps::describe(client); }

  QTemporaryDir home_;
  VirtualDisplay display_;
  BackendProcess backend_;
  E2ESteps steps_{display_, backend_, caseName()};
};

TEST_P(ClientSignInE2ETest, SignsInWithTheTypedPhoneAndCodeAndStartsAgain) {
  const bool keyring = GetParam() == ClientRun::Keyring::unlocked;
  {
    ClientRun first(home_.path(), QStringLiteral("first"), backend_, display_, GetParam());
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(first.waitForScreen(QStringLiteral("/market"))) << describe(first);
    keep(first, QStringLiteral("1-landing"));
    EXPECT_EQ(first.widget(kNotice).has_value(), !keyring) << describe(first);

    clickOn(first, QStringLiteral("welcome-sign-in"));
    ASSERT_TRUE(first.waitForScreen(QStringLiteral("/auth/phone"))) << describe(first);
    clickOn(first, QStringLiteral("phone-entry-field"));
    ASSERT_TRUE(display_.type(kDemoPhoneDigits));
    for (int i = 0; i < 3; ++i) {
      clickOn(first, QStringLiteral("documents-card-item-%1/document-consent-checkbox").arg(i));
    }
    keep(first, QStringLiteral("2-phone"));
    clickOn(first, QStringLiteral("phone-entry-submit"));
    const std::optional<QString> code = backend_.waitForCode(kDemoPhone, 30000);
    ASSERT_TRUE(code) << backend_.output().constData() << describe(first);
    ASSERT_TRUE(first.waitForScreen(QStringLiteral("/auth/otp"))) << describe(first);
    ASSERT_TRUE(display_.type(*code));
    ASSERT_TRUE(first.waitForScreen(QStringLiteral("/home"))) << describe(first);
    keep(first, QStringLiteral("3-home"));
    // The church the next start returns to is the one the Church tab showed.
    clickOn(first, QStringLiteral("home-rail-church"));
    ASSERT_TRUE(first.waitForWidget(QStringLiteral("church-tab-body")).has_value()) << describe(first);

    const QString console = first.console();
    if (keyring) {
      EXPECT_FALSE(console.contains(QStringLiteral("credential store cannot be used")))
          << console.toStdString();
    } else {
      // The real cause, once, in words a person can act on; never qtkeychain's bare "Unknown error".
      EXPECT_EQ(console.count(
                    QStringLiteral("credential store cannot be used: no keyring service on the session bus")),
                1)
          << console.toStdString();
    }
    EXPECT_FALSE(console.contains(*code)) << "no secret printed";
    quit(first);
  }

  ClientRun second(home_.path(), QStringLiteral("second"), backend_, display_, GetParam());
  ASSERT_TRUE(second.start());
  if (keyring) {
    ASSERT_TRUE(second.waitForScreen(QStringLiteral("/home"))) << describe(second);
    EXPECT_FALSE(second.hasShown(QStringLiteral("/market"))) << "the session was remembered";
    keep(second, QStringLiteral("4-home-again"));
  } else {
    // Signed out again, the start opens the church the Church tab showed, and says why.
    ASSERT_TRUE(second.waitForScreen(QStringLiteral("/c/grace-church"))) << describe(second);
    EXPECT_FALSE(second.hasShown(QStringLiteral("/home"))) << describe(second);
    EXPECT_TRUE(second.waitForWidget(kNotice).has_value()) << describe(second);
    keep(second, QStringLiteral("4-church-again"));
  }
  quit(second);
}

INSTANTIATE_TEST_SUITE_P(Keyrings, ClientSignInE2ETest,
                         ::testing::Values(ClientRun::Keyring::unlocked, ClientRun::Keyring::none),
                         [](const ::testing::TestParamInfo<ClientRun::Keyring>& info) {
                           return info.param == ClientRun::Keyring::unlocked ? "WithAKeyring"
                                                                             : "WithoutAKeyring";
                         });

}  // namespace
