#include "app/features/chat/application/conversation/newest_history_merge.h"

#include <gtest/gtest.h>

#include <vector>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

// Ids newest first; 0 stands for a bubble being sent (no server id). Text "edited" marks the run's copy.
QList<ChatMessage> messagesOf(std::initializer_list<qint64> ids, const QString& text = u"hello"_s) {
  QList<ChatMessage> out;
  for (qint64 id : ids) {
    ChatMessage m;
    if (id > 0) m.id = id;
    m.localId = id > 0 ? u"srv-"_s + QString::number(id) : u"bubble"_s;
    m.content = TextContent{text};
    out.append(m);
  }
  return out;
}

QString shown(const std::optional<MergedHistory>& merged) {
  if (!merged) return u"none"_s;
  QStringList parts;
  for (const ChatMessage& m : merged->messages) {
    const auto* text = std::get_if<TextContent>(&m.content);
    parts.append(QString::number(m.id.value_or(0)) + (text && text->text == u"edited"_s ? u"*"_s : u""_s));
  }
  return parts.join(u' ') + u" | "_s + (merged->hasMore ? u"more "_s : u"end "_s) +
         merged->cursor.value_or(u"-"_s);
}

TEST(NewestHistoryMergeTest, ARefreshKeepsTheOlderPagesAndTheirPositionAndTakesTheServersCopyOfWhatItSpans) {
  struct Case {
    const char* name;
    QList<ChatMessage> loaded;
    bool loadedHasMore;
    std::optional<QString> loadedCursor;
    NewestRun run;
    QString expected;
  };
  const std::vector<Case> cases = {
      {"older pages stay below the run with their cursor",
       messagesOf({10, 9, 8, 7, 6, 5}),
       true,
       u"c5"_s,
       {messagesOf({11, 10, 9}, u"edited"_s), true, u"c9"_s},
       u"11* 10* 9* 8 7 6 5 | more c5"_s},
      {"a message deleted within the run goes",
       messagesOf({10, 9, 8, 7}),
       true,
       u"c7"_s,
       {messagesOf({11, 10, 8}), true, u"c8"_s},
       u"11 10 8 7 | more c7"_s},
      {"live arrivals newer than the run stay in front, bubbles are left to the view",
       messagesOf({0, 13, 12, 10, 9, 8}),
       true,
       u"c8"_s,
       {messagesOf({11, 10, 9}), true, u"c9"_s},
       u"13 12 11 10 9 8 | more c8"_s},
      {"the member reached the oldest message: no more pages",
       messagesOf({10, 9, 8, 1}),
       false,
       std::nullopt,
       {messagesOf({11, 10, 9}), true, u"c9"_s},
       u"11 10 9 8 1 | end -"_s},
      {"nothing older than the run is loaded: the run's position",
       messagesOf({10, 9}),
       false,
       std::nullopt,
       {messagesOf({11, 10, 9}), true, u"c9"_s},
       u"11 10 9 | more c9"_s},
      {"a run of the whole history drops what it lacks",
       messagesOf({10, 9, 8}),
       true,
       u"c8"_s,
       {messagesOf({11, 9}), false, std::nullopt},
       u"11 9 | end -"_s},
      {"a run of the whole history that shares nothing with what is loaded takes its place",
       messagesOf({10, 9}),
       true,
       u"c9"_s,
       {messagesOf({12, 11}), false, std::nullopt},
       u"12 11 | end -"_s},
      {"a run above everything loaded leaves a gap: no merge",
       messagesOf({10, 9}),
       true,
       u"c9"_s,
       {messagesOf({14, 13, 12}), true, u"c12"_s},
       u"none"_s},
      {"a run that meets only messages that came live after a break: no merge",
       messagesOf({14, 13, 10, 9}),
       true,
       u"c9"_s,
       {messagesOf({14, 13, 12}), true, u"c12"_s},
       u"none"_s},
      {"a run reaching below everything loaded",
       messagesOf({10, 9}),
       true,
       u"c9"_s,
       {messagesOf({11, 10, 9, 8}), true, u"c8"_s},
       u"11 10 9 8 | more c8"_s},
      {"nothing with a server id loaded: the run",
       messagesOf({0}),
       false,
       std::nullopt,
       {messagesOf({3, 2}), true, u"c2"_s},
       u"3 2 | more c2"_s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shown(mergeNewestHistory(c.loaded, c.loadedHasMore, c.loadedCursor, c.run)), c.expected)
        << c.name;
  }
}

}  // namespace
}  // namespace halvoren
