// The member's commitment campaigns as the covenant screens show them: an entry of the campaign list, one
// campaign with its covenant items, and one item with the member's answer. States are the server's words,
// kept as text: compare them with the constants below; any other word takes the default branch.
//
//   const CommitmentCampaignDetail detail = CommitmentCampaignDetail::fromResponse(reply.data);
//   if (detail.myState == CommitmentStates::confirmed) showConfirmedDocument(detail);
//
// Values; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace api {
struct MyCampaignDetail;
struct MyCampaignItem;
struct MyCampaignSummary;
}  // namespace api

namespace CommitmentStates {
// The member's state in a campaign.
inline const QString confirmed = QStringLiteral("CONFIRMED");
inline const QString declined = QStringLiteral("DECLINED");
inline const QString inProgress = QStringLiteral("IN_PROGRESS");
// The member's answer to an item.
inline const QString agreed = QStringLiteral("AGREED");
inline const QString question = QStringLiteral("QUESTION");
}  // namespace CommitmentStates

struct CommitmentCampaignSummary {
  qint64 campaignId = 0;
  QString title;
  QString myState;
  qint64 agreedCount = 0;
  qint64 totalItems = 0;

  static CommitmentCampaignSummary fromResponse(const api::MyCampaignSummary& reply);

  bool operator==(const CommitmentCampaignSummary&) const = default;
};

struct CommitmentItem {
  QString key;
  QString title;
  QString body;
  std::optional<QString> summary;
  std::optional<QString> scriptures;
  // "AGREED", "QUESTION" (a question waits for an answer), or none while unanswered.
  std::optional<QString> myAnswer;

  static CommitmentItem fromResponse(const api::MyCampaignItem& reply);

  bool operator==(const CommitmentItem&) const = default;
};

// The campaign id is not carried: callers keep the id they asked for.
struct CommitmentCampaignDetail {
  QString title;
  std::optional<QString> introSummary;
  std::optional<QString> introBody;
  QString myState;
  std::optional<QString> declineReason;
  // In the server's order.
  QList<CommitmentItem> items;

  static CommitmentCampaignDetail fromResponse(const api::MyCampaignDetail& reply);

  bool operator==(const CommitmentCampaignDetail&) const = default;
};

}  // namespace halvoren
