// Gallery entries of the task editor and the preset screens over sample data, in both languages: the
// editor in create mode (from a draft, options open) and in edit mode, the preset form, the presets list,
// the preset name sheet and an option sheet of the form.
#include "tools/gallery/gallery_catalog.h"
#include "tools/gallery/gallery_helpers.h"

#include "app/core/ui/pickers/choice_sheet.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/tasks/presentation/editor/task_editor_preview_data.h"
#include "app/features/tasks/presentation/editor/task_editor_screen.h"
#include "app/features/tasks/presentation/presets/task_preset_form_screen.h"
#include "app/features/tasks/presentation/presets/task_preset_name_sheet.h"
#include "app/features/tasks/presentation/presets/task_preset_texts.h"
#include "app/features/tasks/presentation/presets/task_presets_screen.h"
#include "app/l10n/tasks_editor_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QLocale>
#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren::gallery {

namespace gallery_task_editor {
namespace {

using namespace Qt::StringLiterals;

using ScreenBuilder = std::function<QWidget*(foundation::ProviderContainer&, QWidget*)>;

GalleryEntry screenEntry(const QString& name, const QString& language, QSize size, ScreenBuilder build,
                         std::function<void(TaskEditorPreviewData&)> adjust = {}) {
  return {name, size, [language, build, adjust](QWidget* stage) {
            TaskEditorPreviewData data = TaskEditorPreviewData::sample(kGalleryNow);
            if (adjust) adjust(data);
            stage->window()->setLocale(QLocale(language));
            auto* host = new GalleryContainerHost(data.overrides(), stage);
            host->setLocale(QLocale(language));
            host->setGeometry(stage->rect());
            QWidget* screen = build(host->container(), host);
            screen->setGeometry(host->rect());
          }};
}

TaskEditorDraft galleryDraft() {
  return TaskEditorDraft{.title = u"Sunday set-up"_s,
                         .dueAt = foundation::DateTime::local(2026, 12, 20, 18),
                         .dueLabel = u"Sun, Dec 20, 18:00"_s,
                         .projectId = 5,
                         .projectName = u"Christmas"_s,
                         .priority = u"HIGH"_s,
                         .checklist = {u"Chairs"_s, u"Sound check"_s},
                         .tagIds = {1}};
}

QList<GalleryEntry> languagePair(const QString& name, QSize size, ScreenBuilder build,
                                 std::function<void(TaskEditorPreviewData&)> adjust = {}) {
  return {screenEntry(name + u"-en"_s, u"en"_s, size, build, adjust),
          screenEntry(name + u"-ru"_s, u"ru"_s, size, build, adjust)};
}

GalleryEntry nameSheetEntry(const QString& name, const QString& language) {
  return {name, {420, 420}, [language](QWidget* stage) {
            stage->window()->setLocale(QLocale(language));
            stage->setLocale(QLocale(language));
            const QString title = TasksEditorStrings::of(stage).taskEditorPresetNameTitle();
            openHalvorenSheet(
                stage, [](QWidget* sheet) { return new TaskPresetNameSheetBody(u"Sunday set-up"_s, sheet); },
                title);
          }};
}

GalleryEntry offsetSheetEntry(const QString& name, const QString& language) {
  return {name, {420, 520}, [language](QWidget* stage) {
            stage->window()->setLocale(QLocale(language));
            stage->setLocale(QLocale(language));
            const TasksEditorStrings s = TasksEditorStrings::of(stage);
            QList<ChoiceSheetOption> options;
            for (std::optional<qint64> offset :
                 {std::optional<qint64>(), std::optional<qint64>(1440), std::optional<qint64>(4320),
                  std::optional<qint64>(10080), std::optional<qint64>(2880)}) {
              options.append({taskPresetOffsetLabel(s, offset), u"gallery-offset"_s, offset == 2880});
            }
            // The sheet stays open for the picture; its answer is never read.
            foundation::spawn(showChoiceSheet(stage, s.taskPresetFormDue(), options), u"[Gallery]"_s);
          }};
}

}  // namespace
}  // namespace gallery_task_editor

QList<GalleryEntry> taskEditorGalleryEntries() {
  using namespace gallery_task_editor;
  QList<GalleryEntry> all;
  all << languagePair(u"task-editor-create"_s, {420, 1280},
                      [](foundation::ProviderContainer& c, QWidget* parent) {
                        return new TaskEditorScreen(c, std::nullopt, galleryDraft(), parent);
                      });
  all << languagePair(u"task-editor-edit"_s, {420, 760},
                      [](foundation::ProviderContainer& c, QWidget* parent) {
                        return new TaskEditorScreen(c, 42, std::nullopt, parent);
                      });
  all << languagePair(u"task-editor-edit-options"_s, {420, 1180},
                      [](foundation::ProviderContainer& c, QWidget* parent) {
                        auto* editor = new TaskEditorScreen(c, 42, std::nullopt, parent);
                        editor->showOptions();
                        return editor;
                      });
  all << languagePair(u"task-preset-form-edit"_s, {420, 1160},
                      [](foundation::ProviderContainer& c, QWidget* parent) {
                        return new TaskPresetFormScreen(c, 7, parent);
                      });
  all << languagePair(u"task-preset-form-new"_s, {420, 900},
                      [](foundation::ProviderContainer& c, QWidget* parent) {
                        return new TaskPresetFormScreen(c, std::nullopt, parent);
                      });
  all << languagePair(
      u"task-presets-list"_s, {420, 520},
      [](foundation::ProviderContainer& c, QWidget* parent) { return new TaskPresetsScreen(c, parent); },
      [](TaskEditorPreviewData& d) {
        TaskPreset high;
        high.id = 12;
        high.title = u"Visit the hospital"_s;
        high.priority = u"HIGH"_s;
        high.dueOffsetMinutes = 2880;
        high.checklist = {u"Flowers"_s, u"Card"_s, u"Call ahead"_s};
        d.forms.card.presets.append(high);
      });
  all << languagePair(
      u"task-presets-empty"_s, {420, 520},
      [](foundation::ProviderContainer& c, QWidget* parent) { return new TaskPresetsScreen(c, parent); },
      [](TaskEditorPreviewData& d) {
        d.forms.card.presets.clear();
        d.forms.card.canManagePresets = false;
      });
  all << nameSheetEntry(u"task-preset-name-sheet-en"_s, u"en"_s)
      << nameSheetEntry(u"task-preset-name-sheet-ru"_s, u"ru"_s);
  all << offsetSheetEntry(u"task-preset-due-sheet-en"_s, u"en"_s)
      << offsetSheetEntry(u"task-preset-due-sheet-ru"_s, u"ru"_s);
  return all;
}

}  // namespace halvoren::gallery
