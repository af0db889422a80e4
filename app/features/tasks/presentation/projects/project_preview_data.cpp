#include "app/features/tasks/presentation/projects/project_preview_data.h"

#include "app/core/auth/current_user.h"
#include "app/features/tasks/application/project_read_providers.h"
#include "app/features/tasks/application/task_clock_providers.h"
#include "app/features/tasks/application/task_ops_outbox_providers.h"
#include "app/features/tasks/application/task_people_providers.h"
#include "app/features/tasks/application/tasks_sync_providers.h"
#include "app/features/tasks/presentation/tasks_preview_data.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

Task cardOf(qint64 id, QString title, qint64 stage, std::optional<QString> rank) {
  Task t;
  t.localKey = u"s:"_s + QString::number(id);
  t.serverId = id;
  t.title = std::move(title);
  t.status = u"NEW"_s;
  t.priority = u"NORMAL"_s;
  t.projectId = 7;
  t.stageId = stage;
  t.boardRank = std::move(rank);
  return t;
}

TaskStage stageOf(qint64 id, QString name, QString color, bool isDefault = false) {
  TaskStage s;
  s.id = id;
  s.name = std::move(name);
  s.color = std::move(color);
  s.isDefault = isDefault;
  return s;
}

ProjectTreeNode nodeOf(qint64 id, QString name, int depth, ProjectProgress progress,
                       QList<ProjectTreeNode> children = {}) {
  ProjectTreeNode n;
  n.project.id = id;
  n.project.name = std::move(name);
  n.depth = depth;
  n.progress = progress;
  n.children = std::move(children);
  return n;
}

}  // namespace

ProjectPreviewData ProjectPreviewData::sample(const foundation::DateTime& now) {
  ProjectPreviewData data;
  data.now = now;
  data.projectId = 7;
  const QDate today = now.toLocal().date();
  const QDate tomorrow = today.addDays(1);
  Task tents = cardOf(101, u"Book the tents for forty campers"_s, 10, u"V"_s);
  tents.priority = u"HIGH"_s;
  tents.assigneeId = 5;
  tents.dueAt = foundation::DateTime::local(tomorrow.year(), tomorrow.month(), tomorrow.day(), 18);
  Task menu = cardOf(102, u"Plan the menu"_s, 10, u"l"_s);
  Task bus = cardOf(103, u"Order the bus"_s, 20, u"V"_s);
  bus.assigneeId = 9;
  const QDate past = today.addDays(-2);
  bus.dueAt = foundation::DateTime::local(past.year(), past.month(), past.day(), 18);
  Task songs = cardOf(104, u"Choose the evening songs and print the song sheets"_s, 20, u"l"_s);
  songs.assigneeId = 12;
  songs.status = u"IN_PROGRESS"_s;
  Task forms = cardOf(105, u"Collect the consent forms"_s, 20, std::nullopt);
  Task poster = cardOf(106, u"Poster for the notice board"_s, 30, u"V"_s);
  poster.status = u"PENDING_REVIEW"_s;
  poster.assigneeId = 5;
  Task deposit = cardOf(107, u"Pay the deposit"_s, 40, u"V"_s);
  deposit.status = u"DONE"_s;
  data.board.columns = {
      KanbanColumn{stageOf(10, u"Ideas"_s, u"gray"_s), {tents, menu}},
      KanbanColumn{stageOf(20, u"In progress"_s, u"blue"_s, true), {bus, songs, forms}},
      KanbanColumn{stageOf(30, u"Review"_s, u"orange"_s), {poster}},
      KanbanColumn{stageOf(40, u"Done"_s, u"#22C55E"_s), {deposit}},
  };
  data.markers.insert(menu.localKey, TaskOpsMarker{.pendingCount = 1});
  data.markers.insert(
      forms.localKey,
      TaskOpsMarker{.pendingCount = 1, .failedOpId = u"op-1"_s, .failedErrorCode = u"TASK.GONE"_s});
  ProjectOverview overview;
  overview.project.id = 7;
  overview.project.name = u"Youth camp"_s;
  overview.project.leadUserId = 5;
  overview.project.startsOn = foundation::DateTime::local(2027, 7, 12);
  overview.project.dueOn = foundation::DateTime::local(2027, 7, 19);
  overview.members = QList<TaskProjectMember>(5);
  overview.progress = ProjectProgress{.total = 7, .done = 1, .overdue = 1};
  data.overview = overview;
  data.directory = {{5, PickerPerson{.id = 5, .name = u"Anna Petrova"_s, .subtitle = u"Youth ministry"_s}},
                    {9, PickerPerson{.id = 9, .name = u"Mark Ivanov"_s}},
                    {12, PickerPerson{.id = 12, .name = u"Olga Smirnova"_s}},
                    {42, PickerPerson{.id = 42, .name = u"Daniel Kuznetsov"_s}}};
  data.currentUserId = 42;
  data.tree = {
      nodeOf(3, u"Christmas"_s, 0, {12, 9, 0},
             {nodeOf(4, u"Concert"_s, 1, {8, 3, 1}, {nodeOf(6, u"Decorations"_s, 2, {3, 1, 0})})}),
      nodeOf(8, u"Renovation of the hall"_s, 0, {0, 0, 0}),
      nodeOf(7, u"Youth camp"_s, 0, {7, 1, 1}),
  };
  return data;
}

QList<TaskStage> ProjectPreviewData::stages() const {
  QList<TaskStage> out;
  for (const KanbanColumn& column : board.columns) out << column.stage;
  return out;
}

std::vector<foundation::Override> ProjectPreviewData::overrides(
    std::shared_ptr<ProjectWrites> writes, std::shared_ptr<TaskPeoplePickers> pickers) const {
  const ProjectPreviewData d = *this;
  std::vector<foundation::Override> list;
  list.push_back(projectBoardProvider(projectId).overrideWith(
      [d](foundation::Ref&) { return d.boardStream ? *d.boardStream : previewStreamOf(d.board); }));
  list.push_back(projectStagesProvider(projectId).overrideWith(
      [d](foundation::Ref&) { return d.stagesStream ? *d.stagesStream : previewStreamOf(d.stages()); }));
  list.push_back(projectOverviewProvider(projectId).overrideWith(
      [d](foundation::Ref&) { return previewStreamOf(d.overview); }));
  list.push_back(
      projectsTreeProvider.overrideWith([d](foundation::Ref&) { return previewStreamOf(d.tree); }));
  list.push_back(taskMemberDirectoryProvider.overrideWith(
      [d](foundation::Ref&) { return previewStreamOf(d.directory); }));
  list.push_back(taskAssigneeCandidatesProvider.overrideWith([d](foundation::Ref&) {
    QList<PickerPerson> people = d.directory.values();
    std::sort(people.begin(), people.end(),
              [](const PickerPerson& a, const PickerPerson& b) { return a.id < b.id; });
    return previewStreamOf(people);
  }));
  list.push_back(
      taskOpsMarkersProvider.overrideWith([d](foundation::Ref&) { return previewStreamOf(d.markers); }));
  list.push_back(taskClockProvider.overrideWith([d](foundation::Ref&) { return previewStreamOf(d.now); }));
  list.push_back(currentUserIdProvider.overrideWithValue(d.currentUserId));
  list.push_back(tasksSyncServiceProvider.overrideWithValue(std::shared_ptr<TasksSyncService>()));
  list.push_back(tasksRealtimeProvider.overrideWithValue(std::shared_ptr<TasksRealtime>()));
  list.push_back(taskOpsOutboxProvider.overrideWithValue(std::shared_ptr<TaskOpsOutbox>()));
  if (writes) list.push_back(projectWritesProvider.overrideWithValue(writes));
  if (pickers) list.push_back(taskPeoplePickersProvider.overrideWithValue(pickers));
  return list;
}

}  // namespace halvoren
