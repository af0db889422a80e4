// The list of recently used emojis that the emoji picker keeps and the reaction bar reads: its stored form,
// one recorded use, and the six quick reactions taken from it.
//
//   QList<RecentEmoji> list = decodeRecentEmojis(stored);      // broken text throws RecentEmojiFormatError
//   stored = encodeRecentEmojis(withEmojiUse(list, u"🔥"_s));   // counts the use, sorts, keeps at most 28
//   QStringList bar = quickReactionEmojis(recentEmojiTexts(stored));   // exactly six distinct emojis
//
// The stored text is a JSON array of {"emoji": {"emoji", "name", "hasSkinTone"}, "counter"}, highest
// counter first. Pure; any thread.
#pragma once

#include "foundation/async/error.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace halvoren {

inline constexpr int kRecentEmojiLimit = 28;
inline constexpr int kQuickReactionCount = 6;

struct RecentEmoji {
  QString emoji;
  QString name;
  bool hasSkinTone = false;
  qint64 counter = 0;
  bool operator==(const RecentEmoji&) const = default;
};

class RecentEmojiFormatError : public Error {
 public:
  using Error::Error;
};

// 👍 ❤️ 😂 😮 😢 🙏, in this order.
const QStringList& defaultQuickReactions();

// No text is an empty list. Throws RecentEmojiFormatError when the text is not such an array or an entry is
// not such an object.
QList<RecentEmoji> decodeRecentEmojis(const std::optional<QString>& text);
// The emoji texts of the stored list in order, up to the first entry that cannot be read; never throws.
QStringList recentEmojiTexts(const std::optional<QString>& text);
QString encodeRecentEmojis(const QList<RecentEmoji>& list);

// One more use of `emoji`: its counter goes up by one (a new entry starts at 1), the list is ordered by
// counter, highest first, the emoji just used ahead of the others with its count, and cut to 28 entries. The
// emoji just used always stays, so that a full list still takes in a new emoji.
QList<RecentEmoji> withEmojiUse(QList<RecentEmoji> list, const QString& emoji);

// The distinct non-empty emojis of `recent` in order, at most six, then the defaults not yet taken.
QStringList quickReactionEmojis(const QStringList& recent);

}  // namespace halvoren
