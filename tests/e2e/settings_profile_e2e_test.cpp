// Two real clients and the local test backend: the first demo user opens the profile editor, types a new
// first name and saves; the backend holds it, and the second user's personal chat with the first, opened
// after the change (the chat list and chat follow the profile change the backend publishes, and a reopen
// reads the chat anew), shows it in its header, as its title says.
//
// The way to the editor is the settings tab of the home shell: openProfileEditor is the one step that knows
// it.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>

namespace settings_profile_e2e {
namespace {

constexpr int kPersonalChatId = 1;
constexpr int kFirstDemoUserId = 101;
const QString kChatRow = QStringLiteral("chat-list-rows/row-chat-row-%1").arg(kPersonalChatId);

// The first name the backend holds for the user; empty while it does not answer.
QString backendFirstName(BackendProcess& backend, int userId) {
  const std::optional<QByteArray> record = backend.inspect(QStringLiteral("user %1").arg(userId));
  if (!record) return {};
  return QJsonDocument::fromJson(*record).object()[QStringLiteral("firstName")].toString();
}

// From the home screen to "/settings/edit" the way a person goes: the settings tab, the own profile, "Edit".
::testing::AssertionResult openProfileEditor(E2ESteps& steps, ClientRun& client) {
  if (auto r = steps.clickOn(client, QStringLiteral("home-rail-module-settings")); !r) return r;
  if (auto r = steps.clickOn(client, QStringLiteral("settings-row-my-profile")); !r) return r;
  if (auto r = steps.clickOn(client, QStringLiteral("my-profile-edit")); !r) return r;
  if (!client.waitForWidget(QStringLiteral("edit-profile-first-name")))
    return ::testing::AssertionFailure() << "the profile editor did not open";
  return ::testing::AssertionSuccess();
}

class SettingsProfileE2ETest : public TwoClientE2ETest {
 protected:
  SettingsProfileE2ETest() : TwoClientE2ETest(QStringLiteral("profile")) {}
};

TEST_F(SettingsProfileE2ETest, ANewDisplayNameReachesTheOtherUsersChatHeader) {
  const QString name = QStringLiteral("Annabel");
  ClientRun a(homeA_.path(), QStringLiteral("a"), backend_, displayA_, ClientRun::Keyring::none);
  ClientRun b(homeB_.path(), QStringLiteral("b"), backend_, displayB_, ClientRun::Keyring::none);
  ASSERT_TRUE(a.start() && b.start());
  ASSERT_TRUE(stepsA_.signIn(a, kDemoPhoneDigits, kDemoPhone));
  ASSERT_TRUE(stepsB_.signIn(b, kSecondDemoPhoneDigits, kSecondDemoPhone));
  ASSERT_TRUE(b.waitForWidget(kChatRow)) << E2ESteps::describe(b);
  stepsB_.keep(b, QStringLiteral("1-before"));

  ASSERT_TRUE(openProfileEditor(stepsA_, a)) << E2ESteps::describe(a);
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("edit-profile-first-name")));
  ASSERT_TRUE(displayA_.key(QStringLiteral("ctrl+a")));
  ASSERT_TRUE(displayA_.type(name));
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("edit-profile-done")));
  ASSERT_TRUE(eventually([&] { return backendFirstName(backend_, kFirstDemoUserId) == name; }, 30000))
      << E2ESteps::describe(a);
  stepsA_.keep(a, QStringLiteral("2-saved"));

  // The second user opens the chat after the change arrived.
  b.waitForNextListing(10000);
  ASSERT_TRUE(stepsB_.clickOn(b, kChatRow));
  ASSERT_TRUE(b.waitForWidget(QStringLiteral("composer-field"))) << E2ESteps::describe(b);
  ASSERT_TRUE(eventually(
      [&] {
        b.waitForNextListing(2000);
        return b.spokenName(QStringLiteral("chat-app-bar-title")).value_or(QString()).startsWith(name);
      },
      30000))
      << "header: "
      << b.spokenName(QStringLiteral("chat-app-bar-title")).value_or(QStringLiteral("-")).toStdString();
  stepsB_.keep(b, QStringLiteral("3-header"));
}

}  // namespace
}  // namespace settings_profile_e2e
