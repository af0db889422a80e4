// The real client and the local test backend under a virtual X server, driven only by input events: the
// demo user opens Contacts, finds "Пётр" by typing "петр" (е for ё), opens him, starts the personal chat
// from his detail and sends the first message, which the backend then holds; and in the worship team's
// group opens Мария Иванова from the avatar beside her message, which opens her contact detail.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonObject>

namespace {

constexpr qint64 kContactsPeterUserId = 104;
constexpr qint64 kContactsMariaUserId = 102;
constexpr qint64 kContactsGroupChatId = 2;

class ContactsE2ETest : public OneClientE2ETest {
 protected:
  ContactsE2ETest() : OneClientE2ETest(QStringLiteral("contacts")) {}
};

// The backend's messages of any chat with that text.
bool contactsBackendHasText(BackendProcess& backend, const QString& text) {
  for (qint64 chatId = 1; chatId <= 40; ++chatId) {
    for (const QJsonObject& m : backendMessages(backend, chatId)) {
      if (m[QStringLiteral("content")].toString() == text) return true;
    }
  }
  return false;
}

TEST_F(ContactsE2ETest, AContactFoundByNameStartsAChatAndASendersAvatarOpensTheirDetail) {
  // Latin text: on a busy machine the virtual keyboard now and then drops a Cyrillic letter, and the message must
  // arrive as typed.
  const QString hello = QStringLiteral("Peter, hello from the contacts");
  ClientRun client(home_.path(), QStringLiteral("contacts"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));

  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-contacts")));
  const QString row = QStringLiteral("row-contact-row-w%1").arg(kContactsPeterUserId);
  // The virtual keyboard now and then drops a Cyrillic letter on a busy machine: the query is typed again
  // over the old one until the list shows him.
  ASSERT_TRUE(steps_.typeInto(client, QStringLiteral("contacts-search-row"), QStringLiteral("петр"),
                              QStringLiteral("list-search-top-bar")));
  bool found = false;
  for (int attempt = 0; attempt < 3 && !found; ++attempt) {
    if (attempt > 0) {
      ASSERT_TRUE(display_.key(QStringLiteral("ctrl+a")));
      ASSERT_TRUE(display_.type(QStringLiteral("петр")));
    }
    found = eventually(
        [&] {
          client.waitForNextListing(1000);
          return client.widget(row).has_value();
        },
        8000);
  }
  steps_.keep(client, QStringLiteral("1-search"));
  ASSERT_TRUE(found) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, row));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("contact-detail-name"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("2-detail"));

  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("contact-detail-message")));
  ASSERT_TRUE(steps_.typeInto(client, QStringLiteral("composer-field"), hello));
  ASSERT_TRUE(display_.key(QStringLiteral("Return")));
  ASSERT_TRUE(eventually([&] { return contactsBackendHasText(backend_, hello); }, 30000))
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("3-sent"));

  // Мария's question in the group is followed by someone else's message: her bubble shows her avatar.
  std::optional<qint64> question;
  for (const QJsonObject& m : backendMessages(backend_, kContactsGroupChatId)) {
    if (m[QStringLiteral("senderId")].toInteger() == kContactsMariaUserId)
      question = m[QStringLiteral("id")].toInteger();
  }
  ASSERT_TRUE(question);
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-chats")));
  // The new chat moves to the top of the list: the group's row is clicked once the list has settled, and
  // again if the click met a row that was moving.
  const QString group = QStringLiteral("chat-list-rows/row-chat-row-%1").arg(kContactsGroupChatId);
  const QString bubble = QStringLiteral("message-list-view/row-msg-srv-%1").arg(*question);
  std::optional<QRect> rect;
  for (int attempt = 0; attempt < 3 && !rect; ++attempt) {
    client.waitForNextListing(3000);
    ASSERT_TRUE(steps_.clickOn(client, group));
    rect = client.waitForSettledWidget(bubble, 10000);
  }
  ASSERT_TRUE(rect) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("4-group"));
  ASSERT_TRUE(display_.click(QPoint(rect->left() + 12, rect->bottom() - 18)));
  // She is in the address book (a co-member), so her contact detail opens beside the chats list.
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("contact-detail-name"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("5-maria"));
}

}  // namespace
