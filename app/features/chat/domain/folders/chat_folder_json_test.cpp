#include "app/features/chat/domain/folders/chat_folder_json.h"

#include <functional>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;

Json parse(const char* text) { return foundation::parseJson(QByteArray(text)); }

TEST(ChatFolderJsonTest, WritesAllEightKeysInOrderWithNullsForAbsentTexts) {
  ChatFolderDef folder;
  folder.id = u"f1"_s;
  folder.position = 3;
  folder.rules.onlyUnread = true;
  folder.alwaysChatIds = {7, 9};
  EXPECT_EQ(
      foundation::dumpJson(chatFolderToJson(folder)),
      QByteArray(R"({"id":"f1","kind":"CUSTOM","title":null,"iconKey":null,"position":3,"rules":{)"
                 R"("includePersonal":false,"includeGroups":false,"includeChannels":false,)"
                 R"("includeWorkspaceNotice":false,"includeSmallGroups":false,"includeMinistries":false,)"
                 R"("includeTasks":false,"onlyUnread":true,"hideMuted":false,"manualOnly":false},)"
                 R"("alwaysChatIds":[7,9],"neverChatIds":[]})"));
}

TEST(ChatFolderJsonTest, WrittenFoldersReadBackUnchanged) {
  ChatFolderDef folder = builtInAllChatsFolder();
  folder.title = u"Все чаты 👍"_s;
  folder.position = 2;
  folder.rules.includeGroups = folder.rules.hideMuted = folder.rules.manualOnly = true;
  folder.alwaysChatIds = {1, 9007199254740993};
  folder.neverChatIds = {-4};
  EXPECT_EQ(chatFolderFromJson(chatFolderToJson(folder)), folder);
}

TEST(ChatFolderJsonTest, ReadsLenientlyWhereTheClientCouldHaveLeftSomethingOut) {
  struct Case {
    const char* what;
    const char* json;
    std::function<void(const std::optional<ChatFolderDef>&)> check;
  };
  const Case cases[] = {
      {"not an object", R"([1])", [](const auto& f) { EXPECT_FALSE(f); }},
      {"no id", R"({"kind":"CUSTOM"})", [](const auto& f) { EXPECT_FALSE(f); }},
      {"empty id", R"({"id":""})", [](const auto& f) { EXPECT_FALSE(f); }},
      {"numeric id", R"({"id":5})", [](const auto& f) { EXPECT_FALSE(f); }},
      {"only an id", R"({"id":"a"})",
       [](const auto& f) {
         ASSERT_TRUE(f);
         EXPECT_EQ(f->kind, ChatFolderKind::custom);
         EXPECT_EQ(f->position, 0);
         EXPECT_EQ(f->rules, ChatFolderRules{});
         EXPECT_FALSE(f->title);
       }},
      {"position truncated", R"({"id":"a","position":2.9})",
       [](const auto& f) { EXPECT_EQ(f->position, 2); }},
      {"negative position truncated toward zero", R"({"id":"a","position":-2.9})",
       [](const auto& f) { EXPECT_EQ(f->position, -2); }},
      {"ids keep the numbers", R"({"id":"a","alwaysChatIds":[1,"x",2.0,null,true],"neverChatIds":{"a":1}})",
       [](const auto& f) {
         EXPECT_EQ(f->alwaysChatIds, (QList<qint64>{1, 2}));
         EXPECT_TRUE(f->neverChatIds.isEmpty());
       }},
      {"unknown kind", R"({"id":"a","kind":"SYSTEM_STARRED"})",
       [](const auto& f) { EXPECT_EQ(f->kind, ChatFolderKind::custom); }},
      {"null kind", R"({"id":"a","kind":null})",
       [](const auto& f) { EXPECT_EQ(f->kind, ChatFolderKind::custom); }},
      {"unread kind", R"({"id":"a","kind":"SYSTEM_UNREAD"})",
       [](const auto& f) { EXPECT_EQ(f->kind, ChatFolderKind::systemUnread); }},
      {"rules that are not an object", R"({"id":"a","rules":[true]})",
       [](const auto& f) { EXPECT_EQ(f->rules, ChatFolderRules{}); }},
      {"only one rule", R"({"id":"a","rules":{"onlyUnread":true,"hideMuted":null}})",
       [](const auto& f) {
         ChatFolderRules expected;
         expected.onlyUnread = true;
         EXPECT_EQ(f->rules, expected);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.check(chatFolderFromJson(parse(c.json)));
  }
}

TEST(ChatFolderJsonTest, ValuesOfTheWrongTypeFailTheReading) {
  const char* cases[] = {
      R"({"id":"a","kind":1})",
      R"({"id":"a","title":false})",
      R"({"id":"a","iconKey":[]})",
      R"({"id":"a","position":"2"})",
      R"({"id":"a","rules":{"onlyUnread":1}})",
  };
  for (const char* json : cases) {
    EXPECT_THROW(chatFolderFromJson(parse(json)), ChatFolderFormatError) << json;
  }
}

TEST(ChatFolderJsonTest, RulesTextDecodesToAllFalseWhenUnreadable) {
  ChatFolderRules some;
  some.includeTasks = some.onlyUnread = true;
  EXPECT_EQ(ChatFolderRules::decode(some.encode()), some);
  EXPECT_EQ(ChatFolderRules::decode(u"not json"_s), ChatFolderRules{});
  EXPECT_EQ(ChatFolderRules::decode(u"[true]"_s), ChatFolderRules{});
  EXPECT_EQ(ChatFolderRules::decode(uR"({"onlyUnread":"yes","hideMuted":true})"_s), ChatFolderRules{});
  EXPECT_EQ(ChatFolderRules::decode(u""_s), ChatFolderRules{});
}

}  // namespace
}  // namespace halvoren
