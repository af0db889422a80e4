#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/daos/contacts/search_query_tokens_provider.h"
#include "app/features/tasks/application/project_read_providers.h"
#include "app/features/tasks/application/task_card_providers.h"
#include "app/features/tasks/application/task_people_providers.h"
#include "app/features/tasks/application/tasks_application_test_support.h"
#include "app/features/tasks/application/tasks_list_providers.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::testing::runAsync;
using namespace Qt::StringLiterals;

class TasksReadProvidersTest : public testing::TasksApplicationTest {
 protected:
  std::vector<foundation::Override> overrides() override {
    auto list = TasksApplicationTest::overrides();
    list.push_back(searchQueryTokensProvider.overrideWithValue(
        std::function<QStringList(const QString&)>([](const QString& q) { return q.split(u' '); })));
    return list;
  }
  void exec(const QString& statement) {
    auto job = [statement](foundation::SqlConnection& c) { c.execute(statement); };
    runAsync([d = db, job]() { return d->run(job); });
  }
  // A live task row of workspace 7; `columns` and `values` add to the required ones.
  void seedTask(const char* key, const char* columns = "", const char* values = "") {
    exec(
        u"INSERT INTO tasks (workspace_id, local_key, payload, title, status%1) VALUES ('7', '%2', '{}', 't', %3)"_s
            .arg(QString::fromLatin1(columns), QString::fromLatin1(key),
                 QString::fromLatin1(*values ? values : "'IN_PROGRESS'")));
  }
  template <typename P>
  auto first(const P& provider) {
    return runAsync(
        [this, provider]() -> QCoro::Task<std::decay_t<decltype(*container->read(provider).valueOrNull())>> {
          co_return co_await container->future(provider);
        });
  }
};

TEST_F(TasksReadProvidersTest, CountsTreesAndProjectsFollowTheTablesAndEmptyWhenSignedOut) {
  // A token makes the sync these lists start a delta, which leaves the rows below alone.
  exec(u"INSERT INTO app_kv (key, value, updated_at) VALUES ('tasks:7:syncToken', 't0', 0)"_s);
  const qint64 past = clock->nowMs() - 3'600'000;
  seedTask("s:1", ", role_do", "'NEW', 1");
  seedTask("s:2", ", role_help, due_at_ms",
           QStringLiteral("'IN_PROGRESS', 1, %1").arg(past).toLatin1().constData());
  seedTask("s:3", ", parent_local_key, project_id", "'NEW', 's:1', 2");
  seedTask("s:4", ", parent_local_key, project_id", "'DONE', 's:3', 1");
  exec(u"INSERT INTO task_projects (workspace_id, id, payload, name) VALUES ('7', 1, '{}', 'Root')"_s);
  exec(
      u"INSERT INTO task_projects (workspace_id, id, payload, name, parent_id) VALUES ('7', 2, '{}', 'Child', 1)"_s);

  EXPECT_EQ(first(tasksAttentionCountProvider), 1);
  EXPECT_EQ(first(myTasksTabCountsProvider), (MyTasksCounts{2, 0, 1, 0}));
  QStringList tree;
  for (const SubtaskNode& node : first(subtasksTreeProvider(u"s:1"_s)))
    tree.append(node.task.localKey + u'@' + QString::number(node.depth));
  EXPECT_EQ(tree, (QStringList{u"s:3@0"_s, u"s:4@1"_s}));
  const auto overview = first(projectOverviewProvider(1));
  ASSERT_TRUE(overview);
  EXPECT_EQ(overview->progress, (ProjectProgress{2, 1, 0}));
  ASSERT_EQ(first(projectsTreeProvider).size(), 1);

  setSession(AuthState::unauthenticated());
  EXPECT_EQ(first(tasksAttentionCountProvider), 0);
  EXPECT_TRUE(first(subtasksTreeProvider(u"s:1"_s)).isEmpty());
  EXPECT_FALSE(first(projectOverviewProvider(1)));
  EXPECT_TRUE(first(myTasksProvider(MyTasksTab::doing)).isEmpty());
}

TEST_F(TasksReadProvidersTest, PeopleGroupsAndMinistriesComeFromTheWorkspacesLocalMirrors) {
  exec(
      u"INSERT INTO workspace_members (workspace_id, user_id, first_name, last_name, payload) VALUES "
      u"('7', 5, 'boris', '', '{\"displayTitle\":\"Deacon\",\"avatarUrl\":\"a/5\"}'), "
      u"('7', 3, 'Anna', 'Petrova', 'not json'), "
      u"('7', 4, 'Anna', NULL, '{\"displayTitle\":7}'), "
      u"('8', 6, 'Other', 'Workspace', '{}')"_s);
  exec(
      u"INSERT INTO small_groups (workspace_id, id, name, payload) VALUES ('7', 1, 'Youth', '{}'), "
      u"('8', 2, 'Elsewhere', '{}')"_s);
  exec(u"INSERT INTO ministries (workspace_id, id, name, payload) VALUES ('7', 9, 'Worship', '{}')"_s);

  const QList<PickerPerson> expected = {
      {.id = 4, .name = u"Anna"_s},
      {.id = 3, .name = u"Anna Petrova"_s},
      {.id = 5, .name = u"boris"_s, .subtitle = u"Deacon"_s, .avatarUrl = u"a/5"_s},
  };
  EXPECT_EQ(first(taskAssigneeCandidatesProvider), expected) << "order, names without a trailing space";
  const QHash<qint64, PickerPerson> directory = first(taskMemberDirectoryProvider);
  EXPECT_EQ(directory.size(), 3);
  EXPECT_EQ(directory.value(5), expected.at(2));
  EXPECT_EQ(first(taskGroupNamesProvider), (QHash<qint64, QString>{{1, u"Youth"_s}}));
  EXPECT_EQ(first(taskMinistryNamesProvider), (QHash<qint64, QString>{{9, u"Worship"_s}}));

  setSession(AuthState::unauthenticated());
  EXPECT_TRUE(first(taskAssigneeCandidatesProvider).isEmpty());
  EXPECT_TRUE(first(taskMemberDirectoryProvider).isEmpty());
  EXPECT_TRUE(first(taskGroupNamesProvider).isEmpty());
  EXPECT_TRUE(first(taskMinistryNamesProvider).isEmpty());
}

TEST(TaskChatUnreadTest, OnlyANumberInAnObjectCounts) {
  const struct {
    const char* payload;
    int unread;
  } cases[] = {{R"({"unreadCount":3})", 3},
               {R"({"unreadCount":3.9})", 3},
               {R"({"unreadCount":null})", 0},
               {R"({"unreadCount":"4"})", 0},
               {R"([3])", 0},
               {"not json", 0},
               {"{}", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(chatUnreadFromPayload(QString::fromLatin1(c.payload)), c.unread) << c.payload;
}

}  // namespace
}  // namespace halvoren
