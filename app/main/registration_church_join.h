// The profile set-up's church join and its outcome page, filled from workspace joining: a visitor who ticked
// a church's join documents before having an account is joined, right after the account is made, through the
// church join repository the join sheet uses, and the set-up then opens "/registration/outcome" with the
// outcome page's own arguments.
//
//   for (auto& o : registrationChurchJoinOverrides()) overrides.push_back(std::move(o));   // start-up
//
// The joiner reads the repository when it joins, so a join after sign-in goes out on the client of that
// session. UI thread only.
#pragma once

#include "app/features/auth/application/profile_setup_providers.h"

#include "foundation/di/provider_base.h"
#include "foundation/di/provider_container.h"

#include <any>

#include <vector>

namespace halvoren {

class RepositoryRegistrationChurchJoiner final : public RegistrationChurchJoiner {
 public:
  explicit RepositoryRegistrationChurchJoiner(foundation::ProviderContainer& container)
      : container_(&container) {}

  // Fails with RegistrationChurchJoinError carrying the refusal's reason ("notPublic", "staleVersion", …)
  // when the church refuses; other failures pass as they come.
  QCoro::Task<qint64> join(QList<api::JoinWorkspaceConsentItem> consents, QString slug) override;

 private:
  foundation::ProviderContainer* container_;
};

// The extra of "/registration/outcome" for what the set-up reports: a std::shared_ptr<const
// RegistrationOutcomeArgs>, whose failure reason is the one the join's refusal named (unknown for any other).
std::any registrationOutcomeExtra(const RegistrationOutcomeRequest& request);

std::vector<foundation::Override> registrationChurchJoinOverrides();

}  // namespace halvoren
