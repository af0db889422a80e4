// The rules of the covenant wizard without its widgets: which screen the route shows for the member's
// campaigns, which screen one campaign's walk shows for its data and the walk's state, and how the walk
// moves between items. The screens call these and only show what they decide.
//
//   CovenantWalkState walk;
//   const CovenantCampaignScreen screen = decideCovenantCampaignScreen(walk, detail);
//   if (screen == CovenantCampaignScreen::itemStep) showItem(detail.items[*walk.currentIndex]);
//   covenantAdvanceAfterAnswer(walk, detail.items, *walk.currentIndex);   // after a sent answer
//
// Pure; any thread.
#pragma once

#include "app/features/giving/domain/commitment_campaign.h"

#include <QtCore/QList>

#include <optional>

namespace halvoren {

// State words compared as the server writes them; any other word takes the default branch.
bool covenantIsConfirmed(const QString& myState);
bool covenantIsDeclined(const QString& myState);
bool covenantItemAgreed(const CommitmentItem& item);
bool covenantItemAsked(const CommitmentItem& item);
// The text without white space at its ends (the covenant texts' sense of white space); empty for none.
QString covenantTrimmed(const std::optional<QString>& text);
// Whether every campaign of the list is confirmed (false for an empty list).
bool covenantAllConfirmed(const QList<CommitmentCampaignSummary>& campaigns);
// Whether the campaign has an introduction: a summary or a body that is not blank.
bool covenantHasIntro(const CommitmentCampaignDetail& campaign);

// What the route shows for the member's campaigns.
enum class CovenantRouteScreen { loading, empty, campaign, list };
struct CovenantRouteView {
  CovenantRouteScreen screen = CovenantRouteScreen::loading;
  // The campaign shown when `screen` is campaign.
  qint64 campaignId = 0;
  // Whether the campaign is the member's only one: its exit leaves the route instead of showing the list.
  bool onlyCampaign = false;
};
// `campaigns` is the list once loaded (none while the first list loads or after a failure); `failed` says
// that the last load failed. A failure and an empty list show the same screen.
CovenantRouteView decideCovenantRouteScreen(const std::optional<QList<CommitmentCampaignSummary>>& campaigns,
                                            bool failed, std::optional<qint64> selectedId);

// The state of the walk through one campaign; a new campaign starts with a fresh one.
struct CovenantWalkState {
  bool busy = false;
  bool coverDismissed = false;
  std::optional<int> currentIndex;
  bool reviewing = false;
  // Whether the campaign was already confirmed when its data first arrived; set once.
  std::optional<bool> confirmedAtOpen;
  bool documentRequested = false;
  bool operator==(const CovenantWalkState&) const = default;
};

enum class CovenantCampaignScreen { confirmedDocument, success, declined, empty, cover, review, itemStep };

// The screen for `campaign`; sets the confirmed-at-open flag on the first data and stores the clamped index
// of the item the walk is on.
CovenantCampaignScreen decideCovenantCampaignScreen(CovenantWalkState& walk,
                                                    const CommitmentCampaignDetail& campaign);

// The first item not agreed; 0 when every item is agreed.
int covenantInitialIndex(const QList<CommitmentItem>& items);
// The first item after `index` that is not agreed; earlier items are not looked at.
std::optional<int> covenantNextNotAgreedAfter(const QList<CommitmentItem>& items, int index);

void covenantGoToStep(CovenantWalkState& walk, int index);
// The next item, or the review after the last one.
void covenantGoNext(CovenantWalkState& walk, int index, int itemCount);
// After an answer to the item at `index`: the next item not agreed after it, else the review.
void covenantAdvanceAfterAnswer(CovenantWalkState& walk, const QList<CommitmentItem>& items, int index);

}  // namespace halvoren
