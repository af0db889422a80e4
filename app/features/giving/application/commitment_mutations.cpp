#include "app/features/giving/application/commitment_mutations.h"

#include "app/features/giving/application/commitment_providers.h"

#include <memory>
#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// Awaits one change; on success refreshes the campaign and the list while the container lives.
QCoro::Task<std::optional<CommitmentException>> commitmentMutationOutcome(
    foundation::ProviderContainer* container, foundation::LifetimeToken containerAlive, qint64 campaignId,
    QCoro::Task<CommitmentCampaignDetail> call) {
  std::optional<CommitmentException> refused;
  try {
    co_await std::move(call);
  } catch (const CommitmentException& e) {
    refused = e;
  }
  if (refused) co_return refused;
  if (containerAlive && !container->isDisposed()) {
    container->invalidate(myCampaignDetailProvider(campaignId));
    container->invalidate(myCommitmentCampaignsProvider);
  }
  co_return std::nullopt;
}

}  // namespace

CommitmentMutations::CommitmentMutations(foundation::Ref& ref)
    : StateNotifier(std::monostate{}),
      container_(&ref.container()),
      containerAlive_(ref.container().lifetimeToken()) {}

QCoro::Task<std::optional<CommitmentException>> CommitmentMutations::agree(qint64 campaignId,
                                                                           QString itemKey) {
  std::shared_ptr<CommitmentRepository> repository = container_->read(commitmentRepositoryProvider);
  return commitmentMutationOutcome(container_, containerAlive_, campaignId,
                                   repository->agree(campaignId, std::move(itemKey)));
}

QCoro::Task<std::optional<CommitmentException>> CommitmentMutations::question(qint64 campaignId,
                                                                              QString itemKey, QString text) {
  std::shared_ptr<CommitmentRepository> repository = container_->read(commitmentRepositoryProvider);
  return commitmentMutationOutcome(container_, containerAlive_, campaignId,
                                   repository->question(campaignId, std::move(itemKey), std::move(text)));
}

QCoro::Task<std::optional<CommitmentException>> CommitmentMutations::decline(qint64 campaignId,
                                                                             std::optional<QString> reason) {
  std::shared_ptr<CommitmentRepository> repository = container_->read(commitmentRepositoryProvider);
  return commitmentMutationOutcome(container_, containerAlive_, campaignId,
                                   repository->decline(campaignId, std::move(reason)));
}

QCoro::Task<std::optional<CommitmentException>> CommitmentMutations::resume(qint64 campaignId) {
  std::shared_ptr<CommitmentRepository> repository = container_->read(commitmentRepositoryProvider);
  return commitmentMutationOutcome(container_, containerAlive_, campaignId, repository->resume(campaignId));
}

const foundation::NotifierProvider<CommitmentMutations> commitmentMutationsProvider =
    foundation::NotifierProvider<CommitmentMutations>::autoDispose(u"commitmentMutationsProvider"_s);

}  // namespace halvoren
