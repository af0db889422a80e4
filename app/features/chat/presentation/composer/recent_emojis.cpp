#include "app/features/chat/presentation/composer/recent_emojis.h"

#include "foundation/json/json.h"

#include <QtCore/QSet>

#include <algorithm>

namespace halvoren {

namespace {

RecentEmoji recentEmojiFrom(const foundation::Json& entry) {
  if (!entry.is_object() || !entry.contains("emoji") || !entry.at("emoji").is_object())
    throw RecentEmojiFormatError(QStringLiteral("recent emoji entry is not an object with an emoji"));
  const foundation::Json& emoji = entry.at("emoji");
  RecentEmoji out;
  out.emoji = foundation::jsonString(emoji.at("emoji"));
  if (emoji.contains("name") && emoji.at("name").is_string())
    out.name = foundation::jsonString(emoji.at("name"));
  if (emoji.contains("hasSkinTone") && emoji.at("hasSkinTone").is_boolean())
    out.hasSkinTone = emoji.at("hasSkinTone").get<bool>();
  if (entry.contains("counter") && entry.at("counter").is_number_integer())
    out.counter = entry.at("counter").get<qint64>();
  return out;
}

foundation::Json parseRecentArray(const QString& text) {
  foundation::Json root;
  try {
    root = foundation::parseJson(text.toUtf8());
  } catch (const std::exception& e) {
    throw RecentEmojiFormatError(QString::fromUtf8(e.what()));
  }
  if (!root.is_array()) throw RecentEmojiFormatError(QStringLiteral("recent emojis are not an array"));
  return root;
}

}  // namespace

const QStringList& defaultQuickReactions() {
  static const QStringList defaults{QStringLiteral("👍"), QStringLiteral("❤️"), QStringLiteral("😂"),
                                    QStringLiteral("😮"), QStringLiteral("😢"),      QStringLiteral("🙏")};
  return defaults;
}

QList<RecentEmoji> decodeRecentEmojis(const std::optional<QString>& text) {
  QList<RecentEmoji> out;
  if (!text) return out;
  const foundation::Json root = parseRecentArray(*text);
  for (const foundation::Json& entry : root) {
    try {
      out.append(recentEmojiFrom(entry));
    } catch (const RecentEmojiFormatError&) {
      throw;
    } catch (const std::exception& e) {
      throw RecentEmojiFormatError(QString::fromUtf8(e.what()));
    }
  }
  return out;
}

QStringList recentEmojiTexts(const std::optional<QString>& text) {
  QStringList out;
  if (!text) return out;
  try {
    const foundation::Json root = parseRecentArray(*text);
    for (const foundation::Json& entry : root) out.append(recentEmojiFrom(entry).emoji);
  } catch (const std::exception&) {
    // What was read before the broken part stays.
  }
  return out;
}

QString encodeRecentEmojis(const QList<RecentEmoji>& list) {
  foundation::Json array = foundation::Json::array();
  for (const RecentEmoji& e : list) {
    foundation::Json emoji = foundation::Json::object();
    emoji["emoji"] = foundation::toJson(e.emoji);
    emoji["name"] = foundation::toJson(e.name);
    emoji["hasSkinTone"] = e.hasSkinTone;
    foundation::Json entry = foundation::Json::object();
    entry["emoji"] = std::move(emoji);
    entry["counter"] = e.counter;
    array.push_back(std::move(entry));
  }
  return QString::fromUtf8(foundation::dumpJson(array));
}

QList<RecentEmoji> withEmojiUse(QList<RecentEmoji> list, const QString& emoji) {
  RecentEmoji used;
  const auto found =
      std::find_if(list.begin(), list.end(), [&emoji](const RecentEmoji& e) { return e.emoji == emoji; });
  if (found != list.end()) {
    used = *found;
    list.erase(found);
  } else {
    used.emoji = emoji;
  }
  used.counter += 1;
  std::stable_sort(list.begin(), list.end(),
                   [](const RecentEmoji& a, const RecentEmoji& b) { return a.counter > b.counter; });
  // The emoji just used goes ahead of every entry with its count or less; the entries cut by the limit are
  // the last of the others, never the one just used.
  const auto at = std::find_if(list.begin(), list.end(),
                               [&used](const RecentEmoji& e) { return e.counter <= used.counter; });
  list.insert(at, used);
  while (list.size() > kRecentEmojiLimit) {
    if (list.last().emoji == emoji)
      list.removeAt(list.size() - 2);
    else
      list.removeLast();
  }
  return list;
}

QStringList quickReactionEmojis(const QStringList& recent) {
  QStringList out;
  QSet<QString> taken;
  for (const QString& emoji : recent) {
    if (out.size() == kQuickReactionCount) break;
    if (emoji.isEmpty() || taken.contains(emoji)) continue;
    taken.insert(emoji);
    out.append(emoji);
  }
  for (const QString& emoji : defaultQuickReactions()) {
    if (out.size() == kQuickReactionCount) break;
    if (taken.contains(emoji)) continue;
    taken.insert(emoji);
    out.append(emoji);
  }
  return out;
}

}  // namespace halvoren
