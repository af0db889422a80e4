// The texts of the covenant row: describeCovenantState, the one-line state of a campaign that the church
// page's covenant row and the covenant wizard's campaign list share, and what the row shows for the member's
// campaigns.
//
//   describeCovenantState(CovenantStrings::of(this), campaign);   // "2 of 5 · Continue"
//   if (auto row = covenantSectionRow(strings, campaigns)) showRow(row->title, row->subtitle, row->confirmed);
//
// States by the server's words: CONFIRMED, DECLINED, IN_PROGRESS; any other word reads as not begun.
// Pure; UI thread (texts).
#pragma once

#include "app/features/giving/domain/commitment_campaign.h"
#include "app/l10n/covenant_strings.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

QString describeCovenantState(const CovenantStrings& strings, const CommitmentCampaignSummary& campaign);

struct CovenantSectionRow {
  QString title;
  QString subtitle;
  // Every campaign confirmed: the row carries the confirmed check.
  bool confirmed = false;

  bool operator==(const CovenantSectionRow&) const = default;
};

// One campaign: its title and state; several: "Confirmed documents" when all are confirmed, else "Documents
// to confirm", over the number of documents. None without campaigns.
std::optional<CovenantSectionRow> covenantSectionRow(const CovenantStrings& strings,
                                                     const QList<CommitmentCampaignSummary>& campaigns);

}  // namespace halvoren
