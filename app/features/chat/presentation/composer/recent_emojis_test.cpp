#include "app/features/chat/presentation/composer/recent_emojis.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

QList<RecentEmoji> listOf(const QList<std::pair<QString, qint64>>& entries) {
  QList<RecentEmoji> out;
  for (const auto& [emoji, counter] : entries) out.append({emoji, QString(), false, counter});
  return out;
}

QStringList emojisOf(const QList<RecentEmoji>& list) {
  QStringList out;
  for (const RecentEmoji& e : list) out.append(e.emoji);
  return out;
}

TEST(QuickReactionEmojisTest, RecentEmojisComeFirstThenTheDefaultsNotYetTaken) {
  struct Case {
    const char* name;
    QStringList recent;
    QStringList expected;
  };
  const QList<Case> cases{
      {"empty list", {}, {u"👍"_s, u"❤️"_s, u"😂"_s, u"😮"_s, u"😢"_s, u"🙏"_s}},
      {"a default and a new one", {u"😂"_s, u"🔥"_s}, {u"😂"_s, u"🔥"_s, u"👍"_s, u"❤️"_s, u"😮"_s, u"😢"_s}},
      {"blanks and repeats skipped",
       {u""_s, u"🔥"_s, u"🔥"_s, u"🎉"_s},
       {u"🔥"_s, u"🎉"_s, u"👍"_s, u"❤️"_s, u"😂"_s, u"😮"_s}},
      {"more than six recent",
       {u"1️⃣"_s, u"2️⃣"_s, u"3️⃣"_s, u"4️⃣"_s, u"5️⃣"_s, u"6️⃣"_s, u"7️⃣"_s},
       {u"1️⃣"_s, u"2️⃣"_s, u"3️⃣"_s, u"4️⃣"_s, u"5️⃣"_s, u"6️⃣"_s}},
  };
  for (const Case& c : cases) EXPECT_EQ(quickReactionEmojis(c.recent), c.expected) << c.name;
}

TEST(RecentEmojisTest, ReadingStopsAtTheFirstBrokenEntryAndKeepsWhatCameBefore) {
  const QString stored =
      uR"([{"emoji":{"emoji":"🔥","name":"","hasSkinTone":false},"counter":3},{"counter":1},
          {"emoji":{"emoji":"🎉","name":"","hasSkinTone":false},"counter":1}])"_s;
  EXPECT_EQ(recentEmojiTexts(stored), QStringList{u"🔥"_s});
  EXPECT_EQ(recentEmojiTexts(u"not json"_s), QStringList());
  EXPECT_EQ(recentEmojiTexts(u"{\"emoji\":1}"_s), QStringList());
  EXPECT_EQ(recentEmojiTexts(std::nullopt), QStringList());
  EXPECT_THROW(decodeRecentEmojis(stored), RecentEmojiFormatError);
  EXPECT_THROW(decodeRecentEmojis(u"[1"_s), RecentEmojiFormatError);
  EXPECT_TRUE(decodeRecentEmojis(std::nullopt).isEmpty());
}

TEST(RecentEmojisTest, StoredFormIsThePickersArrayOfEmojiObjectsAndCounters) {
  const QList<RecentEmoji> list{{u"🔥"_s, u"fire"_s, true, 4}, {u"🎉"_s, QString(), false, 1}};
  const QString text = encodeRecentEmojis(list);
  EXPECT_EQ(text,
            uR"([{"emoji":{"emoji":"🔥","name":"fire","hasSkinTone":true},"counter":4},)"
            uR"({"emoji":{"emoji":"🎉","name":"","hasSkinTone":false},"counter":1}])"_s);
  EXPECT_EQ(decodeRecentEmojis(text), list);
}

TEST(RecentEmojisTest, AUseRaisesTheCounterAndPutsTheEmojiAheadOfItsEquals) {
  struct Case {
    const char* name;
    QList<std::pair<QString, qint64>> before;
    QString used;
    QList<std::pair<QString, qint64>> after;
  };
  const QList<Case> cases{
      {"first use", {}, u"🔥"_s, {{u"🔥"_s, 1}}},
      {"new emoji goes ahead of the other single uses",
       {{u"👍"_s, 3}, {u"😂"_s, 1}},
       u"🔥"_s,
       {{u"👍"_s, 3}, {u"🔥"_s, 1}, {u"😂"_s, 1}}},
      {"known emoji overtakes lower counts",
       {{u"👍"_s, 3}, {u"😂"_s, 2}, {u"🔥"_s, 2}},
       u"🔥"_s,
       {{u"🔥"_s, 3}, {u"👍"_s, 3}, {u"😂"_s, 2}}},
      {"the others keep their order",
       {{u"a"_s, 5}, {u"b"_s, 2}, {u"c"_s, 2}, {u"d"_s, 1}},
       u"d"_s,
       {{u"a"_s, 5}, {u"d"_s, 2}, {u"b"_s, 2}, {u"c"_s, 2}}},
  };
  for (const Case& c : cases) EXPECT_EQ(withEmojiUse(listOf(c.before), c.used), listOf(c.after)) << c.name;
}

TEST(RecentEmojisTest, AFullListStillTakesInANewEmojiAndDropsItsLastEntry) {
  QList<std::pair<QString, qint64>> full;
  for (int i = 0; i < kRecentEmojiLimit; ++i) full.append({u"e"_s + QString::number(i), 5});
  const QList<RecentEmoji> after = withEmojiUse(listOf(full), u"🔥"_s);
  ASSERT_EQ(after.size(), kRecentEmojiLimit);
  EXPECT_EQ(after.last(), (RecentEmoji{u"🔥"_s, QString(), false, 1}));
  EXPECT_FALSE(emojisOf(after).contains(u"e27"_s));
  EXPECT_EQ(after[26].emoji, u"e26"_s);

  // Among single uses the newest comes first, so the list keeps taking in new emojis.
  QList<std::pair<QString, qint64>> singles;
  for (int i = 0; i < kRecentEmojiLimit; ++i) singles.append({u"s"_s + QString::number(i), 1});
  const QList<RecentEmoji> next = withEmojiUse(listOf(singles), u"🎉"_s);
  ASSERT_EQ(next.size(), kRecentEmojiLimit);
  EXPECT_EQ(next.first().emoji, u"🎉"_s);
  EXPECT_FALSE(emojisOf(next).contains(u"s27"_s));

  // A known emoji in a full list drops nothing.
  const QList<RecentEmoji> again = withEmojiUse(listOf(full), u"e27"_s);
  EXPECT_EQ(again.size(), kRecentEmojiLimit);
  EXPECT_EQ(again.first(), (RecentEmoji{u"e27"_s, QString(), false, 6}));
}

}  // namespace
}  // namespace halvoren
