// CovenantWizardScreen: the screen of "/c/:slug/covenant". It watches the member's campaigns and shows the
// loading screen, the empty screen (also for a failed load, with a retry), the walk through the only
// campaign, or the list of campaigns and the walk through the one selected. Leaving the only campaign or the
// list pops back (or goes to the church page); leaving a selected campaign shows the list again.
//
//   registry.add(u"/c/:slug/covenant"_s, [](auto& c, const auto& s) { return new CovenantWizardScreen(c, slug); });
//
// UI thread only; the container outlives the screen.
#pragma once

#include "app/features/giving/domain/commitment_campaign.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_walk.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class CovenantCampaignWizard;

class CovenantWizardScreen : public QWidget {
  Q_OBJECT

 public:
  CovenantWizardScreen(foundation::ProviderContainer& container, QString slug, QWidget* parent = nullptr);

  QString slug() const { return slug_; }
  std::optional<qint64> selectedCampaignId() const { return selectedId_; }
  CovenantCampaignWizard* campaignWizard() const { return wizard_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void render();
  void showScreen(QWidget* screen, CovenantRouteScreen kind);
  void select(std::optional<qint64> campaignId);
  void exitToVitrine();

  foundation::ConsumerScope scope_;
  QString slug_;
  std::optional<qint64> selectedId_;
  foundation::AsyncValue<QList<CommitmentCampaignSummary>> value_;
  QWidget* current_ = nullptr;
  std::optional<CovenantRouteScreen> shown_;
  CovenantCampaignWizard* wizard_ = nullptr;
};

}  // namespace halvoren
