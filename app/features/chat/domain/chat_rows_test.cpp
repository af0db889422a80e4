#include "app/features/chat/domain/chat_rows.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

ChatListItem rowsTestChat(qint64 id, qint64 unread = 0) {
  ChatListItem row;
  row.id = id;
  row.unreadCount = unread;
  row.lastMessageText = u"hello "_s + QString::number(id);
  ChatListItem::About& about = row.editAbout();
  about.title = u"Chat "_s + QString::number(id);
  about.isGroup = id % 2 == 0;
  return row;
}

QList<qint64> rowsTestIds(const ChatRows& rows) {
  QList<qint64> ids;
  for (const ChatListItem& row : rows) ids.append(row.id);
  return ids;
}

// For each row of `after`: the index of the very same row in `before`, -1 for a row made anew.
QList<qsizetype> rowsTestSharedWith(const ChatRows& after, const ChatRows& before) {
  QList<qsizetype> out;
  for (qsizetype i = 0; i < after.size(); ++i) {
    qsizetype found = -1;
    for (qsizetype j = 0; j < before.size() && found < 0; ++j) {
      if (after.sameRow(i, before, j)) found = j;
    }
    out.append(found);
  }
  return out;
}

TEST(ChatRowsTest, ACopySharesEveryRowAndAChangeMakesOnlyTheChangedRow) {
  struct Case {
    const char* what;
    std::function<void(ChatRows&)> change;
    QList<qint64> ids;
    QList<qsizetype> sharedWith;  // per row after the change: the row of the original it still is
  };
  const std::vector<Case> cases = {
      {"nothing", [](ChatRows&) {}, {1, 2, 3}, {0, 1, 2}},
      {"edit the middle row", [](ChatRows& r) { r.edit(1).unreadCount = 5; }, {1, 2, 3}, {0, -1, 2}},
      {"replace the first row", [](ChatRows& r) { r.replace(0, rowsTestChat(9)); }, {9, 2, 3}, {-1, 1, 2}},
      {"insert in the middle",
       [](ChatRows& r) { r.insert(1, rowsTestChat(9)); },
       {1, 9, 2, 3},
       {0, -1, 1, 2}},
      {"remove the first row", [](ChatRows& r) { r.removeAt(0); }, {2, 3}, {1, 2}},
      {"append a list",
       [](ChatRows& r) { r.append(ChatRows{rowsTestChat(9)}); },
       {1, 2, 3, 9},
       {0, 1, 2, -1}},
      {"append a run of a list's rows",
       [](ChatRows& r) { r.append(ChatRows(r), 1, 3); },
       {1, 2, 3, 2, 3},
       {0, 1, 2, 1, 2}},
      {"edit one row twice",
       [](ChatRows& r) {
         r.edit(2).unreadCount = 1;
         r.edit(2).lastMessageText = u"again"_s;
       },
       {1, 2, 3},
       {0, 1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ChatRows original{rowsTestChat(1), rowsTestChat(2), rowsTestChat(3)};
    const ChatRows before = original;
    ChatRows changed = original;
    c.change(changed);
    EXPECT_EQ(rowsTestIds(changed), c.ids);
    EXPECT_EQ(rowsTestSharedWith(changed, original), c.sharedWith);
    // The lists it was copied from are as they were, row for row.
    EXPECT_EQ(rowsTestSharedWith(original, before), (QList<qsizetype>{0, 1, 2}));
    EXPECT_EQ(original[1].unreadCount, 0);
    EXPECT_EQ(original[2].lastMessageText, u"hello 3"_s);
  }
}

TEST(ChatRowsTest, EditChangesARowOnlyThisListHoldsInPlace) {
  ChatRows rows{rowsTestChat(1), rowsTestChat(2)};
  const ChatRows shared = rows;
  rows.edit(0).unreadCount = 4;  // shared: a copy of its own
  const ChatListItem* made = rows.row(0).get();
  EXPECT_NE(made, shared.row(0).get());
  rows.edit(0).unreadCount = 6;  // now only this list holds it
  EXPECT_EQ(rows.row(0).get(), made);
  EXPECT_EQ(rows[0].unreadCount, 6);
  EXPECT_EQ(shared[0].unreadCount, 0);
  // The edited row still shares what it shows of the chat with the row it was copied from.
  EXPECT_TRUE(rows[0].sharesAbout(shared[0]));
}

TEST(ChatRowsTest, ListsAreEqualByValueWhetherOrNotTheyShareRows) {
  const ChatRows rows{rowsTestChat(1), rowsTestChat(2, 3)};
  ChatListItem renamed = rowsTestChat(2, 3);
  renamed.editAbout().title = u"Renamed"_s;
  ChatListItem read = rowsTestChat(2);
  struct Case {
    const char* what;
    ChatRows other;
    bool equal;
  };
  const Case cases[] = {
      {"a copy", rows, true},
      {"the same values made apart", ChatRows{rowsTestChat(1), rowsTestChat(2, 3)}, true},
      {"one row's badge differs", ChatRows{rowsTestChat(1), read}, false},
      {"one chat's name differs", ChatRows{rowsTestChat(1), renamed}, false},
      {"another order", ChatRows{rowsTestChat(2, 3), rowsTestChat(1)}, false},
      {"a row fewer", ChatRows{rowsTestChat(1)}, false},
      {"empty", ChatRows{}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rows == c.other, c.equal) << c.what;
    EXPECT_EQ(c.other == rows, c.equal) << c.what;
  }
}

TEST(ChatRowsTest, IndexOfFindsTheChatsRow) {
  const ChatRows rows{rowsTestChat(5), rowsTestChat(7), rowsTestChat(9)};
  struct Case {
    qint64 chatId;
    qsizetype index;
  };
  const Case cases[] = {{5, 0}, {9, 2}, {8, -1}, {0, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(rows.indexOf(c.chatId), c.index) << c.chatId;
    EXPECT_EQ(rows.contains(c.chatId), c.index >= 0) << c.chatId;
  }
  EXPECT_EQ(ChatRows{}.indexOf(5), -1);
}

}  // namespace
}  // namespace halvoren
