#include "app/features/giving/application/commitment_providers.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/features/giving/domain/commitment_exception.h"

#include "foundation/async/debug_print.h"
#include "halvoren_api/api/commitment_my_api.h"

#include <optional>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<QList<CommitmentCampaignSummary>> myCommitmentCampaigns(foundation::Ref ref) {
  const AuthState session = ref.watch(authStateControllerProvider);
  std::shared_ptr<CommitmentRepository> repository = ref.watch(commitmentRepositoryProvider);
  if (session.kind() != AuthState::Kind::Authenticated) co_return QList<CommitmentCampaignSummary>();
  std::optional<CommitmentException> suppressed;
  try {
    co_return co_await repository->myCampaigns();
  } catch (const CommitmentException& e) {
    suppressed = e;
  }
  foundation::debugPrint(u"[COMMITMENT] myCampaigns suppressed: "_s + suppressed->toString());
  co_return QList<CommitmentCampaignSummary>();
}

QCoro::Task<CommitmentCampaignDetail> myCampaignDetail(foundation::Ref ref, qint64 campaignId) {
  std::shared_ptr<CommitmentRepository> repository = ref.watch(commitmentRepositoryProvider);
  co_return co_await repository->myCampaignDetail(campaignId);
}

}  // namespace

const foundation::Provider<std::shared_ptr<CommitmentRepository>> commitmentRepositoryProvider =
    foundation::Provider<std::shared_ptr<CommitmentRepository>>::keepAlive(
        u"commitmentRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<CommitmentRepository>(
              std::make_shared<api::CommitmentMyApi>(ref.watch(apiClientProvider)));
        });

const foundation::FutureProvider<QList<CommitmentCampaignSummary>> myCommitmentCampaignsProvider =
    foundation::FutureProvider<QList<CommitmentCampaignSummary>>::autoDispose(
        u"myCommitmentCampaignsProvider"_s, myCommitmentCampaigns);

const foundation::FutureFamily<CommitmentCampaignDetail, qint64> myCampaignDetailProvider =
    foundation::FutureFamily<CommitmentCampaignDetail, qint64>::autoDispose(u"myCampaignDetailProvider"_s,
                                                                            myCampaignDetail);

}  // namespace halvoren
