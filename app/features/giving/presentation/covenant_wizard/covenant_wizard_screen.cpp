#include "app/features/giving/presentation/covenant_wizard/covenant_wizard_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/theme_lookup.h"
#include "app/features/giving/application/commitment_providers.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_campaign_list_screen.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_campaign_wizard.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_status_screens.h"

#include "foundation/async/spawn.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

CovenantWizardScreen::CovenantWizardScreen(foundation::ProviderContainer& container, QString slug,
                                           QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      slug_(std::move(slug)),
      value_(foundation::AsyncValue<QList<CommitmentCampaignSummary>>::loading()) {
  setObjectName(u"covenant-wizard"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  QPointer<CovenantWizardScreen> self(this);
  scope_.watch(myCommitmentCampaignsProvider,
               [self](const foundation::AsyncValue<QList<CommitmentCampaignSummary>>& value) {
                 if (!self) return;
                 self->value_ = value;
                 self->render();
               });
}

void CovenantWizardScreen::exitToVitrine() {
  foundation::spawn(BackNavigation::popOrGo(scope_.container(), this, AppRoutes::churchVitrinePath(slug_)),
                    u"[Covenant]"_s);
}

void CovenantWizardScreen::select(std::optional<qint64> campaignId) {
  selectedId_ = campaignId;
  render();
}

void CovenantWizardScreen::showScreen(QWidget* screen, CovenantRouteScreen kind) {
  if (current_) {
    current_->hide();
    current_->deleteLater();
  }
  current_ = screen;
  shown_ = kind;
  wizard_ = qobject_cast<CovenantCampaignWizard*>(screen);
  layout()->addWidget(screen);
  screen->show();
}

void CovenantWizardScreen::render() {
  QPointer<CovenantWizardScreen> self(this);
  const auto onExit = [self] {
    if (self) self->exitToVitrine();
  };
  const bool failed = value_.hasError() && !value_.isLoading();
  const std::optional<QList<CommitmentCampaignSummary>>& campaigns = value_.value();
  const CovenantRouteView view = decideCovenantRouteScreen(campaigns, failed, selectedId_);
  switch (view.screen) {
    case CovenantRouteScreen::loading:
      if (shown_ != CovenantRouteScreen::loading)
        showScreen(new CovenantLoadingScreen(onExit, this), view.screen);
      return;
    case CovenantRouteScreen::empty: {
      foundation::ProviderContainer* c = &scope_.container();
      showScreen(new CovenantEmptyScreen(
                     onExit, [c] { c->invalidate(myCommitmentCampaignsProvider); }, this),
                 view.screen);
      return;
    }
    case CovenantRouteScreen::list:
      showScreen(new CovenantCampaignListScreen(
                     scope_.container(), *campaigns, onExit,
                     [self](qint64 id) {
                       if (self) self->select(id);
                     },
                     this),
                 view.screen);
      return;
    case CovenantRouteScreen::campaign: {
      // A reload of the list keeps the walk that is on screen.
      if (wizard_ && wizard_->campaignId() == view.campaignId) return;
      std::function<void()> exit = onExit;
      if (!view.onlyCampaign) {
        exit = [self] {
          if (self) self->select(std::nullopt);
        };
      }
      showScreen(new CovenantCampaignWizard(scope_.container(), view.campaignId, std::move(exit), this),
                 view.screen);
      return;
    }
  }
}

void CovenantWizardScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange && shown_ != CovenantRouteScreen::campaign) {
    shown_.reset();
    render();
  }
}

}  // namespace halvoren
