// The real client and the local test backend under a virtual X server, driven only by input events: a
// signed-out visitor opens a church's page from the landing, ticks its join documents in the join sheet and
// confirms, signs up with a phone number that has no account (the code the backend printed, then the
// profile), and lands on the outcome page that welcomes them to the church; the backend holds the new user as
// a guest of it, and the workspace switcher (from Settings' "Spaces") lists it.
#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace {

const QString kNewPhoneDigits = QStringLiteral("9990001234");
const QString kNewPhone = QStringLiteral("+79990001234");
const QString kChurchSlug = QStringLiteral("grace-church");
constexpr qint64 kGraceChurchId = 1;

class SignUpJoinE2ETest : public OneClientE2ETest {
 protected:
  SignUpJoinE2ETest() : OneClientE2ETest(QStringLiteral("signup-join")) {}
};

TEST_F(SignUpJoinE2ETest, AVisitorWhoTicksAChurchsDocumentsSignsUpAndIsWelcomedIntoIt) {
  ClientRun client(home_.path(), QStringLiteral("visitor"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/market"))) << E2ESteps::describe(client);

  // 1. The church's page, from the landing's church link.
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("welcome-church-link")));
  ASSERT_TRUE(steps_.typeInto(client, QStringLiteral("church-link-field"), kChurchSlug));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("church-link-submit")));
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/c/") + kChurchSlug)) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.scrollIntoView(client, QStringLiteral("showcase-join-button"),
                                    QStringLiteral("church-vitrine-scroll")))
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("1-church-page"));

  // 2. Its join documents, all ticked, and the sheet's button, which asks a visitor to sign in first.
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("showcase-join-button")));
  for (const QString& kind : {QStringLiteral("PERSONAL_DATA"), QStringLiteral("COMMUNITY_RULES"),
                              QStringLiteral("PHOTO_CONSENT")}) {
    ASSERT_TRUE(
        steps_.clickOn(client, QStringLiteral("church-join-consent-%1/document-consent-checkbox").arg(kind)))
        << kind.toStdString();
  }
  steps_.keep(client, QStringLiteral("2-documents-ticked"));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("church-join-confirm")));

  // 3. A number without an account: the code, then the profile.
  ASSERT_TRUE(
      steps_.signInFromPhoneEntry(client, kNewPhoneDigits, kNewPhone, QStringLiteral("/profile-setup")));
  ASSERT_TRUE(steps_.typeInto(client, QStringLiteral("profile-setup-first-name"), QStringLiteral("Vera")));
  ASSERT_TRUE(steps_.typeInto(client, QStringLiteral("profile-setup-last-name"), QStringLiteral("Sokolova")));
  ASSERT_TRUE(
      steps_.typeInto(client, QStringLiteral("profile-setup-username"), QStringLiteral("vera_sokolova")));
  steps_.keep(client, QStringLiteral("3-profile"));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("profile-setup-continue")));

  // 4. The outcome page welcomes the new user to the church, which holds them as a guest.
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/registration/outcome"))) << E2ESteps::describe(client);
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("reg-outcome-title"))) << E2ESteps::describe(client);
  EXPECT_EQ(client.spokenName(QStringLiteral("reg-outcome-title")).value_or(QString()),
            QStringLiteral("Welcome to Grace Church!"))
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("4-outcome"));
  const auto guestOfGraceChurch = [this] {
    const std::optional<QByteArray> users = backend_.inspect(QStringLiteral("user-by-phone ") + kNewPhone);
    if (!users) return false;
    const qint64 userId = QJsonDocument::fromJson(*users).object()[QStringLiteral("id")].toInteger();
    const std::optional<QByteArray> records = backend_.inspect(QStringLiteral("memberships %1").arg(userId));
    if (!records) return false;
    for (const QJsonValue& m : QJsonDocument::fromJson(*records).array()) {
      if (m[QStringLiteral("workspaceId")].toInteger() == kGraceChurchId)
        return m[QStringLiteral("status")].toString() == QStringLiteral("GUEST");
    }
    return false;
  };
  EXPECT_TRUE(eventually(guestOfGraceChurch, 20000)) << "the new user is no guest of Grace Church";

  // 5. Into the church. With one space, the church tab offers no switcher; Settings' "Spaces" row names the
  // space and opens the switcher, which lists it.
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("reg-outcome-primary")));
  ASSERT_TRUE(steps_.arriveHome(client));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-module-settings")));
  ASSERT_TRUE(
      steps_.scrollIntoView(client, QStringLiteral("settings-row-spaces"), QStringLiteral("settings-pane")))
      << E2ESteps::describe(client);
  EXPECT_TRUE(client.spokenName(QStringLiteral("settings-row-spaces"))
                  .value_or(QString())
                  .contains(QStringLiteral("Grace Church")))
      << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("settings-row-spaces")));
  // Its one row is Grace Church's (the row paints the name; the listing names the workspace by its id).
  const QString row = QStringLiteral("workspace-switcher-row-%1").arg(kGraceChurchId);
  ASSERT_TRUE(client.waitForWidget(row)) << E2ESteps::describe(client);
  EXPECT_EQ(client.widgets(QStringLiteral("workspace-switcher-row-*")).size(), 1)
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("5-switcher"));
  ASSERT_TRUE(steps_.quit(client));
}

}  // namespace
