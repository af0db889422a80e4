#include "app/features/chat/domain/text/emoji_runs.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

EmojiRun text(const QString& t) { return {t, false}; }
EmojiRun emoji(const QString& t) { return {t, true}; }

TEST(EmojiRunsTest, SplitsAtEachChangeBetweenEmojiAndText) {
  struct Case {
    const char* what;
    QString input;
    QList<EmojiRun> expected;
  };
  const Case cases[] = {
      {"empty", u""_s, {}},
      {"skin tone stays with its hand",
       u"Hi 👍🏽!"_s,
       {text(u"Hi "_s), emoji(u"👍🏽"_s), text(u"!"_s)}},
      {"text presentation selector", u"☺\uFE0E"_s, {text(u"☺\uFE0E"_s)}},
      {"arrow alone is text", u"➡"_s, {text(u"➡"_s)}},
      {"arrow with emoji selector", u"➡\uFE0F"_s, {emoji(u"➡\uFE0F"_s)}},
      {"keycap digit", u"1\uFE0F\u20E3"_s, {emoji(u"1\uFE0F\u20E3"_s)}},
      {"family is one cluster", u"👨\u200D👩\u200D👧 ok"_s, {emoji(u"👨\u200D👩\u200D👧"_s), text(u" ok"_s)}},
      {"neighbouring emoji join", u"⭐⌚🎉"_s, {emoji(u"⭐⌚🎉"_s)}},
      {"Cyrillic with a combining accent", u"е\u0301ж🔥"_s, {text(u"е\u0301ж"_s), emoji(u"🔥"_s)}},
      {"flag", u"🇷🇺 Москва"_s, {emoji(u"🇷🇺"_s), text(u" Москва"_s)}},
  };
  for (const Case& c : cases) {
    const auto runs = splitEmojiRuns(c.input);
    EXPECT_EQ(runs, c.expected) << c.what;
    QString joined;
    for (const auto& r : runs) joined += r.text;
    EXPECT_EQ(joined, c.input) << c.what;
  }
}

TEST(EmojiRunsTest, ClusterClassificationAtTheRangeEdges) {
  struct Case {
    QString cluster;
    bool emoji;
  };
  const Case cases[] = {
      {u"\u2599"_s, false},     {u"\u2600"_s, true},     {u"\u27BF"_s, true},   {u"\u27C0"_s, false},
      {u"\u27A1"_s, false},     {u"\u2B50"_s, true},     {u"\u2B51"_s, false},  {u"\u2B55"_s, true},
      {u"\u23F4"_s, false},     {u"\u23F8"_s, true},     {u"a"_s, false},       {u"\U0001FAFF"_s, true},
      {u"\U0001FB00"_s, false}, {u"\U0001F000"_s, true}, {u"👍\uFE0E"_s, false},  // the text selector wins
                                                                                 // wherever it stands
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isEmojiCluster(c.cluster), c.emoji) << std::hex << c.cluster.toUcs4().value(0);
  }
}

}  // namespace
}  // namespace halvoren
