#include "app/features/tasks/presentation/task_card_preview_data.h"

#include "app/core/auth/current_user.h"
#include "app/features/tasks/application/task_card_providers.h"
#include "app/features/tasks/application/task_clock_providers.h"
#include "app/features/tasks/application/task_people_providers.h"
#include "app/features/tasks/application/task_templates_providers.h"
#include "app/features/tasks/application/tasks_list_providers.h"
#include "app/features/tasks/application/tasks_sync_providers.h"
#include "app/features/tasks/presentation/task_screen_writes.h"
#include "app/features/tasks/presentation/tasks_preview_data.h"

#include "foundation/reactive/stream.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

Task subtaskOf(qint64 id, QString title, QString status) {
  Task t;
  t.localKey = u"s:"_s + QString::number(id);
  t.serverId = id;
  t.title = std::move(title);
  t.status = std::move(status);
  t.priority = u"NORMAL"_s;
  return t;
}

TaskParticipantEntity participantOf(qint64 userId, QString role) {
  TaskParticipantEntity p;
  p.workspaceId = u"7"_s;
  p.taskLocalKey = u"s:42"_s;
  p.userId = userId;
  p.role = std::move(role);
  return p;
}

api::TaskActivityResponse activityOf(qint64 id, QString kind, foundation::DateTime at) {
  api::TaskActivityResponse a;
  a.id = id;
  a.taskId = 42;
  a.kind = std::move(kind);
  a.createdAt = at;
  return a;
}

}  // namespace

TaskCardPreviewData TaskCardPreviewData::sample(const foundation::DateTime& now, const QString& language) {
  const bool ru = language == u"ru"_s;
  const auto tr = [ru](const QString& en, const QString& russian) { return ru ? russian : en; };
  TaskCardPreviewData data;
  data.now = now;
  data.taskId = 42;
  const QDate tomorrow = now.toLocal().date().addDays(1);
  TaskDetail d;
  d.localKey = u"s:42"_s;
  d.serverId = 42;
  d.title =
      tr(u"Prepare the hall for the Christmas concert"_s, u"Подготовить зал к рождественскому концерту"_s);
  d.description = tr(u"Chairs in rows of twelve, the piano tuned, programmes on every seat."_s,
                     u"Стулья рядами по двенадцать, рояль настроен, программки на каждом месте."_s);
  d.status = u"IN_PROGRESS"_s;
  d.priority = u"HIGH"_s;
  d.dueAt = foundation::DateTime::local(tomorrow.year(), tomorrow.month(), tomorrow.day(), 18);
  d.creatorId = 42;
  d.assigneeId = 42;
  d.projectId = 5;
  d.tagIds = {1, 2};
  d.chatId = 900;
  d.createdAt = foundation::DateTime::local(2026, 12, 1, 10, 30);
  d.roleDo = true;
  d.roleDelegated = true;
  data.detail = d;
  data.participants = {participantOf(42, u"CREATOR"_s), participantOf(42, u"ASSIGNEE"_s),
                       participantOf(17, u"CO_EXECUTOR"_s), participantOf(23, u"OBSERVER"_s)};
  const QStringList items =
      ru ? QStringList{u"Вызвать настройщика"_s, u"Напечатать 200 программок"_s, u"Расставить стулья"_s,
                       u"Проверить микрофоны"_s, u"Украсить сцену"_s}
         : QStringList{u"Book the piano tuner"_s, u"Print 200 programmes"_s, u"Set up the chairs"_s,
                       u"Test the microphones"_s, u"Decorate the stage"_s};
  for (int i = 0; i < items.size(); ++i) {
    data.checklist.append(
        TaskChecklistItem{.itemId = u"s:"_s + QString::number(100 + i), .title = items[i], .isDone = i < 2});
  }
  data.subtasks = {
      subtaskOf(43, tr(u"Order the flowers"_s, u"Заказать цветы"_s), u"DONE"_s),
      subtaskOf(44,
                tr(u"Ask the youth to help with the chairs"_s, u"Попросить молодёжь помочь со стульями"_s),
                u"NEW"_s)};
  data.activity = {activityOf(3, u"STATUS_CHANGED"_s, foundation::DateTime::local(2026, 12, 10, 9, 15)),
                   activityOf(2, u"DELEGATED"_s, foundation::DateTime::local(2026, 12, 2, 14, 3)),
                   activityOf(1, u"CREATED"_s, foundation::DateTime::local(2026, 12, 1, 10, 30))};
  data.projectNames.insert(5, tr(u"Christmas"_s, u"Рождество"_s));
  data.tagNames.insert(1, tr(u"music"_s, u"музыка"_s));
  data.tagNames.insert(2, tr(u"hall"_s, u"зал"_s));
  data.chatUnread = 3;
  TaskPreset sunday;
  sunday.id = 7;
  sunday.title = tr(u"Sunday set-up"_s, u"Подготовка к воскресенью"_s);
  sunday.dueOffsetMinutes = 1440;
  sunday.checklist = ru ? QList<QString>{u"Стулья"_s, u"Проверка звука"_s, u"Кофе"_s}
                        : QList<QString>{u"Chairs"_s, u"Sound check"_s, u"Coffee"_s};
  sunday.tagIds = {1, 2};
  TaskPreset visit;
  visit.id = 9;
  visit.title = tr(u"Visit a newcomer"_s, u"Навестить новичка"_s);
  data.presets = {sunday, visit};
  data.canManagePresets = true;
  const auto member = [](qint64 id, QString name, QString title) {
    return PickerPerson{.id = id, .name = std::move(name), .subtitle = std::move(title), .avatarUrl = {}};
  };
  data.members = {
      member(17, tr(u"Anna Petrova"_s, u"Анна Петрова"_s), tr(u"Choir"_s, u"Хор"_s)),
      member(23, tr(u"Boris Ivanov"_s, u"Борис Иванов"_s), tr(u"Sound"_s, u"Звук"_s)),
      member(31, tr(u"Daria Smirnova"_s, u"Дарья Смирнова"_s), tr(u"Hospitality"_s, u"Встреча гостей"_s)),
      member(42, tr(u"Mark Volkov"_s, u"Марк Волков"_s), tr(u"Worship team"_s, u"Служение прославления"_s))};
  data.currentUserId = 42;
  return data;
}

std::vector<foundation::Override> TaskCardPreviewData::overrides(std::shared_ptr<TaskScreenWrites> writes,
                                                                 TaskChatOpener openChat) const {
  const TaskCardPreviewData d = *this;
  const QString key = u"s:"_s + QString::number(taskId);
  std::vector<foundation::Override> list;
  list.push_back(taskCardDetailProvider(key).overrideWith(
      [d](foundation::Ref&) { return d.detailStream ? *d.detailStream : previewStreamOf(d.detail); }));
  list.push_back(taskCardParticipantsProvider(key).overrideWith(
      [d](foundation::Ref&) { return previewStreamOf(d.participants); }));
  list.push_back(taskCardChecklistProvider(key).overrideWith(
      [d](foundation::Ref&) { return previewStreamOf(d.checklist); }));
  list.push_back(taskCardSubtasksProvider(key).overrideWith(
      [d](foundation::Ref&) { return previewStreamOf(d.subtasks); }));
  list.push_back(
      taskCardLinksProvider(key).overrideWith([d](foundation::Ref&) { return previewStreamOf(d.links); }));
  if (d.activitySource) {
    list.push_back(taskActivityProvider(taskId).overrideWith(
        [source = d.activitySource](foundation::Ref) -> QCoro::Task<QList<api::TaskActivityResponse>> {
          co_return *source;
        }));
  } else {
    list.push_back(taskActivityProvider(taskId).overrideWithValue(d.activity));
  }
  if (d.detail && d.detail->chatId) {
    list.push_back(taskChatUnreadProvider(*d.detail->chatId).overrideWith([d](foundation::Ref&) {
      return previewStreamOf(d.chatUnread);
    }));
  }
  QHash<qint64, PickerPerson> directory;
  for (const PickerPerson& person : d.members) directory.insert(person.id, person);
  list.push_back(taskMemberDirectoryProvider.overrideWith(
      [directory](foundation::Ref&) { return previewStreamOf(directory); }));
  list.push_back(taskAssigneeCandidatesProvider.overrideWith(
      [d](foundation::Ref&) { return previewStreamOf(d.members); }));
  list.push_back(currentUserIdProvider.overrideWithValue(d.currentUserId));
  list.push_back(taskProjectNamesProvider.overrideWith(
      [d](foundation::Ref&) { return previewStreamOf(d.projectNames); }));
  list.push_back(
      taskTagNamesProvider.overrideWith([d](foundation::Ref&) { return previewStreamOf(d.tagNames); }));
  list.push_back(taskClockProvider.overrideWith([d](foundation::Ref&) { return previewStreamOf(d.now); }));
  list.push_back(taskScreensOnlineProvider.overrideWithValue(d.online));
  list.push_back(taskPresetsProvider.overrideWithValue(d.presets));
  list.push_back(canManageTaskPresetsProvider.overrideWithValue(d.canManagePresets));
  list.push_back(
      taskScreenWritesProvider.overrideWithValue(writes ? writes : outboxTaskScreenWrites(nullptr)));
  list.push_back(taskChatOpenerProvider.overrideWithValue(
      openChat ? openChat : TaskChatOpener([](QWidget*, qint64, QString) {})));
  list.push_back(tasksSyncServiceProvider.overrideWithValue(std::shared_ptr<TasksSyncService>()));
  list.push_back(tasksRealtimeProvider.overrideWithValue(std::shared_ptr<TasksRealtime>()));
  return list;
}

}  // namespace halvoren
