// The real client and the local test backend under a virtual X server, driven only by input events: the demo
// user, a member of two workspaces, narrows the chats to the active workspace, opens the switcher from the
// "Other spaces" row, moves to the second workspace (the first one's group chat leaves the list) and back (it
// returns); then opens a task, hands it
// to a member found by typing part of his name in the assignee picker, and the card and the backend name him.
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

// The group chat of the first workspace, as the trace names its row.
const QString kGraceGroupRow = QStringLiteral("chat-list-rows/row-chat-row-2");
const QString kTaskTitle = QStringLiteral("Book the bus");
// John Carter, a member of the first workspace; the task's assignee at first is another member.
constexpr qint64 kJohnId = 103;

// The backend's record of the task with that title.
std::optional<QJsonObject> taskTitled(BackendProcess& backend, const QString& title) {
  const std::optional<QByteArray> records = backend.inspect(QStringLiteral("tasks"));
  if (!records) return std::nullopt;
  for (const QJsonValue& task : QJsonDocument::fromJson(*records).array()) {
    if (task[QStringLiteral("title")].toString() == title) return task.toObject();
  }
  return std::nullopt;
}

class WorkspaceSwitchE2ETest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const auto reason = e2eSkipReason()) GTEST_SKIP() << *reason;
    ASSERT_TRUE(home_.isValid());
    ASSERT_TRUE(display_.start()) << "Xvfb did not start";
    ASSERT_TRUE(backend_.start()) << backend_.output().constData();
  }

  // Whether the first workspace's group chat is listed, once a listing says so.
  bool groupChatListed(ClientRun& client, bool listed) {
    return eventually(
        [&] {
          client.waitForNextListing(1000);
          return client.widget(kGraceGroupRow).has_value() == listed;
        },
        30000);
  }

  // Only the active workspace's chats, and the row that leads to the others. Each workspace keeps its own
  // choice: a workspace without one lists every workspace's chats.
  void narrowChats(ClientRun& client) {
    client.waitForNextListing(3000);
    if (!client.widget(QStringLiteral("chats-other-workspaces"))) {
      ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("chats-scope-filter")));
    }
    ASSERT_TRUE(client.waitForWidget(QStringLiteral("chats-other-workspaces"))) << E2ESteps::describe(client);
  }

  // From the chats: the switcher, then the row of that workspace.
  void switchTo(ClientRun& client, qint64 workspaceId, const QString& step) {
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("chats-other-workspaces")));
    ASSERT_TRUE(client.waitForWidget(QStringLiteral("workspace-switcher-row-%1").arg(workspaceId)))
        << E2ESteps::describe(client);
    steps_.keep(client, step + QStringLiteral("-switcher"));
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("workspace-switcher-row-%1").arg(workspaceId)));
  }

  QTemporaryDir home_;
  VirtualDisplay display_;
  BackendProcess backend_;
  E2ESteps steps_{display_, backend_, QStringLiteral("switch")};
};

TEST_F(WorkspaceSwitchE2ETest, ChatsFollowTheActiveWorkspaceAndATaskIsHandedToAMemberFoundByName) {
  ClientRun client(home_.path(), QStringLiteral("switch"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));
  ASSERT_TRUE(client.waitForWidget(kGraceGroupRow)) << E2ESteps::describe(client);
  narrowChats(client);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(client.widget(kGraceGroupRow)) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("1-grace"));

  switchTo(client, 2, QStringLiteral("2"));
  if (HasFatalFailure()) return;
  narrowChats(client);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(groupChatListed(client, false)) << "the second workspace has no such chat\n"
                                              << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("2-riverside"));

  switchTo(client, 1, QStringLiteral("3"));
  if (HasFatalFailure()) return;
  narrowChats(client);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(groupChatListed(client, true)) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("3-grace-again"));

  // The tasks of the first workspace, the task found by its title.
  const std::optional<QJsonObject> task = taskTitled(backend_, kTaskTitle);
  ASSERT_TRUE(task);
  ASSERT_NE((*task)[QStringLiteral("assigneeId")].toInteger(), kJohnId);
  const std::optional<QRect> rail = client.waitForSettledWidget(QStringLiteral("home-rail"));
  ASSERT_TRUE(rail) << E2ESteps::describe(client);
  ASSERT_TRUE(display_.scroll(rail->center(), 10));
  ASSERT_TRUE(client.waitForNextListing()) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-module-tasks")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("tasks-segment-all")));
  ASSERT_TRUE(steps_.typeInto(client, QStringLiteral("list-search-row"), kTaskTitle,
                              QStringLiteral("list-search-top-bar")));
  client.waitForNextListing(3000);
  const QString row = QStringLiteral("all-tasks-list/task-list-rows/row-task-row-s:%1")
                          .arg((*task)[QStringLiteral("id")].toInteger());
  ASSERT_TRUE(steps_.clickOn(client, row));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("task-card-people-assignee")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("task-participants-assignee")));
  // The picker's own search field (the tasks list behind the sheet has one too).
  QString pickerSearch;
  ASSERT_TRUE(eventually(
      [&] {
        client.waitForNextListing(1000);
        for (const QString& path : client.widgets(QStringLiteral("halvoren-search-field"))) {
          if (path.contains(QStringLiteral("people-picker"))) pickerSearch = path;
        }
        return !pickerSearch.isEmpty();
      },
      30000))
      << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.typeInto(client, pickerSearch, QStringLiteral("Cart")));
  // Typing narrows the list to him: another member's row goes.
  ASSERT_TRUE(eventually(
      [&] {
        client.waitForNextListing(1000);
        return client.widget(QStringLiteral("pick-%1").arg(kJohnId)) &&
               !client.widget(QStringLiteral("pick-106"));
      },
      30000))
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("4-picker"));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("pick-%1").arg(kJohnId)));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("task-participants-save")));

  EXPECT_TRUE(eventually([&] {
    const std::optional<QJsonObject> now = taskTitled(backend_, kTaskTitle);
    return now && (*now)[QStringLiteral("assigneeId")].toInteger() == kJohnId;
  })) << E2ESteps::describe(client);
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("task-card-people-assignee")))
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("5-card"));
  ASSERT_TRUE(steps_.quit(client));
}

}  // namespace
