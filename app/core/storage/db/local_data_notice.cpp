#include "app/core/storage/db/local_data_notice.h"

#include "app/core/storage/db/queue_rescue.h"

namespace halvoren {

namespace {

// Each lost message's chat by its title, or none when one of them cannot be told.
QStringList chatsOf(const QueueRescue& rescue, const ChatEntryTitle& titleOf) {
  if (!titleOf || rescue.messagesLostTo.size() < rescue.messagesLost) return {};
  QStringList titles;
  for (const qint64 chatId : rescue.messagesLostTo) {
    const auto entry = rescue.chatEntries.constFind(chatId);
    if (entry == rescue.chatEntries.cend()) return {};
    const std::optional<QString> title = titleOf(*entry);
    if (!title || title->trimmed().isEmpty()) return {};
    if (!titles.contains(*title)) titles.append(*title);
  }
  return titles;
}

}  // namespace

LocalDataLoss lossOf(const QueueRescue& rescue, const ChatEntryTitle& titleOf) {
  return {rescue.messagesLost, rescue.taskOpsLost, rescue.messagesUncounted || rescue.taskOpsUncounted,
          chatsOf(rescue, titleOf)};
}

const foundation::NotifierProvider<LocalDataNotice> localDataNoticeProvider =
    foundation::NotifierProvider<LocalDataNotice>::keepAlive(QStringLiteral("localDataNoticeProvider"));

}  // namespace halvoren
