#include "app/features/chat/message_menus/stored_recent_emojis.h"

#include "app/features/chat/message_menus/recent_emojis.h"

#include "foundation/async/debug_print.h"

namespace halvoren {

QCoro::Task<QStringList> StoredRecentEmojis::loadQuickReactionEmojis() {
  std::optional<QString> stored;
  try {
    stored = co_await kv_->getString(kKey);
  } catch (const std::exception& e) {
    foundation::debugPrint(QStringLiteral("[Reactions] recent emojis unreadable: ") +
                           QString::fromUtf8(e.what()));
  }
  co_return quickReactionEmojis(recentEmojiTexts(stored));
}

QCoro::Task<> StoredRecentEmojis::registerEmojiUsage(QString emoji) {
  try {
    const std::optional<QString> stored = co_await kv_->getString(kKey);
    const QString next = encodeRecentEmojis(withEmojiUse(decodeRecentEmojis(stored), emoji));
    co_await kv_->setString(kKey, next);
  } catch (const std::exception& e) {
    foundation::debugPrint(QStringLiteral("[Reactions] emoji use not recorded: ") +
                           QString::fromUtf8(e.what()));
  }
}

}  // namespace halvoren
