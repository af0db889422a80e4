// The providers of the member's commitment campaigns, which the covenant wizard and the church page's covenant
// section watch (they never reach the repository or the REST client themselves):
// - commitmentRepositoryProvider: over the shared HTTP client, made again when the client changes;
// - myCommitmentCampaignsProvider: the member's campaigns; an empty list without a request unless signed in
//   with an active workspace; a CommitmentException is printed and read as an empty list; loads again on
//   every change of the session;
// - myCampaignDetailProvider(campaignId): one campaign; every failure is its error.
//
//   scope_.watch(myCommitmentCampaignsProvider, [this](const auto& value) { render(value); });
//   scope_.watch(myCampaignDetailProvider(42), [this](const auto& value) { show(value); });
//
// Changes go through CommitmentMutations (commitment_mutations.h). UI thread only.
#pragma once

#include "app/features/giving/data/commitment_repository.h"
#include "app/features/giving/domain/commitment_campaign.h"

#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/provider.h"

#include <QtCore/QList>

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<CommitmentRepository>> commitmentRepositoryProvider;
extern const foundation::FutureProvider<QList<CommitmentCampaignSummary>> myCommitmentCampaignsProvider;
extern const foundation::FutureFamily<CommitmentCampaignDetail, qint64> myCampaignDetailProvider;

}  // namespace halvoren
