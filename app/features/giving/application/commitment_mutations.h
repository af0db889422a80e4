// CommitmentMutations: the one way the covenant screens change a campaign: agree to an item, ask the ministers
// about one, decline the campaign (with an optional reason) or start it over.
//
//   auto mutations = scope_.read(commitmentMutationsProvider.notifier());
//   const std::optional<CommitmentException> refused = co_await mutations->agree(42, u"faith"_s);
//   if (!alive) co_return;
//   if (refused) showRefusal(refused->reason());
//
// Each call reads the repository anew and completes with nothing on success, after invalidating that
// campaign's myCampaignDetailProvider member and then myCommitmentCampaignsProvider, so the screens see the
// change through the fresh load (the campaign the server answered is dropped). A refusal completes with its
// CommitmentException and refreshes nothing; any other failure is thrown. The refresh happens even when
// the screen that asked has closed meanwhile, as long as the container lives. Holds no state; two calls may
// run at once. UI thread only.
#pragma once

#include "app/features/giving/domain/commitment_campaign.h"
#include "app/features/giving/domain/commitment_exception.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QString>

#include <optional>
#include <variant>

namespace halvoren {

class CommitmentMutations : public foundation::StateNotifier<std::monostate> {
 public:
  explicit CommitmentMutations(foundation::Ref& ref);

  QCoro::Task<std::optional<CommitmentException>> agree(qint64 campaignId, QString itemKey);
  QCoro::Task<std::optional<CommitmentException>> question(qint64 campaignId, QString itemKey, QString text);
  QCoro::Task<std::optional<CommitmentException>> decline(qint64 campaignId, std::optional<QString> reason);
  QCoro::Task<std::optional<CommitmentException>> resume(qint64 campaignId);

 private:
  foundation::ProviderContainer* container_;
  foundation::LifetimeToken containerAlive_;
};

extern const foundation::NotifierProvider<CommitmentMutations> commitmentMutationsProvider;

}  // namespace halvoren
