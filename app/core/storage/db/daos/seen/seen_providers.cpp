#include "app/core/storage/db/daos/seen/seen_providers.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<SeenEventsDao>> seenEventsDaoProvider =
    foundation::Provider<std::shared_ptr<SeenEventsDao>>::keepAlive(
        QStringLiteral("seenEventsDaoProvider"),
        [](foundation::Ref& ref) { return std::make_shared<SeenEventsDao>(ref.watch(appDatabaseProvider)); });

const foundation::Provider<std::shared_ptr<IdeasDao>> ideasDaoProvider =
    foundation::Provider<std::shared_ptr<IdeasDao>>::keepAlive(
        QStringLiteral("ideasDaoProvider"),
        [](foundation::Ref& ref) { return std::make_shared<IdeasDao>(ref.watch(appDatabaseProvider)); });

}  // namespace halvoren
