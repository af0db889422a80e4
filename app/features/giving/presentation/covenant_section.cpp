#include "app/features/giving/presentation/covenant_section.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/features/giving/application/commitment_providers.h"
#include "app/features/giving/presentation/covenant_confirmed_check.h"
#include "app/features/giving/presentation/covenant_glyphs.h"
#include "app/features/giving/presentation/covenant_section_state.h"
#include "app/features/membership/application/my_workspaces_providers.h"

#include "foundation/async/spawn.h"

#include <QtCore/QEvent>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

CovenantSection::CovenantSection(foundation::ProviderContainer& container, QString slug,
                                 CovenantRowBuilder makeRow, QWidget* parent)
    : QWidget(parent),
      container_(container),
      slug_(std::move(slug)),
      makeRow_(std::move(makeRow)),
      scope_(container, this) {
  setObjectName(u"showcase-covenant-section"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  hide();
  // Failures read as "nothing to show"; the section never shows an error of its own.
  const auto quiet = [](std::exception_ptr) {};
  scope_.watch(
      currentWorkspaceSlugProvider, [this](const foundation::AsyncValue<QString>&) { render(); }, quiet);
  scope_.watch(
      myCommitmentCampaignsProvider,
      [this](const foundation::AsyncValue<QList<CommitmentCampaignSummary>>&) { render(); }, quiet);
}

void CovenantSection::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) render();
  QWidget::changeEvent(event);
}

void CovenantSection::render() {
  if (row_) {
    row_->hide();
    row_->deleteLater();
    row_ = nullptr;
  }
  const foundation::AsyncValue<QString> current = container_.read(currentWorkspaceSlugProvider);
  const foundation::AsyncValue<QList<CommitmentCampaignSummary>> campaigns =
      container_.read(myCommitmentCampaignsProvider);
  const QString* currentSlug = current.valueOrNull();
  const QList<CommitmentCampaignSummary>* list = campaigns.valueOrNull();
  std::optional<CovenantSectionRow> content;
  if (currentSlug && *currentSlug == slug_ && list && makeRow_)
    content = covenantSectionRow(CovenantStrings::of(this), *list);
  if (!content) {
    hide();
    return;
  }
  QWidget* trailing = content->confirmed ? new CovenantConfirmedCheck() : nullptr;
  QPointer<CovenantSection> self(this);
  row_ = makeRow_(
      kCovenantGlyph, content->title, content->subtitle, trailing,
      [self] {
        if (self) self->openWizard();
      },
      this);
  if (!row_) {
    delete trailing;
    hide();
    return;
  }
  row_->setObjectName(u"showcase-covenant-row"_s);
  layout()->addWidget(row_);
  show();
}

void CovenantSection::openWizard() {
  foundation::spawn(container_.read(appRouterProvider)->push(AppRoutes::churchCovenantPath(slug_)),
                    u"[CovenantSection]"_s);
}

}  // namespace halvoren
