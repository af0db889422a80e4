// Gallery entries of the task lists of one context over sample tasks, in English and Russian: a group's
// tasks with the Done section folded and unfolded, an empty ministry, a person's tasks with the note, the
// tasks section of a group screen (full and empty), and the task card of a rotation's task with its pill; at
// phone width, at 700 px and at 1280 × 800.
#include "tools/gallery/gallery_catalog.h"
#include "tools/gallery/gallery_helpers.h"

#include "app/core/theme/theme_lookup.h"
#include "app/features/tasks/application/tasks_list_providers.h"
#include "app/features/tasks/presentation/duties/duty_pill.h"
#include "app/features/tasks/presentation/scopes/person_tasks_screen.h"
#include "app/features/tasks/presentation/scopes/scope_tasks_screen.h"
#include "app/features/tasks/presentation/scopes/scope_tasks_section.h"
#include "app/features/tasks/presentation/task_card_preview_data.h"
#include "app/features/tasks/presentation/task_card_screen.h"
#include "app/features/tasks/presentation/task_duty_pill_slot.h"
#include "app/features/tasks/presentation/tasks_preview_data.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QLocale>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren::gallery {

namespace gallery_tasks_scopes {
namespace {

using namespace Qt::StringLiterals;

Task scopesGalleryTask(qint64 id, QString title, QString status, std::optional<foundation::DateTime> due) {
  Task task;
  task.localKey = u"s:"_s + QString::number(id);
  task.serverId = id;
  task.title = std::move(title);
  task.status = std::move(status);
  task.priority = u"NORMAL"_s;
  task.dueAt = due;
  return task;
}

// A group's tasks: two open ones overdue, three more open (one with a project, one not sent yet), two done.
QList<Task> scopesGalleryTasks(bool ru) {
  const QDate today = kGalleryNow.toLocal().date();
  const auto at = [&](int days) {
    const QDate d = today.addDays(days);
    return std::optional(foundation::DateTime::local(d.year(), d.month(), d.day(), 18));
  };
  const auto tr = [ru](const QString& en, const QString& russian) { return ru ? russian : en; };
  Task chairs = scopesGalleryTask(1, tr(u"Set up the chairs in the hall"_s, u"Расставить стулья в зале"_s),
                                  u"IN_PROGRESS"_s, at(-1));
  chairs.projectId = 5;
  Task call = scopesGalleryTask(
      2, tr(u"Call the newcomers from Sunday"_s, u"Позвонить новичкам с воскресенья"_s), u"NEW"_s, at(-3));
  Task slides = scopesGalleryTask(3, tr(u"Prepare the song slides"_s, u"Подготовить слайды песен"_s),
                                  u"PENDING_REVIEW"_s, at(1));
  Task snacks = scopesGalleryTask(
      4, tr(u"Buy snacks for the youth evening"_s, u"Купить угощение на молодёжный вечер"_s), u"NEW"_s,
      at(4));
  Task sound = scopesGalleryTask(
      5,
      tr(u"Check the sound desk cables before the concert"_s, u"Проверить кабели пульта перед концертом"_s),
      u"DEFERRED"_s, std::nullopt);
  sound.localKey = u"l:gallery-5"_s;
  sound.serverId.reset();
  Task flyers = scopesGalleryTask(
      6, tr(u"Print the welcome flyers"_s, u"Напечатать приветственные листовки"_s), u"DONE"_s, at(-2));
  Task keys =
      scopesGalleryTask(7, tr(u"Return the hall keys"_s, u"Вернуть ключи от зала"_s), u"DONE"_s, at(-5));
  return {call, chairs, slides, snacks, sound, flyers, keys};
}

std::vector<foundation::Override> scopesGalleryOverrides(const QString& language, bool withTasks,
                                                         bool canCreate) {
  const TasksPreviewData data = TasksPreviewData::sample(kGalleryNow);
  auto overrides = data.overrides();
  const QList<Task> tasks = withTasks ? scopesGalleryTasks(language == u"ru"_s) : QList<Task>{};
  for (const QString& type : {u"GROUP"_s, u"MINISTRY"_s}) {
    overrides.push_back(scopeTasksProvider(TaskScopeKey{type, 7}).overrideWith([tasks](foundation::Ref&) {
      return previewStreamOf(tasks);
    }));
  }
  overrides.push_back(personTasksProvider(77).overrideWith(
      [tasks](foundation::Ref&) { return previewStreamOf(tasks.mid(1, 3)); }));
  overrides.push_back(canCreateScopeTaskProvider.overrideWithValue(canCreate));
  return overrides;
}

using ScopesScreenBuilder = std::function<QWidget*(foundation::ProviderContainer&, const QString&, QWidget*)>;

GalleryEntry scopesEntry(const QString& name, QSize size, const QString& language, bool withTasks,
                         bool canCreate, ScopesScreenBuilder build) {
  return {name, size, [language, withTasks, canCreate, build](QWidget* stage) {
            stage->window()->setLocale(QLocale(language));
            auto* host =
                new GalleryContainerHost(scopesGalleryOverrides(language, withTasks, canCreate), stage);
            host->setLocale(QLocale(language));
            host->setGeometry(stage->rect());
            QWidget* screen = build(host->container(), language, host);
            screen->setGeometry(host->rect());
          }};
}

QWidget* groupScreen(foundation::ProviderContainer& c, const QString& language, QWidget* host) {
  return new ScopeTasksScreen(c, u"GROUP"_s, 7,
                              language == u"ru"_s ? u"Молодёжная группа"_s : u"Youth group"_s, host);
}
QWidget* groupScreenUnfolded(foundation::ProviderContainer& c, const QString& language, QWidget* host) {
  auto* screen = static_cast<ScopeTasksScreen*>(groupScreen(c, language, host));
  screen->list()->toggleDone();
  return screen;
}
QWidget* ministryScreen(foundation::ProviderContainer& c, const QString&, QWidget* host) {
  return new ScopeTasksScreen(c, u"MINISTRY"_s, 7, std::nullopt, host);
}
QWidget* personScreen(foundation::ProviderContainer& c, const QString& language, QWidget* host) {
  return new PersonTasksScreen(c, 77, language == u"ru"_s ? u"Анна Петрова"_s : u"Anna Petrova"_s, host);
}
// A group screen's page: the grouped background of the theme.
class ScopesGalleryPage : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), kitColors(this).bgGroupedPrimary);
  }
};

// The section as a group screen shows it: on the grouped background, with the screen's side margins.
QWidget* sectionScreen(foundation::ProviderContainer& c, const QString& language, QWidget* host) {
  auto* page = new ScopesGalleryPage(host);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->addWidget(new ScopeTasksSection(
      c, u"GROUP"_s, 7, language == u"ru"_s ? u"Молодёжная группа"_s : u"Youth group"_s, page));
  layout->addStretch(1);
  return page;
}

GalleryEntry dutyPillCardEntry(const QString& name, const QString& language) {
  return {name, {420, 420}, [language](QWidget* stage) {
            TaskCardPreviewData data = TaskCardPreviewData::sample(kGalleryNow, language);
            data.detail->templateId = 12;
            auto overrides = data.overrides();
            overrides.push_back(
                taskDutyPillBuilderProvider.overrideWithValue(TaskDutyPillBuilder(&buildDutyPill)));
            auto* host = new GalleryContainerHost(std::move(overrides), stage);
            host->setLocale(QLocale(language));
            host->setGeometry(stage->rect());
            auto* card = new TaskCardScreen(host->container(), data.taskId, host);
            card->setGeometry(host->rect());
          }};
}

}  // namespace
}  // namespace gallery_tasks_scopes

QList<GalleryEntry> tasksScopesGalleryEntries() {
  using namespace gallery_tasks_scopes;
  QList<GalleryEntry> entries;
  for (const QString& language : {u"en"_s, u"ru"_s}) {
    entries.append(
        scopesEntry(u"scope-tasks-group-"_s + language, {420, 760}, language, true, true, groupScreen));
    entries.append(scopesEntry(u"scope-tasks-group-unfolded-"_s + language, {700, 760}, language, true, true,
                               groupScreenUnfolded));
    entries.append(scopesEntry(u"scope-tasks-group-wide-"_s + language, {1280, 800}, language, true, true,
                               groupScreenUnfolded));
    entries.append(scopesEntry(u"scope-tasks-ministry-empty-"_s + language, {420, 640}, language, false, true,
                               ministryScreen));
    entries.append(
        scopesEntry(u"person-tasks-"_s + language, {420, 640}, language, true, false, personScreen));
    entries.append(
        scopesEntry(u"scope-tasks-section-"_s + language, {420, 420}, language, true, true, sectionScreen));
    entries.append(scopesEntry(u"scope-tasks-section-empty-"_s + language, {420, 200}, language, false, true,
                               sectionScreen));
    entries.append(dutyPillCardEntry(u"task-card-duty-pill-"_s + language, language));
  }
  return entries;
}

}  // namespace halvoren::gallery
