#include "app/features/chat/presentation/composer/stored_recent_emojis.h"

#include "app/features/chat/presentation/composer/recent_emojis.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"

namespace halvoren {

QCoro::Task<QStringList> StoredRecentEmojis::loadQuickReactionEmojis() {
  std::optional<QString> stored;
  try {
    stored = co_await record_->read();
  } catch (const std::exception& e) {
    foundation::debugPrint(QStringLiteral("[Reactions] recent emojis unreadable: ") +
                           QString::fromUtf8(e.what()));
  }
  co_return quickReactionEmojis(recentEmojiTexts(stored));
}

QCoro::Task<> StoredRecentEmojis::registerEmojiUsage(QString emoji) {
  auto held = co_await writing_.lock();  // a read-modify-write: two at once would lose a use
  try {
    const std::optional<QString> stored = co_await record_->read();
    const QString next = encodeRecentEmojis(withEmojiUse(decodeRecentEmojis(stored), emoji));
    co_await record_->write(next);
  } catch (const std::exception& e) {
    foundation::debugPrint(QStringLiteral("[Reactions] emoji use not recorded: ") +
                           QString::fromUtf8(e.what()));
  }
}

QCoro::Task<QStringList> StoredRecentEmojis::recentEmojis() {
  const std::optional<QString> stored = co_await record_->read();
  co_return recentEmojiTexts(stored).mid(0, kRecentEmojiLimit);
}

void StoredRecentEmojis::recordUse(const QString& emoji) {
  foundation::spawn(recordUseHeld(shared_from_this(), emoji), QStringLiteral("[EmojiPicker]"));
}

QCoro::Task<> StoredRecentEmojis::recordUseHeld(std::shared_ptr<StoredRecentEmojis> self, QString emoji) {
  co_await self->registerEmojiUsage(std::move(emoji));
}

const foundation::Provider<std::shared_ptr<StoredRecentEmojis>> storedRecentEmojisProvider =
    foundation::Provider<std::shared_ptr<StoredRecentEmojis>>::keepAlive(
        QStringLiteral("storedRecentEmojisProvider"), [](foundation::Ref& ref) {
          return std::make_shared<StoredRecentEmojis>(ref.watch(recentEmojisRecordProvider));
        });

const foundation::Provider<std::shared_ptr<RecentEmojiStore>> recentEmojiStoreProvider =
    foundation::Provider<std::shared_ptr<RecentEmojiStore>>::keepAlive(
        QStringLiteral("recentEmojiStoreProvider"),
        [](foundation::Ref& ref) -> std::shared_ptr<RecentEmojiStore> {
          return ref.watch(storedRecentEmojisProvider);
        });

}  // namespace halvoren
