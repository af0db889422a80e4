#include "app/main/registration_church_join.h"

#include "app/features/membership/application/church_join_providers.h"
#include "app/features/membership/domain/church_join_error_reason.h"
#include "app/features/membership/domain/join_document.h"

#include <algorithm>
#include <iterator>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr ChurchJoinErrorReason kReasons[] = {
    ChurchJoinErrorReason::notPublic,    ChurchJoinErrorReason::notFound,
    ChurchJoinErrorReason::staleVersion, ChurchJoinErrorReason::setIncomplete,
    ChurchJoinErrorReason::rateLimited,  ChurchJoinErrorReason::unauthorized,
    ChurchJoinErrorReason::unknown};

// "notPublic" for ChurchJoinErrorReason::notPublic: the name the profile set-up keeps a refusal under.
QString reasonKey(ChurchJoinErrorReason reason) { return churchJoinErrorReasonName(reason).section(u'.', 1); }

ChurchJoinErrorReason reasonOfKey(const QString& key) {
  const auto* found = std::find_if(std::begin(kReasons), std::end(kReasons),
                                   [&](ChurchJoinErrorReason r) { return reasonKey(r) == key; });
  return found == std::end(kReasons) ? ChurchJoinErrorReason::unknown : *found;
}

}  // namespace

QCoro::Task<qint64> RepositoryRegistrationChurchJoiner::join(QList<api::JoinWorkspaceConsentItem> consents,
                                                             QString slug) {
  std::shared_ptr<ChurchJoinRepository> repository = container_->read(churchJoinRepositoryProvider);
  QList<ConsentChoice> choices;
  choices.reserve(consents.size());
  for (const api::JoinWorkspaceConsentItem& item : consents) {
    choices.append(ConsentChoice{item.kind, item.consentVersion, item.consentHash});
  }
  try {
    const api::MyWorkspaceMembershipDto membership =
        co_await repository->join(std::move(choices), std::move(slug));
    co_return membership.workspaceId;
  } catch (const ChurchJoinException& e) {
    throw RegistrationChurchJoinError(reasonKey(e.reason()));
  }
}

std::any registrationOutcomeExtra(const RegistrationOutcomeRequest& request) {
  RegistrationOutcomeArgs args{request.kind, request.name, request.slug, request.justRegistered,
                               std::nullopt};
  if (request.kind == RegistrationOutcomeKind::joinFailed) {
    args.failureReason = reasonOfKey(request.failureReason.value_or(QString()));
  }
  return std::make_shared<const RegistrationOutcomeArgs>(std::move(args));
}

std::vector<foundation::Override> registrationChurchJoinOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(registrationChurchJoinerProvider.overrideWith(
      [](foundation::Ref& ref) -> std::shared_ptr<RegistrationChurchJoiner> {
        return std::make_shared<RepositoryRegistrationChurchJoiner>(ref.container());
      }));
  overrides.push_back(registrationOutcomeExtraProvider.overrideWithValue(
      RegistrationOutcomeExtraFactory(&registrationOutcomeExtra)));
  return overrides;
}

}  // namespace halvoren
