// Gallery entries of the task screens over sample data, in both languages: the hub on each of its views, the
// tasks pane with a task beside the list, the task card, its participants and history screens, the quick
// create sheet with its preset strip, the due sheet and the people picker sheet.
#include "tools/gallery/gallery_catalog.h"
#include "tools/gallery/gallery_helpers.h"

#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/tasks/presentation/task_activity_screen.h"
#include "app/features/tasks/presentation/task_card_preview_data.h"
#include "app/features/tasks/presentation/task_card_screen.h"
#include "app/features/tasks/presentation/task_create_sheet.h"
#include "app/features/tasks/presentation/task_due_sheet.h"
#include "app/features/tasks/presentation/task_participants_screen.h"
#include "app/features/tasks/presentation/task_people_pickers.h"
#include "app/features/tasks/presentation/task_screens_test_support.h"
#include "app/features/tasks/presentation/tasks_calendar_screen.h"
#include "app/features/tasks/presentation/tasks_hub_screen.h"
#include "app/features/tasks/presentation/tasks_master_detail_pane.h"
#include "app/features/tasks/presentation/tasks_preview_data.h"

#include "app/l10n/tasks_card_strings.h"
#include "app/l10n/tasks_subscreens_strings.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QLocale>
#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren::gallery {

namespace gallery_tasks {
namespace {

using namespace Qt::StringLiterals;

// The language of widgets made before they have a parent (a sheet's content is built before the sheet joins
// the window), as the app's own default locale gives it, for the time of one entry's build.
class EntryLanguage {
 public:
  explicit EntryLanguage(const QString& language) : previous_(QLocale()) {
    QLocale::setDefault(QLocale(language));
  }
  ~EntryLanguage() { QLocale::setDefault(previous_); }
  EntryLanguage(const EntryLanguage&) = delete;
  EntryLanguage& operator=(const EntryLanguage&) = delete;

 private:
  QLocale previous_;
};

GalleryEntry hubEntry(const QString& name, const QString& language, TasksSegment segment, bool stale) {
  return {name, {420, 760}, [language, segment, stale](QWidget* stage) {
            TasksPreviewData data = TasksPreviewData::sample(kGalleryNow);
            data.stale = stale;
            auto* host = new GalleryContainerHost(data.overrides(), stage);
            host->setLocale(QLocale(language));
            host->setGeometry(stage->rect());
            auto* hub = new TasksHubScreen(host->container(), segment, host);
            hub->setGeometry(host->rect());
          }};
}

GalleryEntry cardEntry(const QString& name, const QString& language) {
  return {name, {420, 1560}, [language](QWidget* stage) {
            const TaskCardPreviewData data = TaskCardPreviewData::sample(kGalleryNow, language);
            auto* host = new GalleryContainerHost(data.overrides(), stage);
            host->setLocale(QLocale(language));
            host->setGeometry(stage->rect());
            auto* card = new TaskCardScreen(host->container(), data.taskId, host);
            card->setGeometry(host->rect());
          }};
}

GalleryEntry createEntry(const QString& name, const QString& language, bool withPresets) {
  return {name, {420, 640}, [language, withPresets](QWidget* stage) {
            TaskCardPreviewData data = TaskCardPreviewData::sample(kGalleryNow, language);
            if (!withPresets) data.presets.clear();
            const EntryLanguage speaks(language);
            auto* host = new GalleryContainerHost(data.overrides(), stage);
            // The sheet sits in the window's overlay, outside the host: the window speaks the language.
            stage->window()->setLocale(QLocale(language));
            host->setLocale(QLocale(language));
            host->setGeometry(stage->rect());
            foundation::ProviderContainer* container = &host->container();
            TaskCreateSheetArgs args;
            args.initialProjectId = 5;
            args.initialProjectName = data.projectNames.value(5);
            openHalvorenSheet(
                host,
                [container, args](QWidget* sheet) { return new TaskCreateSheet(*container, args, sheet); },
                TasksCardStrings::of(host).taskCreateTitle());
          }};
}

// The card's sub-screens and sheets over the card's sample data, in `language`.
template <typename Build>
GalleryEntry cardDataEntry(const QString& name, QSize size, const QString& language, Build build) {
  return {name, size, [language, build](QWidget* stage) {
            const EntryLanguage speaks(language);
            TaskCardPreviewData data = TaskCardPreviewData::sample(kGalleryNow, language);
            // The history screen reads its pages through the writes: the sample's entries are one page.
            auto writes = std::make_shared<testing::RecordingTaskWrites>();
            writes->activityPages << TaskActivityPage{.items = data.activity};
            auto* host = new GalleryContainerHost(data.overrides(writes), stage);
            stage->window()->setLocale(QLocale(language));
            host->setLocale(QLocale(language));
            host->setGeometry(stage->rect());
            build(host, data);
          }};
}

GalleryEntry participantsEntry(const QString& name, const QString& language) {
  return cardDataEntry(name, {420, 420}, language,
                       [](GalleryContainerHost* host, const TaskCardPreviewData& d) {
                         auto* screen = new TaskParticipantsScreen(host->container(), d.taskId, host);
                         screen->setGeometry(host->rect());
                       });
}

GalleryEntry activityEntry(const QString& name, const QString& language) {
  return cardDataEntry(name, {420, 520}, language,
                       [](GalleryContainerHost* host, const TaskCardPreviewData& d) {
                         auto* screen = new TaskActivityScreen(host->container(), d.taskId, host);
                         screen->setGeometry(host->rect());
                       });
}

GalleryEntry dueSheetEntry(const QString& name, const QString& language) {
  return cardDataEntry(
      name, {420, 620}, language, [](GalleryContainerHost* host, const TaskCardPreviewData& d) {
        TaskDueSheetOptions options{.earliest = taskDueEarliestPastYear(d.now),
                                    .latest = taskDueLatest(d.now),
                                    .title = TasksCardStrings::of(host).taskCreateDue()};
        const foundation::DateTime now = d.now;
        openHalvorenSheet(
            host, [options, now](QWidget* sheet) { return new TaskDueSheetBody(options, now, sheet); },
            options.title);
      });
}

GalleryEntry pickerEntry(const QString& name, const QString& language) {
  return cardDataEntry(name, {420, 760}, language,
                       [](GalleryContainerHost* host, const TaskCardPreviewData&) {
                         foundation::ProviderContainer* container = &host->container();
                         openHalvorenSheet(
                             host,
                             [container](QWidget* sheet) {
                               return new TaskPeoplePickerBody(
                                   *container, TaskPeoplePickerBody::Mode::several, {17, 31}, {42}, sheet);
                             },
                             TasksCardStrings::of(host).taskCardHelpers(), kTaskPickerSheetHeight);
                       });
}

GalleryEntry calendarEntry(const QString& name, const QString& language) {
  return {name, {420, 760}, [language](QWidget* stage) {
            const EntryLanguage speaks(language);
            std::vector<foundation::Override> overrides = TasksPreviewData::sample(kGalleryNow).overrides();
            overrides.push_back(foundation::clockProvider.overrideWithValue(
                std::shared_ptr<foundation::Clock>(std::make_shared<foundation::FakeClock>(kGalleryNow))));
            auto* host = new GalleryContainerHost(std::move(overrides), stage);
            host->setLocale(QLocale(language));
            host->setGeometry(stage->rect());
            auto* calendar = new TasksCalendarScreen(host->container(), host);
            calendar->setGeometry(host->rect());
            calendar->selectDay(QDate(2026, 12, 15));
          }};
}

GalleryEntry paneEntry(const QString& name, const QString& language) {
  return {name, {1180, 800}, [language](QWidget* stage) {
            const EntryLanguage speaks(language);
            std::vector<foundation::Override> overrides = TasksPreviewData::sample(kGalleryNow).overrides();
            QSet<QString> names;
            for (const foundation::Override& o : overrides) names.insert(o.name());
            for (foundation::Override& o : TaskCardPreviewData::sample(kGalleryNow, language).overrides()) {
              if (!names.contains(o.name())) overrides.push_back(std::move(o));
            }
            auto* host = new GalleryContainerHost(std::move(overrides), stage);
            stage->window()->setLocale(QLocale(language));
            host->setLocale(QLocale(language));
            host->setGeometry(stage->rect());
            auto* pane = new TasksMasterDetailPane(host->container(), host);
            pane->setGeometry(host->rect());
            pane->select(42);
          }};
}

}  // namespace
}  // namespace gallery_tasks

QList<GalleryEntry> tasksGalleryEntries() {
  using namespace gallery_tasks;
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
      createEntry(u"task-create-presets-ru"_s, u"ru"_s, true),
      calendarEntry(u"tasks-calendar-en"_s, u"en"_s),
      calendarEntry(u"tasks-calendar-ru"_s, u"ru"_s),
      paneEntry(u"tasks-pane-en"_s, u"en"_s),
      paneEntry(u"tasks-pane-ru"_s, u"ru"_s),
      participantsEntry(u"task-participants-en"_s, u"en"_s),
      participantsEntry(u"task-participants-ru"_s, u"ru"_s),
      activityEntry(u"task-activity-en"_s, u"en"_s),
      activityEntry(u"task-activity-ru"_s, u"ru"_s),
      dueSheetEntry(u"task-due-sheet-en"_s, u"en"_s),
      dueSheetEntry(u"task-due-sheet-ru"_s, u"ru"_s),
      pickerEntry(u"task-people-picker-en"_s, u"en"_s),
      pickerEntry(u"task-people-picker-ru"_s, u"ru"_s),
  };
}

}  // namespace halvoren::gallery
