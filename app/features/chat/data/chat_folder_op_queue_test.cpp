#include "app/features/chat/data/chat_folder_op_queue.h"

#include "app/features/chat/domain/folders/chat_folder_format_error.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

ChatFolderDef folder(const QString& id, int position = 0) {
  ChatFolderDef f;
  f.id = id;
  f.position = position;
  return f;
}

QStringList folderIdsOf(const QList<ChatFolderDef>& folders) {
  QStringList ids;
  for (const auto& f : folders) ids.append(f.id);
  return ids;
}

QStringList describeOps(const QList<ChatFolderOp>& ops) {
  QStringList out;
  for (const auto& op : ops) out.append(op.toString());
  return out;
}

QList<ChatFolderOp> enqueueAll(const QList<ChatFolderOp>& ops) {
  QList<ChatFolderOp> queue;
  for (const auto& op : ops) queue = enqueueChatFolderOp(queue, op);
  return queue;
}

TEST(ChatFolderOpQueueTest, ALaterEditOfTheSameKeyReplacesTheEarlierAndMovesToTheEnd) {
  struct Case {
    const char* what;
    QList<ChatFolderOp> ops;
    QStringList expected;
  };
  const Case cases[] = {
      {"upsert A, reorder, upsert A",
       {ChatFolderOp::upsert(folder(u"A"_s)), ChatFolderOp::reorder({u"B"_s, u"A"_s}),
        ChatFolderOp::upsert(folder(u"A"_s))},
       {u"ChatFolderReorderOp(seq: 2, ids: B,A)"_s, u"ChatFolderUpsertOp(seq: 3, folder: A)"_s}},
      {"delete after upsert",
       {ChatFolderOp::upsert(folder(u"A"_s)), ChatFolderOp::remove(u"A"_s)},
       {u"ChatFolderDeleteOp(seq: 2, id: A)"_s}},
      {"upsert after delete",
       {ChatFolderOp::remove(u"A"_s), ChatFolderOp::upsert(folder(u"A"_s))},
       {u"ChatFolderUpsertOp(seq: 2, folder: A)"_s}},
      {"only the latest reorder",
       {ChatFolderOp::reorder({u"x"_s}), ChatFolderOp::upsert(folder(u"B"_s)),
        ChatFolderOp::reorder({u"y"_s})},
       {u"ChatFolderUpsertOp(seq: 2, folder: B)"_s, u"ChatFolderReorderOp(seq: 3, ids: y)"_s}},
      {"a folder called #order is not a reorder",
       {ChatFolderOp::upsert(folder(u"#order"_s)), ChatFolderOp::reorder({})},
       {u"ChatFolderReorderOp(seq: 2, ids: )"_s}},
  };
  for (const Case& c : cases) EXPECT_EQ(describeOps(enqueueAll(c.ops)), c.expected) << c.what;
}

TEST(ChatFolderOpQueueTest, NumbersFollowTheHighestQueuedAndRestartWhenEmpty) {
  QList<ChatFolderOp> queue = {ChatFolderOp{7, ChatFolderDeleteOp{u"x"_s}},
                               ChatFolderOp{3, ChatFolderDeleteOp{u"y"_s}}};
  EXPECT_EQ(enqueueChatFolderOp(queue, ChatFolderOp::remove(u"z"_s)).last().seq, 8);
  EXPECT_EQ(enqueueChatFolderOp({}, ChatFolderOp::remove(u"z"_s)).last().seq, 1);
}

TEST(ChatFolderOpQueueTest, QueueTextReadsBackAndSkipsUnusableElements) {
  ChatFolderDef a = folder(u"A"_s, 4);
  a.title = u"Семья"_s;
  a.rules.onlyUnread = true;
  a.alwaysChatIds = {1, 2};
  const QList<ChatFolderOp> queue = enqueueAll(
      {ChatFolderOp::upsert(a), ChatFolderOp::remove(u"B"_s), ChatFolderOp::reorder({u"A"_s, u"C"_s})});
  EXPECT_EQ(decodeChatFolderOps(encodeChatFolderOps(queue)), queue);
  EXPECT_EQ(encodeChatFolderOps({ChatFolderOp{2, ChatFolderDeleteOp{u"B"_s}}}),
            uR"([{"seq":2,"op":"delete","id":"B"}])"_s);

  struct Case {
    const char* what;
    std::optional<QString> text;
    QStringList expected;
  };
  const Case cases[] = {
      {"absent", std::nullopt, {}},
      {"empty", u""_s, {}},
      {"not JSON", u"{oops"_s, {}},
      {"not an array", uR"({"seq":1})"_s, {}},
      {"unknown op beside a delete",
       uR"([{"seq":1,"op":"rename","id":"A"},{"seq":2,"op":"delete","id":"B"}])"_s,
       {u"ChatFolderDeleteOp(seq: 2, id: B)"_s}},
      {"unusable elements",
       uR"([5,{"op":"delete","id":"A"},{"seq":null,"op":"delete","id":"A"},{"seq":1,"op":"delete","id":""},)"
       uR"({"seq":2,"op":"upsert","folder":{"id":""}},{"seq":3,"op":"order","ids":"A"},{"seq":4,"op":7},)"
       uR"({"seq":5.7,"op":"order","ids":["A",1,null,"B"]}])"_s,
       {u"ChatFolderReorderOp(seq: 5, ids: A,B)"_s}},
  };
  for (const Case& c : cases) EXPECT_EQ(describeOps(decodeChatFolderOps(c.text)), c.expected) << c.what;
  // After a queue text that is not JSON, numbering starts again at 1.
  EXPECT_EQ(enqueueChatFolderOp(decodeChatFolderOps(u"nope"_s), ChatFolderOp::remove(u"A"_s)).first().seq, 1);
}

TEST(ChatFolderOpQueueTest, ValuesOfTheWrongTypeFailTheWholeQueue) {
  const QString cases[] = {
      uR"([{"seq":"1","op":"delete","id":"A"}])"_s,
      uR"([{"seq":1,"op":"upsert","folder":{"id":"A","position":"2"}}])"_s,
      uR"([{"seq":1,"op":"upsert","folder":{"id":"A","rules":{"hideMuted":"no"}}}])"_s,
  };
  for (const QString& text : cases)
    EXPECT_THROW(decodeChatFolderOps(text), ChatFolderFormatError) << text.toStdString();
}

TEST(ChatFolderOpQueueTest, OperationsChangeTheFolderList) {
  const QList<ChatFolderDef> three = {folder(u"a"_s, 0), folder(u"b"_s, 1), folder(u"c"_s, 2)};
  struct Case {
    const char* what;
    ChatFolderOp op;
    QStringList expected;
  };
  ChatFolderDef renamed = folder(u"b"_s, 0);
  renamed.title = u"B"_s;
  const Case cases[] = {
      {"new folder past the end is appended",
       ChatFolderOp::upsert(folder(u"n"_s, 99)),
       {u"a"_s, u"b"_s, u"c"_s, u"n"_s}},
      {"new folder at a negative position goes first",
       ChatFolderOp::upsert(folder(u"n"_s, -5)),
       {u"n"_s, u"a"_s, u"b"_s, u"c"_s}},
      {"new folder in the middle", ChatFolderOp::upsert(folder(u"n"_s, 1)), {u"a"_s, u"n"_s, u"b"_s, u"c"_s}},
      {"an existing folder is replaced in place whatever its position",
       ChatFolderOp::upsert(renamed),
       {u"a"_s, u"b"_s, u"c"_s}},
      {"delete", ChatFolderOp::remove(u"b"_s), {u"a"_s, u"c"_s}},
      {"delete of an unknown id", ChatFolderOp::remove(u"z"_s), {u"a"_s, u"b"_s, u"c"_s}},
      {"reorder with an unknown id and a repeated id",
       ChatFolderOp::reorder({u"c"_s, u"zz"_s, u"c"_s, u"a"_s}),
       {u"c"_s, u"a"_s, u"b"_s}},
  };
  for (const Case& c : cases) EXPECT_EQ(folderIdsOf(applyChatFolderOp(three, c.op)), c.expected) << c.what;
  EXPECT_EQ(applyChatFolderOp(three, ChatFolderOp::upsert(renamed)).at(1).title,
            std::optional<QString>(u"B"_s));
  EXPECT_EQ(folderIdsOf(three), (QStringList{u"a"_s, u"b"_s, u"c"_s}));  // the input is untouched
}

TEST(ChatFolderOpQueueTest, ReplayAppliesInQueueOrderAndRenumbers) {
  const QList<ChatFolderDef> server = {folder(u"all"_s, 0), folder(u"a"_s, 1)};
  const QList<ChatFolderOp> queue =
      enqueueAll({ChatFolderOp::upsert(folder(u"n"_s, 1)), ChatFolderOp::reorder({u"a"_s, u"all"_s}),
                  ChatFolderOp::upsert(folder(u"m"_s, 0))});
  const QList<ChatFolderDef> replayed = replayChatFolderOps(server, queue);
  EXPECT_EQ(folderIdsOf(replayed), (QStringList{u"m"_s, u"a"_s, u"all"_s, u"n"_s}));
  for (int i = 0; i < replayed.size(); ++i) EXPECT_EQ(replayed[i].position, i);
}

TEST(ChatFolderOpQueueTest, RemovingSentOperationsKeepsThoseQueuedMeanwhile) {
  const QList<ChatFolderOp> queue =
      enqueueAll({ChatFolderOp::remove(u"a"_s), ChatFolderOp::remove(u"b"_s), ChatFolderOp::remove(u"c"_s)});
  EXPECT_EQ(describeOps(withoutSentChatFolderOps(queue, {1, 2})),
            QStringList{u"ChatFolderDeleteOp(seq: 3, id: c)"_s});
  EXPECT_TRUE(withoutSentChatFolderOps(queue.mid(0, 2), {1, 2}).isEmpty());
}

}  // namespace
}  // namespace halvoren
