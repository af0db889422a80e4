#include "app/features/chat/data/chat_folder_all_chats_repair.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

ChatFolderDef custom(const QString& id) {
  ChatFolderDef f;
  f.id = id;
  return f;
}

ChatFolderDef allChats(const QString& id) {
  ChatFolderDef f = custom(id);
  f.kind = ChatFolderKind::systemAll;
  f.title = u"title of "_s + id;
  return f;
}

// "id:kind letter@position" per folder, e.g. "all:A@0 x:C@1".
QString describe(const QList<ChatFolderDef>& folders) {
  QStringList parts;
  for (const auto& f : folders) {
    const char* kind = f.kind == ChatFolderKind::systemAll      ? "A"
                       : f.kind == ChatFolderKind::systemUnread ? "U"
                                                                : "C";
    parts.append(u"%1:%2@%3"_s.arg(f.id, QLatin1String(kind)).arg(f.position));
  }
  return parts.join(u' ');
}

QList<ChatFolderDef> numbered(QList<ChatFolderDef> folders) {
  for (int i = 0; i < folders.size(); ++i) folders[i].position = i;
  return folders;
}

TEST(ChatFolderAllChatsRepairTest, KeepsExactlyOneAllChatsFolderInFront) {
  struct Case {
    const char* what;
    QList<ChatFolderDef> list;
    QList<ChatFolderDef> server;
    QString expected;
  };
  const Case cases[] = {
      {"one, third",
       numbered({custom(u"x"_s), custom(u"y"_s), allChats(u"srv"_s)}),
       {},
       u"srv:A@0 x:C@1 y:C@2"_s},
      {"one, already first", numbered({allChats(u"srv"_s), custom(u"x"_s)}), {}, u"srv:A@0 x:C@1"_s},
      {"none: the server's comes back", numbered({custom(u"x"_s), custom(u"srv"_s)}),
       numbered({custom(u"y"_s), allChats(u"srv"_s)}), u"srv:A@0 x:C@1"_s},
      {"none anywhere: the built-in one", numbered({custom(u"x"_s)}), numbered({custom(u"x"_s)}),
       u"all:A@0 x:C@1"_s},
      {"two: the server's id wins", numbered({allChats(u"mine"_s), custom(u"x"_s), allChats(u"srv"_s)}),
       numbered({allChats(u"srv"_s)}), u"srv:A@0 mine:C@1 x:C@2"_s},
      {"two, server has neither: the first stays",
       numbered({custom(u"x"_s), allChats(u"p"_s), allChats(u"q"_s)}), numbered({allChats(u"other"_s)}),
       u"p:A@0 x:C@1 q:C@2"_s},
  };
  for (const Case& c : cases)
    EXPECT_EQ(describe(repairAllChatsFolder(c.list, c.server)), c.expected) << c.what;
}

TEST(ChatFolderAllChatsRepairTest, ADemotedAllChatsFolderKeepsItsOtherFields) {
  ChatFolderDef mine = allChats(u"mine"_s);
  mine.rules.onlyUnread = true;
  mine.alwaysChatIds = {4};
  const auto repaired = repairAllChatsFolder(numbered({allChats(u"srv"_s), mine}), {allChats(u"srv"_s)});
  ASSERT_EQ(repaired.size(), 2);
  ChatFolderDef expected = mine;
  expected.kind = ChatFolderKind::custom;
  expected.position = 1;
  EXPECT_EQ(repaired[1], expected);
  // The built-in folder is what the bar shows before anything is known.
  EXPECT_EQ(describe({builtInAllChatsFolder()}), u"all:A@0"_s);
  EXPECT_EQ(builtInAllChatsFolder().iconKey, std::optional<QString>(u"chatCircle"_s));
}

}  // namespace
}  // namespace halvoren
