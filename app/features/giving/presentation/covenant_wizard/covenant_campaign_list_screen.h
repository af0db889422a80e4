// CovenantCampaignListScreen: the member's campaigns when there are several: one church page row per
// campaign ("covenant-list-item-" + its id) with its state line and, when confirmed, the check mark; a tap
// selects the campaign. Titled "Confirmed documents" when every campaign is confirmed.
//
//   new CovenantCampaignListScreen(container, campaigns, onBack, [this](qint64 id) { select(id); }, this);
//
// UI thread only; the container outlives the screen.
#pragma once

#include "app/features/giving/domain/commitment_campaign.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class CovenantCampaignListScreen : public QWidget {
  Q_OBJECT

 public:
  CovenantCampaignListScreen(foundation::ProviderContainer& container,
                             const QList<CommitmentCampaignSummary>& campaigns, std::function<void()> onBack,
                             std::function<void(qint64 campaignId)> onSelect, QWidget* parent = nullptr);
};

}  // namespace halvoren
