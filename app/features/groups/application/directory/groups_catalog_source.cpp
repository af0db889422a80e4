#include "app/features/groups/application/directory/groups_catalog_source.h"

#include "app/features/giving/application/billing_providers.h"
#include "app/features/home/domain/workspace_membership.h"
#include "app/features/membership/domain/membership_status.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QCoro::Task<GroupsCatalogSource> groupsCatalogSource(foundation::Ref ref) {
  // Awaited through the Ref so that another membership or slug chooses the catalogue again.
  auto membershipFuture = ref.future(myWorkspaceMembershipProvider);
  try {
    const MyWorkspaceMembership membership = co_await std::move(membershipFuture);
    if (!isGuestMembershipStatus(membership.membershipStatus)) co_return MemberGroupsCatalog{};
  } catch (...) {
    co_return MemberGroupsCatalog{};
  }
  auto slugFuture = ref.future(currentWorkspaceSlugProvider);
  try {
    QString slug = co_await std::move(slugFuture);
    co_return ShowcaseGroupsCatalog{std::move(slug)};
  } catch (...) {
    co_return MemberGroupsCatalog{};
  }
}

const foundation::FutureProvider<GroupsCatalogSource> groupsCatalogSourceProvider =
    foundation::FutureProvider<GroupsCatalogSource>::autoDispose(u"groupsCatalogSourceProvider"_s,
                                                                 groupsCatalogSource);

}  // namespace halvoren
