#include "app/features/giving/data/commitment_repository.h"

#include "app/features/giving/data/commitment_http_failure.h"
#include "app/features/giving/domain/commitment_exception.h"
#include "app/features/giving/domain/covenant_body_text_blocks.h"

#include "foundation/http/map_http_failure.h"
#include "halvoren_api/api/commitment_my_api.h"
#include "halvoren_api/model/commitments_models.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

template <typename Reply>
QCoro::Task<Reply> commitmentMapped(QCoro::Task<Reply> call) {
  return foundation::mapHttpFailure(
      std::move(call), [](const foundation::HttpException& e) { return mapCommitmentHttpFailure(e); });
}

// The campaign an operation answered; a reply without a body names the operation.
template <typename Envelope>
QCoro::Task<CommitmentCampaignDetail> commitmentDetailOf(QCoro::Task<api::ApiReply<Envelope>> call,
                                                         QString operation) {
  const api::ApiReply<Envelope> reply = co_await commitmentMapped(std::move(call));
  if (!reply.data)
    throw CommitmentException(CommitmentErrorReason::unknown, u"Empty response from "_s + operation);
  co_return CommitmentCampaignDetail::fromResponse(reply.data->data);
}

QCoro::Task<QList<CommitmentCampaignSummary>> commitmentListOf(
    QCoro::Task<api::ApiReply<api::ListMyCommitmentCampaignsApiResponse>> call) {
  const auto reply = co_await commitmentMapped(std::move(call));
  QList<CommitmentCampaignSummary> campaigns;
  if (!reply.data) co_return campaigns;
  campaigns.reserve(reply.data->data.size());
  for (const api::MyCampaignSummary& summary : reply.data->data)
    campaigns.append(CommitmentCampaignSummary::fromResponse(summary));
  co_return campaigns;
}

}  // namespace

QCoro::Task<QList<CommitmentCampaignSummary>> CommitmentRepository::myCampaigns() {
  return commitmentListOf(api_->listMyCommitmentCampaigns());
}

QCoro::Task<CommitmentCampaignDetail> CommitmentRepository::myCampaignDetail(qint64 campaignId) {
  return commitmentDetailOf(api_->getMyCommitmentCampaign(campaignId), u"getMyCommitmentCampaign"_s);
}

QCoro::Task<CommitmentCampaignDetail> CommitmentRepository::agree(qint64 campaignId, QString itemKey) {
  return commitmentDetailOf(api_->agreeCommitmentItem(campaignId, std::move(itemKey)),
                            u"agreeCommitmentItem"_s);
}

QCoro::Task<CommitmentCampaignDetail> CommitmentRepository::question(qint64 campaignId, QString itemKey,
                                                                     QString text) {
  api::AskCommitmentItemQuestionRequest request;
  request.text = std::move(text);
  return commitmentDetailOf(
      api_->askCommitmentItemQuestion(campaignId, std::move(itemKey), std::move(request)),
      u"askCommitmentItemQuestion"_s);
}

QCoro::Task<CommitmentCampaignDetail> CommitmentRepository::decline(qint64 campaignId,
                                                                    std::optional<QString> reason) {
  std::optional<api::DeclineCommitmentCampaignRequest> request;
  if (reason) {
    const QString trimmed = trimCovenantWhitespace(*reason);
    if (!trimmed.isEmpty()) request = api::DeclineCommitmentCampaignRequest{trimmed};
  }
  return commitmentDetailOf(api_->declineCommitmentCampaign(campaignId, std::move(request)),
                            u"declineCommitmentCampaign"_s);
}

QCoro::Task<CommitmentCampaignDetail> CommitmentRepository::resume(qint64 campaignId) {
  return commitmentDetailOf(api_->resumeCommitmentCampaign(campaignId), u"resumeCommitmentCampaign"_s);
}

}  // namespace halvoren
