#include "app/features/giving/presentation/covenant_section_state.h"

#include <algorithm>

namespace halvoren {

QString describeCovenantState(const CovenantStrings& strings, const CommitmentCampaignSummary& campaign) {
  if (campaign.myState == CommitmentStates::confirmed) return strings.covenantStateConfirmed();
  if (campaign.myState == CommitmentStates::declined) return strings.covenantStateDeclined();
  if (campaign.myState == CommitmentStates::inProgress)
    return strings.covenantStateInProgress(campaign.agreedCount, campaign.totalItems);
  return strings.covenantStateNotStarted();
}

std::optional<CovenantSectionRow> covenantSectionRow(const CovenantStrings& strings,
                                                     const QList<CommitmentCampaignSummary>& campaigns) {
  if (campaigns.isEmpty()) return std::nullopt;
  const bool allConfirmed =
      std::all_of(campaigns.cbegin(), campaigns.cend(), [](const CommitmentCampaignSummary& campaign) {
        return campaign.myState == CommitmentStates::confirmed;
      });
  if (campaigns.size() == 1) {
    const CommitmentCampaignSummary& only = campaigns.first();
    return CovenantSectionRow{only.title, describeCovenantState(strings, only), allConfirmed};
  }
  return CovenantSectionRow{
      allConfirmed ? strings.covenantSectionAllConfirmedTitle() : strings.covenantSectionToConfirmTitle(),
      strings.covenantSectionMultiSubtitle(campaigns.size()), allConfirmed};
}

}  // namespace halvoren
