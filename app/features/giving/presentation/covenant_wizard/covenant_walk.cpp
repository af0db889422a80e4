#include "app/features/giving/presentation/covenant_wizard/covenant_walk.h"

#include "app/features/giving/domain/covenant_body_text_blocks.h"

#include <algorithm>

namespace halvoren {

QString covenantTrimmed(const std::optional<QString>& text) {
  return text ? trimCovenantWhitespace(*text) : QString();
}

bool covenantIsConfirmed(const QString& myState) { return myState == CommitmentStates::confirmed; }

bool covenantIsDeclined(const QString& myState) { return myState == CommitmentStates::declined; }

bool covenantItemAgreed(const CommitmentItem& item) { return item.myAnswer == CommitmentStates::agreed; }

bool covenantItemAsked(const CommitmentItem& item) { return item.myAnswer == CommitmentStates::question; }

bool covenantAllConfirmed(const QList<CommitmentCampaignSummary>& campaigns) {
  return !campaigns.isEmpty() && std::all_of(campaigns.cbegin(), campaigns.cend(),
                                             [](const auto& c) { return covenantIsConfirmed(c.myState); });
}

bool covenantHasIntro(const CommitmentCampaignDetail& campaign) {
  return !covenantTrimmed(campaign.introSummary).isEmpty() || !covenantTrimmed(campaign.introBody).isEmpty();
}

CovenantRouteView decideCovenantRouteScreen(const std::optional<QList<CommitmentCampaignSummary>>& campaigns,
                                            bool failed, std::optional<qint64> selectedId) {
  if (failed) return {.screen = CovenantRouteScreen::empty};
  if (!campaigns) return {.screen = CovenantRouteScreen::loading};
  if (campaigns->isEmpty()) return {.screen = CovenantRouteScreen::empty};
  if (campaigns->size() == 1) {
    return {.screen = CovenantRouteScreen::campaign,
            .campaignId = campaigns->front().campaignId,
            .onlyCampaign = true};
  }
  if (!selectedId) return {.screen = CovenantRouteScreen::list};
  return {.screen = CovenantRouteScreen::campaign, .campaignId = *selectedId};
}

CovenantCampaignScreen decideCovenantCampaignScreen(CovenantWalkState& walk,
                                                    const CommitmentCampaignDetail& campaign) {
  if (!walk.confirmedAtOpen) walk.confirmedAtOpen = covenantIsConfirmed(campaign.myState);
  if (covenantIsConfirmed(campaign.myState)) {
    return *walk.confirmedAtOpen || walk.documentRequested ? CovenantCampaignScreen::confirmedDocument
                                                           : CovenantCampaignScreen::success;
  }
  if (covenantIsDeclined(campaign.myState)) return CovenantCampaignScreen::declined;
  if (campaign.items.isEmpty()) return CovenantCampaignScreen::empty;
  if (covenantHasIntro(campaign) && !walk.coverDismissed) return CovenantCampaignScreen::cover;
  const int index = walk.currentIndex.value_or(covenantInitialIndex(campaign.items));
  walk.currentIndex = std::clamp(index, 0, static_cast<int>(campaign.items.size()) - 1);
  return walk.reviewing ? CovenantCampaignScreen::review : CovenantCampaignScreen::itemStep;
}

int covenantInitialIndex(const QList<CommitmentItem>& items) {
  for (int i = 0; i < items.size(); ++i) {
    if (!covenantItemAgreed(items[i])) return i;
  }
  return 0;
}

std::optional<int> covenantNextNotAgreedAfter(const QList<CommitmentItem>& items, int index) {
  for (int j = std::max(index + 1, 0); j < items.size(); ++j) {
    if (!covenantItemAgreed(items[j])) return j;
  }
  return std::nullopt;
}

void covenantGoToStep(CovenantWalkState& walk, int index) {
  walk.reviewing = false;
  walk.currentIndex = index;
}

void covenantGoNext(CovenantWalkState& walk, int index, int itemCount) {
  if (index < itemCount - 1) {
    covenantGoToStep(walk, index + 1);
  } else {
    walk.reviewing = true;
  }
}

void covenantAdvanceAfterAnswer(CovenantWalkState& walk, const QList<CommitmentItem>& items, int index) {
  if (const std::optional<int> next = covenantNextNotAgreedAfter(items, index)) {
    covenantGoToStep(walk, *next);
  } else {
    walk.reviewing = true;
  }
}

}  // namespace halvoren
