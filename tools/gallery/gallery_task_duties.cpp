// Gallery entries of the serving rotation screens over sample rotations, in English and Russian: the list,
// the card of a rotation in turn and of a paused one, the form creating and editing, and the pill.
#include "tools/gallery/gallery_catalog.h"
#include "tools/gallery/gallery_helpers.h"

#include "app/features/tasks/presentation/duties/duty_pill.h"
#include "app/features/tasks/presentation/duties/duty_preview_data.h"
#include "app/features/tasks/presentation/duties/duty_template_card_screen.h"
#include "app/features/tasks/presentation/duties/duty_template_create_screen.h"
#include "app/features/tasks/presentation/duties/duty_templates_screen.h"
#include "app/features/tasks/presentation/task_people_pickers.h"
#include "app/l10n/tasks_duties_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QLocale>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren::gallery {

namespace gallery_task_duties {
namespace {

using namespace Qt::StringLiterals;

using DutyScreenBuilder = std::function<QWidget*(foundation::ProviderContainer&, QWidget*)>;

GalleryEntry dutyEntry(const QString& name, const QString& language, int height, DutyScreenBuilder build) {
  return {name, {420, height}, [language, build](QWidget* stage) {
            const DutyPreviewData data = DutyPreviewData::sample(kGalleryNow);
            stage->window()->setLocale(QLocale(language));
            auto* host = new GalleryContainerHost(data.overrides(), stage);
            host->setLocale(QLocale(language));
            host->setGeometry(stage->rect());
            QWidget* screen = build(host->container(), host);
            screen->setGeometry(host->rect());
          }};
}

GalleryEntry poolSheetEntry(const QString& name, const QString& language) {
  return {name, {420, 760}, [language](QWidget* stage) {
            const DutyPreviewData data = DutyPreviewData::sample(kGalleryNow);
            // The sheet sits in the window's overlay, outside the host: the window speaks the language.
            stage->window()->setLocale(QLocale(language));
            auto* host = new GalleryContainerHost(data.overrides(), stage);
            host->setLocale(QLocale(language));
            host->setGeometry(stage->rect());
            auto* form = new DutyTemplateCreateScreen(host->container(), std::nullopt, std::nullopt, host);
            form->setGeometry(host->rect());
            const QString title = TasksDutiesStrings::of(form).dutyPickPoolTitle();
            foundation::spawn(sheetTaskPeoplePickers(host->container())->pickMany(form, {13, 11}, title, {}),
                              u"[Gallery]"_s);
          }};
}

GalleryEntry pillEntry(const QString& name, const QString& language) {
  return {name, {300, 60}, [language](QWidget* stage) {
            stage->setLocale(QLocale(language));
            auto* layout = new QHBoxLayout(stage);
            layout->setContentsMargins(16, 16, 16, 16);
            layout->addWidget(new DutyPill([] {}, stage));
            layout->addStretch(1);
          }};
}

QWidget* listScreen(foundation::ProviderContainer& c, QWidget* host) {
  return new DutyTemplatesScreen(c, host);
}
QWidget* roundRobinCard(foundation::ProviderContainer& c, QWidget* host) {
  return new DutyTemplateCardScreen(c, 21, host);
}
QWidget* pausedCard(foundation::ProviderContainer& c, QWidget* host) {
  return new DutyTemplateCardScreen(c, 23, host);
}
QWidget* nobodyCard(foundation::ProviderContainer& c, QWidget* host) {
  return new DutyTemplateCardScreen(c, 24, host);
}
QWidget* createForm(foundation::ProviderContainer& c, QWidget* host) {
  DutyDraft draft;
  draft.executorUserIds = {11, 13, 12};
  return new DutyTemplateCreateScreen(c, std::nullopt, draft, host);
}
QWidget* editForm(foundation::ProviderContainer& c, QWidget* host) {
  return new DutyTemplateCreateScreen(c, 22, std::nullopt, host);
}

}  // namespace
}  // namespace gallery_task_duties

QList<GalleryEntry> taskDutiesGalleryEntries() {
  using namespace gallery_task_duties;
  QList<GalleryEntry> entries;
  for (const QString& language : {u"en"_s, u"ru"_s}) {
    entries.append(dutyEntry(u"duty-list-"_s + language, language, 640, listScreen));
    entries.append(dutyEntry(u"duty-card-"_s + language, language, 1280, roundRobinCard));
    entries.append(dutyEntry(u"duty-card-paused-"_s + language, language, 900, pausedCard));
    entries.append(dutyEntry(u"duty-card-nobody-"_s + language, language, 1100, nobodyCard));
    entries.append(dutyEntry(u"duty-form-create-"_s + language, language, 1100, createForm));
    entries.append(dutyEntry(u"duty-form-edit-"_s + language, language, 1000, editForm));
    entries.append(pillEntry(u"duty-pill-"_s + language, language));
    entries.append(poolSheetEntry(u"duty-pool-sheet-"_s + language, language));
  }
  return entries;
}

}  // namespace halvoren::gallery
