#include "app/features/giving/domain/commitment_campaign.h"

#include "halvoren_api/model/commitments_models.h"

namespace halvoren {

CommitmentCampaignSummary CommitmentCampaignSummary::fromResponse(const api::MyCampaignSummary& reply) {
  CommitmentCampaignSummary summary;
  summary.campaignId = reply.campaignId;
  summary.title = reply.title;
  summary.myState = reply.myState;
  summary.agreedCount = reply.agreedCount;
  summary.totalItems = reply.totalItems;
  return summary;
}

CommitmentItem CommitmentItem::fromResponse(const api::MyCampaignItem& reply) {
  CommitmentItem item;
  item.key = reply.key;
  item.title = reply.title;
  item.body = reply.body;
  item.summary = reply.summary;
  item.scriptures = reply.scriptures;
  item.myAnswer = reply.myAnswer;
  return item;
}

CommitmentCampaignDetail CommitmentCampaignDetail::fromResponse(const api::MyCampaignDetail& reply) {
  CommitmentCampaignDetail detail;
  detail.title = reply.title;
  detail.introSummary = reply.introSummary;
  detail.introBody = reply.introBody;
  detail.myState = reply.myState;
  detail.declineReason = reply.declineReason;
  detail.items.reserve(reply.items.size());
  for (const api::MyCampaignItem& item : reply.items) detail.items.append(CommitmentItem::fromResponse(item));
  return detail;
}

}  // namespace halvoren
