// The real client and the local test backend under a virtual X server, driven only by input events: the demo
// user opens the personal chat of the seed, sends a text, opens the text's menu with a right click and shares
// it; the share dispatcher offers "Create a task", whose create sheet starts with the text as the title; the
// task is saved. The backend then holds a task with that title, and the tasks module lists it.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace {

// The personal chat of the two demo users in the backend's seed, and its row in the chats list.
constexpr int kShareChatId = 1;
const QString kShareChatRow = QStringLiteral("chat-list-rows/row-chat-row-%1").arg(kShareChatId);
// The rows of an own text's menu: Reply, Copy, Forward, Pin, Edit, Share; then Delete apart.
const QString kShareMenuRow = QStringLiteral("message-menu-row-5");
const QString kShareMessageRows = QStringLiteral("message-list-view/row-msg-*");

// Whether the backend holds a task with exactly that title.
bool backendHasTask(BackendProcess& backend, const QString& title) {
  const std::optional<QByteArray> records = backend.inspect(QStringLiteral("tasks"));
  if (!records) return false;
  for (const QJsonValue& task : QJsonDocument::fromJson(*records).array()) {
    if (task[QStringLiteral("title")].toString() == title) return true;
  }
  return false;
}

class ShareTaskE2ETest : public OneClientE2ETest {
 protected:
  ShareTaskE2ETest() : OneClientE2ETest(QStringLiteral("share-task")) {}
};

TEST_F(ShareTaskE2ETest, AMessageTextBecomesANewTask) {
  const QString text = QStringLiteral("Bring the projector on Sunday");
  ClientRun client(home_.path(), QStringLiteral("share"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));

  ASSERT_TRUE(steps_.clickOn(client, kShareChatRow));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("composer-field"))) << E2ESteps::describe(client);
  const QStringList before = client.widgets(kShareMessageRows);
  ASSERT_TRUE(steps_.typeInto(client, QStringLiteral("composer-field"), text));
  ASSERT_TRUE(display_.key(QStringLiteral("Return")));
  ASSERT_TRUE(eventually(
      [&] {
        return backendMessageId(backend_, kShareChatId,
                                [&text](const QJsonObject& message) {
                                  return message[QStringLiteral("content")].toString() == text;
                                })
            .has_value();
      },
      30000))
      << E2ESteps::describe(client);
  // The sent text's row: the one the list did not have before (an own message keeps its local key).
  QString row;
  ASSERT_TRUE(eventually(
      [&] {
        client.waitForNextListing(1000);
        for (const QString& path : client.widgets(kShareMessageRows)) {
          if (!before.contains(path)) row = path.mid(path.indexOf(QStringLiteral("message-list-view/")));
        }
        return !row.isEmpty();
      },
      20000))
      << E2ESteps::describe(client);

  ASSERT_TRUE(steps_.clickOn(client, row, 10000, VirtualDisplay::Button::right));
  steps_.keep(client, QStringLiteral("1-menu"));
  ASSERT_TRUE(steps_.clickOn(client, kShareMenuRow)) << E2ESteps::describe(client);
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("share-dispatcher"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("2-dispatcher"));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("share-action-task"))) << E2ESteps::describe(client);
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("task-quick-add-create"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("3-task-sheet"));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("task-quick-add-create")));

  EXPECT_TRUE(eventually([&] { return backendHasTask(backend_, text); }, 30000))
      << "the backend holds no task titled with the shared text\n"
      << E2ESteps::describe(client);
  EXPECT_TRUE(
      eventually([&] { return !client.widget(QStringLiteral("share-dispatcher")).has_value(); }, 10000))
      << "the dispatcher stayed open\n"
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("4-created"));
}

}  // namespace
