// The real client and the local test backend under a virtual X server, driven only by input events: the
// demo user opens the compose sheet of the chats, chooses "Create contact", types a name and a phone the
// Russian way ("8 999 …"), saves, and finds the contact in the contacts list; the backend holds it with the
// phone in international form.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace {

// The demo user's contact with that first name on the backend, once there is one.
std::optional<QJsonObject> contactNamed(BackendProcess& backend, const QString& firstName) {
  const std::optional<QByteArray> records = backend.inspect(QStringLiteral("contacts 101"));
  if (!records) return std::nullopt;
  for (const QJsonValue& contact : QJsonDocument::fromJson(*records).array()) {
    if (contact[QStringLiteral("firstName")].toString() == firstName) return contact.toObject();
  }
  return std::nullopt;
}

class ContactCreateE2ETest : public OneClientE2ETest {
 protected:
  ContactCreateE2ETest() : OneClientE2ETest(QStringLiteral("contact-create")) {}
};

TEST_F(ContactCreateE2ETest, APhoneTypedWithTheTrunkPrefixIsSavedInInternationalForm) {
  const QString name = QStringLiteral("Zoya");
  ClientRun client(home_.path(), QStringLiteral("contact"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));

  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("chats-new-chat")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("compose-create-contact")));
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/contacts/create"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.typeInto(client, QStringLiteral("create-contact-first-name"), name));
  ASSERT_TRUE(
      steps_.typeInto(client, QStringLiteral("create-contact-phone"), QStringLiteral("8 999 555 12 34")));
  steps_.keep(client, QStringLiteral("1-form"));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("create-contact-submit")));

  std::optional<QJsonObject> saved;
  ASSERT_TRUE(eventually([&] { return (saved = contactNamed(backend_, name)).has_value(); }))
      << E2ESteps::describe(client);
  EXPECT_EQ((*saved)[QStringLiteral("phone")].toString(), QStringLiteral("+79995551234"));
  EXPECT_EQ((*saved)[QStringLiteral("source")].toString(), QStringLiteral("MANUAL"));
  EXPECT_FALSE(saved->contains(QStringLiteral("lastName")));

  // The form has closed; the contacts list synchronises, and a search for the name shows the new row.
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-contacts")));
  ASSERT_TRUE(steps_.typeInto(client, QStringLiteral("contacts-search-row"), name,
                              QStringLiteral("list-search-field")));
  const QString row =
      QStringLiteral("row-contact-row-p%1").arg(saved->value(QStringLiteral("id")).toInteger());
  ASSERT_TRUE(client.waitForWidget(row)) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("2-list"));
  ASSERT_TRUE(steps_.quit(client));
}

}  // namespace
