// The real client and the local test backend under a virtual X server, driven only by input events: the
// demo user signs in, opens the tasks module (from the side rail of a smaller window, scrolled by the
// wheel), creates a task from a preset with a checklist in the quick create sheet, opens it and ticks an
// item; the backend then holds the task and the ticked item. And the same while the backend cannot be
// reached: the task and the tick wait on the client and reach the backend once it is back.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QDeadlineTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <algorithm>
#include <functional>
#include <string>

namespace {

const QString kPresetTitle = QStringLiteral("Prepare the hall");

// The backend's tasks with that title.
QList<QJsonObject> tasksTitled(BackendProcess& backend, const QString& title) {
  QList<QJsonObject> found;
  const std::optional<QByteArray> records = backend.inspect(QStringLiteral("tasks"));
  if (!records) return found;
  for (const QJsonValue& task : QJsonDocument::fromJson(*records).array()) {
    if (task[QStringLiteral("title")].toString().startsWith(title)) found << task.toObject();
  }
  return found;
}

// The records, for a failure message.
std::string tasksText(const QList<QJsonObject>& tasks) {
  QJsonArray records;
  for (const QJsonObject& task : tasks) records.append(task);
  return QJsonDocument(records).toJson(QJsonDocument::Compact).toStdString();
}

int doneItems(const QJsonObject& task) {
  int done = 0;
  for (const QJsonValue& item : task[QStringLiteral("checklist")].toArray()) {
    done += item[QStringLiteral("isDone")].toBool() ? 1 : 0;
  }
  return done;
}

// The rows of the tasks list, as the client's trace names them.
const QString kTaskRows = QStringLiteral("all-tasks-list/task-list-rows/row-task-row-*");

class TasksE2ETest : public OneClientE2ETest {
 protected:
  TasksE2ETest() : OneClientE2ETest(QStringLiteral("tasks")) {}

  // From the home screen: the tasks module in the rail (scrolled into view) with all tasks listed.
  void openAllTasks(ClientRun& client) {
    const std::optional<QRect> rail = client.waitForSettledWidget(QStringLiteral("home-rail"));
    ASSERT_TRUE(rail) << E2ESteps::describe(client);
    ASSERT_TRUE(display_.scroll(rail->center(), 10));
    ASSERT_TRUE(client.waitForNextListing()) << E2ESteps::describe(client);
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-module-tasks")));
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("tasks-segment-all")));
  }

  // The same in a 1280 x 720 window, where the rail is shorter than its items: Tasks, the last module, sits
  // out of sight under a fade at the cut-off edge; the wheel over the rail brings it up (the fade moves to
  // the top edge) and a click opens it. The window then takes its default size again.
  void openAllTasksInASmallerWindow(ClientRun& client) {
    const QString tasks = QStringLiteral("home-rail-module-tasks");
    const QString search = QStringLiteral("home-rail-search");
    ASSERT_TRUE(client.waitForWidget(tasks)) << E2ESteps::describe(client);
    ASSERT_TRUE(steps_.resizeWindow(client, QSize(1280, 720), QStringLiteral("home-rail")));
    ASSERT_TRUE(client.widget(tasks) && client.widget(search)) << E2ESteps::describe(client);
    // The list ends where the gap above the search button begins.
    const auto listBottom = [&] { return client.widget(search)->top() - 8; };
    EXPECT_GT(client.widget(tasks)->bottom(), listBottom()) << "Tasks is cut off at 1280 x 720";
    EXPECT_TRUE(client.widget(QStringLiteral("home-rail-fade-bottom"))) << E2ESteps::describe(client);
    EXPECT_FALSE(client.widget(QStringLiteral("home-rail-fade-top")));
    steps_.keep(client, QStringLiteral("0-rail-720"));

    const std::optional<QRect> rail = client.waitForSettledWidget(QStringLiteral("home-rail"));
    ASSERT_TRUE(rail) << E2ESteps::describe(client);
    ASSERT_TRUE(display_.scroll(rail->center(), 10));
    ASSERT_TRUE(eventually(
        [&] {
          client.waitForNextListing(1000);
          const std::optional<QRect> item = client.widget(tasks);
          return item && item->bottom() <= listBottom();
        },
        20000))
        << "the wheel brought Tasks into view\n"
        << E2ESteps::describe(client);
    EXPECT_TRUE(client.widget(QStringLiteral("home-rail-fade-top"))) << "the first items are cut off now";
    EXPECT_FALSE(client.widget(QStringLiteral("home-rail-fade-bottom"))) << "the end of the list shows";
    steps_.keep(client, QStringLiteral("0-rail-scrolled"));

    ASSERT_TRUE(steps_.clickOn(client, tasks));
    ASSERT_TRUE(steps_.resizeWindow(client, QSize(1280, 800), QStringLiteral("home-rail")));
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("tasks-segment-all")));
  }

  // Only the preset's tasks: the list of all tasks is longer than the window.
  void searchPresetTasks(ClientRun& client) {
    ASSERT_TRUE(steps_.typeInto(client, QStringLiteral("list-search-row"), kPresetTitle,
                                QStringLiteral("list-search-top-bar")));
    // The list may have settled while the last letters were typed.
    client.waitForNextListing(3000);
    steps_.keep(client, QStringLiteral("search"));
  }

  // The quick create sheet (opened by `opener`) with the preset; back on the list once the sheet has closed.
  void createFromPreset(ClientRun& client, const QString& opener, const QString& step) {
    ASSERT_TRUE(steps_.clickOn(client, opener));
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("task-preset-pill-*")));
    steps_.keep(client, step + QStringLiteral("-sheet"));
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("task-quick-add-create")));
  }

  // The first task row of a listing that `before` did not have, waiting for listings until one has it;
  // empty when none came within the limit.
  static QString newRow(ClientRun& client, const QStringList& before, int limitMs = 20000) {
    QDeadlineTimer deadline(limitMs);
    while (!deadline.hasExpired()) {
      for (const QString& row : client.widgets(kTaskRows)) {
        if (!before.contains(row)) return row.mid(row.lastIndexOf(QLatin1Char('/')) + 1);
      }
      client.waitForNextListing(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
    }
    return {};
  }

  // Opens the task of that row (beside the list, in the wide window) and ticks its first checklist item.
  void tickFirstItem(ClientRun& client, const QString& row, const QString& step) {
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("all-tasks-list/task-list-rows/") + row));
    client.waitForNextListing(3000);
    steps_.keep(client, step + QStringLiteral("-card"));
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("task-card-checklist/checklist-*")));
    steps_.keep(client, step + QStringLiteral("-ticked"));
  }
};

TEST_F(TasksE2ETest, ATaskFromAPresetAndItsTickedItemReachTheBackend) {
  ClientRun client(home_.path(), QStringLiteral("tasks"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));

  openAllTasksInASmallerWindow(client);
  if (HasFatalFailure()) return;
  // Online: the task and its three items reach the backend; ticking the first one does too.
  createFromPreset(client, QStringLiteral("tasks-quick-add-button"), QStringLiteral("1"));
  if (HasFatalFailure()) return;
  searchPresetTasks(client);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(eventually([&] {
    const QList<QJsonObject> tasks = tasksTitled(backend_, kPresetTitle);
    return tasks.size() == 1 && tasks.first()[QStringLiteral("checklist")].toArray().size() == 3;
  })) << "the backend holds "
      << tasksText(tasksTitled(backend_, kPresetTitle)) << "\n"
      << E2ESteps::describe(client);
  // Its row, once the search has left it in view.
  const QString online =
      QStringLiteral("row-task-row-s:%1")
          .arg(tasksTitled(backend_, kPresetTitle).value(0)[QStringLiteral("id")].toInteger());
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("all-tasks-list/task-list-rows/") + online))
      << E2ESteps::describe(client);
  tickFirstItem(client, online, QStringLiteral("2"));
  if (HasFatalFailure()) return;
  EXPECT_TRUE(eventually([&] { return doneItems(tasksTitled(backend_, kPresetTitle).value(0)) == 1; }))
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("2-synced"));
}

// Off: the presets were seen once online (the sheet keeps them). A task created while the backend cannot be
// reached waits in the client (a task the server does not know yet does not open) and reaches the backend
// once it can; an item ticked on it during the next spell offline does too.
TEST_F(TasksE2ETest, WhileTheBackendIsUnreachableTheTaskAndTheTickWaitAndThenReachIt) {
  ClientRun client(home_.path(), QStringLiteral("tasks"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));
  openAllTasks(client);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("tasks-quick-add-button")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("task-preset-pill-*"))) << E2ESteps::describe(client);
  ASSERT_TRUE(display_.key(QStringLiteral("Escape")));
  client.waitForNextListing(3000);

  ASSERT_TRUE(backend_.setReachable(false));
  createFromPreset(client, QStringLiteral("tasks-quick-add-button"), QStringLiteral("3"));
  if (HasFatalFailure()) return;
  searchPresetTasks(client);
  if (HasFatalFailure()) return;
  ASSERT_FALSE(newRow(client, {}).isEmpty()) << "the task created offline is listed\n"
                                             << E2ESteps::describe(client);
  EXPECT_TRUE(tasksTitled(backend_, kPresetTitle).isEmpty());
  ASSERT_TRUE(backend_.setReachable(true));
  ASSERT_TRUE(eventually([&] {
    const QList<QJsonObject> tasks = tasksTitled(backend_, kPresetTitle);
    return tasks.size() == 1 && tasks.first()[QStringLiteral("checklist")].toArray().size() == 3;
  })) << E2ESteps::describe(client);
  const QString synced =
      QStringLiteral("row-task-row-s:%1")
          .arg(tasksTitled(backend_, kPresetTitle).value(0)[QStringLiteral("id")].toInteger());
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("all-tasks-list/task-list-rows/") + synced))
      << E2ESteps::describe(client);

  ASSERT_TRUE(backend_.setReachable(false));
  tickFirstItem(client, synced, QStringLiteral("4"));
  if (HasFatalFailure()) return;
  EXPECT_EQ(doneItems(tasksTitled(backend_, kPresetTitle).value(0)), 0) << "not yet: the backend is away";
  ASSERT_TRUE(backend_.setReachable(true));
  EXPECT_TRUE(eventually([&] { return doneItems(tasksTitled(backend_, kPresetTitle).value(0)) == 1; }, 60000))
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("5-synced"));
}

}  // namespace
