#include "app/features/chat/domain/folders/chat_folder_limits.h"
#include "app/features/chat/domain/folders/chat_folder_glyph.h"
#include "app/features/chat/domain/folders/chat_folder_pins.h"

#include <QtCore/QSet>

#include <functional>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

ChatFolderDef folderWithId(QString id) {
  ChatFolderDef f;
  f.id = std::move(id);
  return f;
}

QList<qint64> ids(int count) {
  QList<qint64> list;
  for (int i = 0; i < count; ++i) list.append(i);
  return list;
}

TEST(ChatFolderLimitsTest, ReportsTheFirstBrokenLimitOfAFolder) {
  using K = ChatFolderLimitKind;
  struct Case {
    const char* what;
    std::function<void(ChatFolderDef&)> change;
    std::optional<K> expected;
  };
  // "ё" and an emoji: lengths count UTF-16 units, so the emoji weighs two.
  const QString title64 = QString(62, u'ё') + u"😀"_s;
  const Case cases[] = {
      {"valid", [](ChatFolderDef&) {}, std::nullopt},
      {"empty id", [](ChatFolderDef& f) { f.id.clear(); }, K::emptyId},
      {"id of 64", [](ChatFolderDef& f) { f.id = QString(64, u'x'); }, std::nullopt},
      {"id of 65", [](ChatFolderDef& f) { f.id = QString(65, u'x'); }, K::idTooLong},
      {"title of 64 units", [&](ChatFolderDef& f) { f.title = title64; }, std::nullopt},
      {"title of 65 units", [&](ChatFolderDef& f) { f.title = title64 + u"a"_s; }, K::titleTooLong},
      {"icon key of 40", [](ChatFolderDef& f) { f.iconKey = QString(40, u'k'); }, std::nullopt},
      {"icon key of 41", [](ChatFolderDef& f) { f.iconKey = QString(41, u'k'); }, K::iconKeyTooLong},
      {"200 pinned chats", [](ChatFolderDef& f) { f.alwaysChatIds = f.neverChatIds = ids(200); },
       std::nullopt},
      {"201 pinned chats", [](ChatFolderDef& f) { f.alwaysChatIds = ids(201); }, K::tooManyAlwaysChats},
      {"201 excluded chats", [](ChatFolderDef& f) { f.neverChatIds = ids(201); }, K::tooManyNeverChats},
      {"several broken: the first in order",
       [](ChatFolderDef& f) {
         f.title = QString(65, u't');
         f.iconKey = QString(41, u'k');
         f.neverChatIds = ids(201);
       },
       K::titleTooLong},
  };
  for (const Case& c : cases) {
    ChatFolderDef f = folderWithId(u"f"_s);
    c.change(f);
    EXPECT_EQ(violatedChatFolderLimit(f), c.expected) << c.what;
  }
}

TEST(ChatFolderLimitsTest, ASetHoldsAtMostThirtyFoldersAndEachMustBeValid) {
  QList<ChatFolderDef> set;
  for (int i = 0; i < 30; ++i) set.append(folderWithId(QString::number(i)));
  EXPECT_EQ(violatedChatFolderSetLimit(set), std::nullopt);
  set.append(folderWithId(u"31"_s));
  EXPECT_EQ(violatedChatFolderSetLimit(set), ChatFolderLimitKind::tooManyFolders);

  QList<ChatFolderDef> broken = {folderWithId(u"ok"_s), folderWithId(QString(65, u'x')), folderWithId(u""_s)};
  EXPECT_EQ(violatedChatFolderSetLimit(broken), ChatFolderLimitKind::idTooLong);
  EXPECT_STREQ(ChatFolderLimitException(ChatFolderLimitKind::tooManyNeverChats).what(),
               "ChatFolderLimitException(tooManyNeverChats)");
}

TEST(ChatFolderPinsTest, KeepsFirstOccurrencesAndDropsExcludedChatsFromThePinned) {
  EXPECT_EQ(normalizedChatFolderPins({1, 2, 2, 3}, {3, 4, 4}),
            (std::pair<QList<qint64>, QList<qint64>>{{1, 2}, {3, 4}}));
  EXPECT_EQ(normalizedChatFolderPins({5, 1, 5}, {}), (std::pair<QList<qint64>, QList<qint64>>{{5, 1}, {}}));
  ChatFolderDef f = folderWithId(u"f"_s);
  f.alwaysChatIds = {9, 8, 9};
  f.neverChatIds = {8, 8};
  const ChatFolderDef clean = withNormalizedChatFolderPins(f);
  EXPECT_EQ(clean.alwaysChatIds, (QList<qint64>{9}));
  EXPECT_EQ(clean.neverChatIds, (QList<qint64>{8}));
}

TEST(ChatFolderGlyphTest, KeysComeInPickerOrderAndUnknownKeysShowTheFolder) {
  const QList<QString>& keys = chatFolderIconKeys();
  ASSERT_EQ(keys.size(), 24);
  EXPECT_EQ(keys.first(), u"chatCircle"_s);
  EXPECT_EQ(keys.at(8), u"checkSquare"_s);
  EXPECT_EQ(keys.last(), u"folder"_s);
  const ChatFolderGlyph folder = chatFolderGlyph(u"folder"_s);
  EXPECT_EQ(chatFolderGlyph(std::nullopt), folder);
  EXPECT_EQ(chatFolderGlyph(u"rocket"_s), folder);
  EXPECT_EQ(chatFolderGlyph(u"ChatCircle"_s), folder);  // keys are compared exactly
  EXPECT_EQ(chatFolderGlyph(u"chatCircle"_s), (ChatFolderGlyph{0xE168, 0xE168}));
  // Every key has a glyph of its own.
  QSet<char32_t> seen;
  for (const QString& key : keys) seen.insert(chatFolderGlyph(key).regular);
  EXPECT_EQ(seen.size(), 24);
}

}  // namespace
}  // namespace halvoren
