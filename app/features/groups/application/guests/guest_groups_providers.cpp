#include "app/features/groups/application/guests/guest_groups_providers.h"

#include "app/features/groups/application/guests/group_card_order.h"
#include "app/features/groups/application/guests/guest_groups_query.h"
#include "app/features/groups/data/public_groups_repository.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/features/membership/domain/membership_status.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QCoro::Task<QList<api::GroupPublicCard>> guestGroups(foundation::Ref ref, QString slug) {
  // Watched before the first wait: any change of the query reads the list again from its first page.
  const GuestGroupsQueryState query = ref.watch(guestGroupsQueryProvider(slug));
  const std::shared_ptr<PublicGroupsRepository> repository = ref.watch(publicGroupsRepositoryProvider);
  auto alive = ref.lifetimeToken();
  QList<api::GroupPublicCard> cards;
  std::optional<QString> cursor;
  for (int page = 0; page < kGuestGroupsMaxPages; ++page) {
    // Built before the wait: a temporary with members inside the awaited expression is not safe here.
    PublicGroupsPageRequest request{.cursor = cursor,
                                    .districtId = query.districtId,
                                    .latitude = query.latitude,
                                    .longitude = query.longitude,
                                    .metroStationId = query.metroStationId,
                                    .radiusKm = query.radiusKm()};
    GuestGroupsPage read = co_await repository->fetchPage(slug, std::move(request));
    if (!alive) co_return {};
    cards.append(std::move(read.items));
    if (!read.hasMore || !read.nextCursor) break;
    cursor = std::move(read.nextCursor);
  }
  co_return sortGroupCards(std::move(cards));
}

const foundation::FutureFamily<QList<api::GroupPublicCard>, QString> guestGroupsProvider =
    foundation::FutureFamily<QList<api::GroupPublicCard>, QString>::autoDispose(u"guestGroupsProvider"_s,
                                                                                guestGroups);

bool isFullMemberOfShowcase(foundation::Ref& ref, const QString& slug) {
  const std::optional<api::WorkspaceListItemResponse> active = ref.watch(activeWorkspaceProvider);
  if (!active || active->slug != slug) return false;
  return !isGuestMembershipStatus(active->membershipStatus);
}

const foundation::ProviderFamily<bool, QString> isFullMemberOfShowcaseProvider =
    foundation::ProviderFamily<bool, QString>::autoDispose(
        u"isFullMemberOfShowcaseProvider"_s,
        [](foundation::Ref& ref, const QString& slug) { return isFullMemberOfShowcase(ref, slug); });

}  // namespace halvoren
