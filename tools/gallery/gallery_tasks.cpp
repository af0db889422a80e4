// Gallery entries of the task screens over sample data, in both languages: the hub on each of its views, the
// task card, and the quick create sheet with its preset strip.
#include "tools/gallery/gallery_catalog.h"

#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/tasks/presentation/task_card_preview_data.h"
#include "app/features/tasks/presentation/task_card_screen.h"
#include "app/features/tasks/presentation/task_create_sheet.h"
#include "app/features/tasks/presentation/tasks_hub_screen.h"
#include "app/features/tasks/presentation/tasks_preview_data.h"

#include "app/l10n/tasks_card_strings.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QLocale>
#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren::gallery {

namespace {

using namespace Qt::StringLiterals;

// Owns the container of the screens it holds; the screens go first, while the container is still there.
class TasksGalleryHost : public QWidget {
 public:
  TasksGalleryHost(std::vector<foundation::Override> overrides, QWidget* parent)
      : QWidget(parent), container_(std::make_unique<foundation::ProviderContainer>(std::move(overrides))) {}
  ~TasksGalleryHost() override { qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly)); }
  foundation::ProviderContainer& container() { return *container_; }

 private:
  std::unique_ptr<foundation::ProviderContainer> container_;
};

GalleryEntry hubEntry(const QString& name, const QString& language, TasksSegment segment, bool stale) {
  return {name, {420, 760}, [language, segment, stale](QWidget* stage) {
            TasksPreviewData data =
                TasksPreviewData::sample(foundation::DateTime::local(2026, 12, 16, 15, 0));
            data.stale = stale;
            auto* host = new TasksGalleryHost(data.overrides(), stage);
            host->setLocale(QLocale(language));
            host->setGeometry(stage->rect());
            auto* hub = new TasksHubScreen(host->container(), segment, host);
            hub->setGeometry(host->rect());
          }};
}

const foundation::DateTime kGalleryNow = foundation::DateTime::local(2026, 12, 16, 15, 0);

GalleryEntry cardEntry(const QString& name, const QString& language) {
  return {name, {420, 1560}, [language](QWidget* stage) {
            const TaskCardPreviewData data = TaskCardPreviewData::sample(kGalleryNow);
            auto* host = new TasksGalleryHost(data.overrides(), stage);
            host->setLocale(QLocale(language));
            host->setGeometry(stage->rect());
            auto* card = new TaskCardScreen(host->container(), data.taskId, host);
            card->setGeometry(host->rect());
          }};
}

GalleryEntry createEntry(const QString& name, const QString& language, bool withPresets) {
  return {name, {420, 640}, [language, withPresets](QWidget* stage) {
            TaskCardPreviewData data = TaskCardPreviewData::sample(kGalleryNow);
            if (!withPresets) data.presets.clear();
            auto* host = new TasksGalleryHost(data.overrides(), stage);
            // The sheet sits in the window's overlay, outside the host: the window speaks the language.
            stage->window()->setLocale(QLocale(language));
            host->setLocale(QLocale(language));
            host->setGeometry(stage->rect());
            foundation::ProviderContainer* container = &host->container();
            TaskCreateSheetArgs args;
            args.initialProjectId = 5;
            args.initialProjectName = u"Christmas"_s;
            openHalvorenSheet(
                host,
                [container, args](QWidget* sheet) { return new TaskCreateSheet(*container, args, sheet); },
                TasksCardStrings::of(host).taskCreateTitle());
          }};
}

}  // namespace

QList<GalleryEntry> tasksGalleryEntries() {
  return {
      hubEntry(u"tasks-hub-day-en"_s, u"en"_s, TasksSegment::day, false),
      hubEntry(u"tasks-hub-day-ru"_s, u"ru"_s, TasksSegment::day, true),
      hubEntry(u"tasks-hub-mine-en"_s, u"en"_s, TasksSegment::my, false),
      hubEntry(u"tasks-hub-all-ru"_s, u"ru"_s, TasksSegment::all, false),
      hubEntry(u"tasks-hub-due-en"_s, u"en"_s, TasksSegment::deadlines, false),
      hubEntry(u"tasks-hub-due-ru"_s, u"ru"_s, TasksSegment::deadlines, false),
      cardEntry(u"task-card-en"_s, u"en"_s),
      cardEntry(u"task-card-ru"_s, u"ru"_s),
      createEntry(u"task-create-presets-en"_s, u"en"_s, true),
      createEntry(u"task-create-suggestions-ru"_s, u"ru"_s, false),
  };
}

}  // namespace halvoren::gallery
