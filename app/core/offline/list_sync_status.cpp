#include "app/core/offline/list_sync_status.h"

namespace halvoren {

const foundation::NotifierFamily<ListSyncStatus, QString> listSyncStatusProvider =
    foundation::NotifierFamily<ListSyncStatus, QString>::keepAlive(QStringLiteral("listSyncStatusProvider"));

}  // namespace halvoren
