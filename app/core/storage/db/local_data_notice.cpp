#include "app/core/storage/db/local_data_notice.h"

#include "app/core/storage/db/queue_rescue.h"

namespace halvoren {

LocalDataLoss lossOf(const QueueRescue& rescue) {
  return {rescue.messagesLost, rescue.taskOpsLost, rescue.messagesUncounted || rescue.taskOpsUncounted};
}

const foundation::NotifierProvider<LocalDataNotice> localDataNoticeProvider =
    foundation::NotifierProvider<LocalDataNotice>::keepAlive(QStringLiteral("localDataNoticeProvider"));

}  // namespace halvoren
