// CommitmentRepository: the signed-in member's commitment campaigns over CommitmentMyApi: the campaign list,
// one campaign with its items and the member's answers, and the four actions (agree to an item, ask about
// an item, decline the campaign, start over), each answering the campaign as it now stands.
//
//   const QList<CommitmentCampaignSummary> mine = co_await repository->myCampaigns();
//   const CommitmentCampaignDetail now = co_await repository->agree(42, u"faith"_s);
//
// Every failure of the HTTP client reaches the caller as a CommitmentException (mapCommitmentHttpFailure);
// other errors pass unchanged. A reply without a body gives an empty campaign list, and fails the other
// operations with `unknown` and "Empty response from <operation>". A decline reason is trimmed and left out
// when blank; a question goes out as typed. Keeps no state; UI thread only.
#pragma once

#include "app/features/giving/domain/commitment_campaign.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren::api {
class CommitmentMyApi;
}  // namespace halvoren::api

namespace halvoren {

class CommitmentRepository {
 public:
  explicit CommitmentRepository(std::shared_ptr<api::CommitmentMyApi> api) : api_(std::move(api)) {}

  QCoro::Task<QList<CommitmentCampaignSummary>> myCampaigns();
  QCoro::Task<CommitmentCampaignDetail> myCampaignDetail(qint64 campaignId);
  QCoro::Task<CommitmentCampaignDetail> agree(qint64 campaignId, QString itemKey);
  QCoro::Task<CommitmentCampaignDetail> question(qint64 campaignId, QString itemKey, QString text);
  QCoro::Task<CommitmentCampaignDetail> decline(qint64 campaignId, std::optional<QString> reason);
  QCoro::Task<CommitmentCampaignDetail> resume(qint64 campaignId);

 private:
  std::shared_ptr<api::CommitmentMyApi> api_;
};

}  // namespace halvoren
