#include "app/main/chat_row_summaries.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

ChatListItem summariesTestRow(qint64 id, qint64 unread = 0) {
  ChatListItem row;
  row.id = id;
  row.unreadCount = unread;
  row.lastMessageId = 100 + id;
  ChatListItem::About& about = row.editAbout();
  about.title = u"Chat "_s + QString::number(id);
  about.avatarSeed = id;
  return row;
}

QList<ChatRowSummary> summariesTestFresh(const ChatRows& rows) {
  QList<ChatRowSummary> out;
  for (const ChatListItem& row : rows) out.append(summaryOf(row));
  return out;
}

TEST(ChatRowSummariesTest, SummaryTakesWhatTheNotificationsRead) {
  ChatListItem row = summariesTestRow(4, 3);
  row.editAbout().muted = true;
  row.editAbout().avatarUrl = u"https://cdn/4.png"_s;
  const ChatRowSummary summary = summaryOf(row);
  EXPECT_EQ(summary.id, 4);
  EXPECT_EQ(summary.title, u"Chat 4"_s);
  EXPECT_EQ(summary.avatarUrl, u"https://cdn/4.png"_s);
  EXPECT_EQ(summary.avatarSeed, 4);
  EXPECT_EQ(summary.unreadCount, 3);
  EXPECT_TRUE(summary.muted);
  EXPECT_EQ(summary.lastMessageId, 104);
}

TEST(ChatRowSummariesTest, EachNewListIsSummarisedAsIfAfresh) {
  struct Case {
    const char* what;
    std::function<void(ChatRows&)> change;
    bool sameSummaries;  // the very summaries of the list before
  };
  const std::vector<Case> cases = {
      {"nothing changed", [](ChatRows&) {}, true},
      {"a read in place", [](ChatRows& r) { r.edit(2).unreadCount = 0; }, false},
      {"a new message moves a chat to the front",
       [](ChatRows& r) {
         ChatListItem moved = r[2];
         moved.unreadCount = 9;
         r.removeAt(2);
         r.insert(0, moved);
       },
       false},
      {"the first chat goes", [](ChatRows& r) { r.removeAt(0); }, false},
      {"the last chat goes", [](ChatRows& r) { r.removeAt(3); }, false},
      {"a chat comes in the middle", [](ChatRows& r) { r.insert(2, summariesTestRow(9)); }, false},
      {"two chats swap",
       [](ChatRows& r) {
         ChatListItem first = r[0];
         r.replace(0, r.row(1));
         r.replace(1, first);
       },
       false},
      {"a renamed chat", [](ChatRows& r) { r.edit(1).editAbout().title = u"Renamed"_s; }, false},
      {"a list made anew with the same values", [](ChatRows& r) { r = ChatRows(r.toList()); }, false},
      {"everything goes", [](ChatRows& r) { r.clear(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ChatRows before{summariesTestRow(1), summariesTestRow(2, 1), summariesTestRow(3, 2),
                          summariesTestRow(4)};
    ChatRowSummaries summaries;
    const QList<ChatRowSummary> first = summaries.of(before);
    EXPECT_EQ(first, summariesTestFresh(before));
    ChatRows after = before;
    c.change(after);
    const QList<ChatRowSummary> next = summaries.of(after);
    EXPECT_EQ(next, summariesTestFresh(after));
    EXPECT_EQ(next.constData() == first.constData(), c.sameSummaries);
    // And the list after that again follows its rows.
    ChatRows third = after;
    third.insert(0, summariesTestRow(7, 5));
    EXPECT_EQ(summaries.of(third), summariesTestFresh(third));
  }
}

TEST(ChatRowSummariesTest, ClearForgetsTheListBefore) {
  const ChatRows rows{summariesTestRow(1), summariesTestRow(2)};
  ChatRowSummaries summaries;
  const QList<ChatRowSummary> first = summaries.of(rows);
  summaries.clear();
  const QList<ChatRowSummary> again = summaries.of(rows);
  EXPECT_EQ(again, first);
  EXPECT_NE(again.constData(), first.constData());
}

}  // namespace
}  // namespace halvoren
