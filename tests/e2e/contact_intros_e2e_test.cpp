// The real client and the local test backend under a virtual X server, driven only by input events: the demo
// user opens the acquaintance requests from the chats tab, confirms James Wilson's, and lands in the chat the
// backend made for the two; the backend holds the request as confirmed and the other one still waiting.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace {

constexpr qint64 kIntrosDemoUserId = 101;
constexpr qint64 kIntrosJamesUserId = 182;
constexpr qint64 kIntrosMariaUserId = 181;

// The backend's request from `initiator` to the demo user, once it has one.
std::optional<QJsonObject> introFrom(BackendProcess& backend, qint64 initiator) {
  const std::optional<QByteArray> records = backend.inspect(QStringLiteral("contact-intros"));
  if (!records) return std::nullopt;
  for (const QJsonValue& intro : QJsonDocument::fromJson(*records).array()) {
    if (intro[QStringLiteral("initiatorUserId")].toInteger() == initiator &&
        intro[QStringLiteral("targetUserId")].toInteger() == kIntrosDemoUserId)
      return intro.toObject();
  }
  return std::nullopt;
}

class ContactIntrosE2ETest : public OneClientE2ETest {
 protected:
  ContactIntrosE2ETest() : OneClientE2ETest(QStringLiteral("contact-intros")) {}
};

TEST_F(ContactIntrosE2ETest, ConfirmingARequestOpensTheChatAndTheBackendHoldsItConfirmed) {
  const std::optional<QJsonObject> waiting = introFrom(backend_, kIntrosJamesUserId);
  ASSERT_TRUE(waiting) << "the demo data has James Wilson's request";
  const qint64 introId = (*waiting)[QStringLiteral("introId")].toInteger();
  ClientRun client(home_.path(), QStringLiteral("intros"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));

  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("chats-intro-requests-entry")));
  const QString card = QStringLiteral("intro-card-%1").arg(introId);
  ASSERT_TRUE(client.waitForWidget(card)) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("1-requests"));

  ASSERT_TRUE(steps_.clickOn(client, card + QStringLiteral("-confirm")));
  ASSERT_TRUE(eventually(
      [&] {
        const std::optional<QJsonObject> intro = introFrom(backend_, kIntrosJamesUserId);
        return intro && (*intro)[QStringLiteral("status")].toString() == QStringLiteral("CONFIRMED");
      },
      30000))
      << E2ESteps::describe(client);
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("composer-field"))) << "the chat with James opens";
  steps_.keep(client, QStringLiteral("2-chat"));
  const std::optional<QJsonObject> other = introFrom(backend_, kIntrosMariaUserId);
  ASSERT_TRUE(other);
  EXPECT_EQ((*other)[QStringLiteral("status")].toString(), QStringLiteral("PENDING"));
}

}  // namespace
