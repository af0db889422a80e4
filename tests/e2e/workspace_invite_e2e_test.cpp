// The real client and the local test backend under a virtual X server, driven only by input events: the
// client is started with an invite link of the second workspace while nobody is signed in, the visitor is
// asked to sign in, signs in with the demo phone and the printed code, comes back to the invite, ticks the
// workspace's required document and joins; the client ends on the registration outcome and the backend holds
// the demo user as a member of that workspace.
#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>

namespace {

const QString kInviteToken = QStringLiteral("riverside-members-2026");
const QString kInviteLink = QStringLiteral("https://halvoren.app/invite/") + kInviteToken;
const QString kInviteLocation = QStringLiteral("/invite/") + kInviteToken;
constexpr qint64 kRiversideId = 2;

// The demo user's status in the second workspace, as the backend holds it.
QString riversideStatus(BackendProcess& backend) {
  const std::optional<QByteArray> records = backend.inspect(QStringLiteral("memberships 101"));
  if (!records) return {};
  for (const QJsonValue& m : QJsonDocument::fromJson(*records).array()) {
    if (m[QStringLiteral("workspaceId")].toInteger() == kRiversideId)
      return m[QStringLiteral("status")].toString();
  }
  return {};
}

class WorkspaceInviteE2ETest : public OneClientE2ETest {
 protected:
  WorkspaceInviteE2ETest() : OneClientE2ETest(QStringLiteral("invite")) {}
};

TEST_F(WorkspaceInviteE2ETest, ASignedOutVisitorOfAnInviteLinkSignsInComesBackAndJoins) {
  ASSERT_EQ(riversideStatus(backend_), QStringLiteral("GUEST"));
  ClientRun client(home_.path(), QStringLiteral("invite"), backend_, display_, ClientRun::Keyring::none);
  client.setLaunchArguments({kInviteLink});
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(client.waitForScreen(kInviteLocation)) << E2ESteps::describe(client);
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("ws-invite-sign-in"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("1-signed-out"));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("ws-invite-sign-in")));

  // Signed in, the client comes back to the invite and offers its documents.
  ASSERT_TRUE(steps_.signInFromPhoneEntry(client, kDemoPhoneDigits, kDemoPhone, kInviteLocation));
  ASSERT_TRUE(
      client.waitForWidget(QStringLiteral("ws-invite-consent-PERSONAL_DATA/document-consent-checkbox")))
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("2-documents"));
  ASSERT_TRUE(
      steps_.clickOn(client, QStringLiteral("ws-invite-consent-PERSONAL_DATA/document-consent-checkbox")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("ws-invite-accept-button")));

  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/registration/outcome"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("3-outcome"));
  EXPECT_TRUE(eventually([this] { return riversideStatus(backend_) == QStringLiteral("MEMBER"); }, 20000))
      << "status in the second workspace: " << riversideStatus(backend_).toStdString();
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("reg-outcome-primary")));
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/home"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.quit(client));
}

}  // namespace
