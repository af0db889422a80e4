#include "app/features/chat/application/list_views/archive_list_refresh.h"

namespace halvoren {

const foundation::Provider<ArchiveListRefresh> archiveListRefreshProvider =
    foundation::Provider<ArchiveListRefresh>::keepAlive(
        QStringLiteral("archiveListRefreshProvider"),
        [](foundation::Ref&) { return ArchiveListRefresh([] {}); });

}  // namespace halvoren
