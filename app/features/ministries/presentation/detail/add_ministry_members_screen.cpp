#include "app/features/ministries/presentation/detail/add_ministry_members_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/features/ministries/application/ministry_managers.h"
#include "app/features/ministries/application/ministry_providers.h"
#include "app/features/ministries/presentation/detail/ministry_detail_rules.h"
#include "app/l10n/ministries_detail_strings.h"
#include "app/l10n/ministries_strings.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<TeamAddMembersReply> addMinistryMembers(foundation::ProviderContainer* container,
                                                    qint64 ministryId, QList<qint64> userIds) {
  auto manager = container->read(ministryMemberManagerProvider);
  const MinistryAddMembersOutcome outcome = co_await manager->addMembers(ministryId, std::move(userIds));
  co_return teamAddMembersReply(outcome, [](const QWidget* w, const MinistriesException& failure) {
    return ministryAddFailureText(MinistriesDetailStrings::of(w), failure);
  });
}

TeamAddMembersPort ministryAddMembersPort() {
  return TeamAddMembersPort{
      .keyPrefix = u"ministry-"_s,
      .area = u"[MinistryMembers]"_s,
      .roster = &ministryRosterProvider,
      .candidates = &ministryMemberCandidatesProvider,
      .texts =
          [](const QWidget* w) {
            const MinistriesDetailStrings s = MinistriesDetailStrings::of(w);
            return TeamAddMembersTexts{.title = s.ministriesDetailAddMembers(),
                                       .add = s.ministriesDetailAdd(),
                                       .searchHint = s.ministriesDetailSearchPeople(),
                                       .noPeople = s.ministriesDetailNoPeople(),
                                       .candidatesFailed = s.ministriesDetailCandidatesFailed(),
                                       .retry = s.ministriesDetailRetry()};
          },
      .people = ministryCandidatePeople,
      .add = addMinistryMembers,
      .addedText =
          [](const QWidget* w, qsizetype added) {
            return added == 0 ? MinistriesDetailStrings::of(w).ministriesDetailAllAlreadyIn()
                              : MinistriesStrings::of(w).ministriesAddMembersSuccess(static_cast<int>(added));
          },
      .membersPath = [](qint64 id) { return AppRoutes::ministryMembersPath(id); }};
}

}  // namespace

AddMinistryMembersScreen::AddMinistryMembersScreen(foundation::ProviderContainer& container,
                                                   MinistryPtr ministry, QWidget* parent)
    : TeamAddMembersScreen(container, ministry->id, ministryAddMembersPort(), parent) {}

}  // namespace halvoren
