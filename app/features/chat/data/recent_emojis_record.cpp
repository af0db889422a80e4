#include "app/features/chat/data/recent_emojis_record.h"

#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"

namespace halvoren {

RecentEmojisRecord::RecentEmojisRecord(std::shared_ptr<KvDao> kv) : kv_(std::move(kv)) {}

QCoro::Task<std::optional<QString>> RecentEmojisRecord::read() const {
  auto kv = kv_;
  co_return co_await kv->getString(kKey);
}

QCoro::Task<> RecentEmojisRecord::write(QString text) const {
  auto kv = kv_;
  co_await kv->setString(kKey, std::move(text));
}

const foundation::Provider<std::shared_ptr<RecentEmojisRecord>> recentEmojisRecordProvider =
    foundation::Provider<std::shared_ptr<RecentEmojisRecord>>::keepAlive(
        QStringLiteral("recentEmojisRecordProvider"),
        [](foundation::Ref& ref) { return std::make_shared<RecentEmojisRecord>(ref.watch(kvDaoProvider)); });

}  // namespace halvoren
