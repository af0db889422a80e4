// How folders and icon keys are named and searched, and which text a broken limit gives.
#include "app/features/chat/presentation/folder_views/chat_folder_names.h"

#include "app/features/chat/domain/folders/chat_folder_glyph.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

ChatFoldersStrings stringsIn(const char16_t* language) {
  return lookupAppLocalizations(QString::fromUtf16(language));
}

ChatFolderDef folderOf(ChatFolderKind kind, std::optional<QString> title, std::optional<QString> icon) {
  ChatFolderDef f;
  f.id = u"f"_s;
  f.kind = kind;
  f.title = std::move(title);
  f.iconKey = std::move(icon);
  return f;
}

TEST(ChatFolderNamesTest, LabelsFallBackToSystemNamesAndRowLabelsToTheIconName) {
  struct Case {
    const char* what;
    ChatFolderDef folder;
    std::optional<QString> label, labelRu;
    QString row, rowRu;
  };
  const std::vector<Case> cases = {
      {"titled custom, trimmed", folderOf(ChatFolderKind::custom, u"  Family "_s, u"house"_s), u"Family"_s,
       u"Family"_s, u"Family"_s, u"Family"_s},
      {"blank all-chats", folderOf(ChatFolderKind::systemAll, u"   "_s, u"chatCircle"_s), u"All"_s, u"Все"_s,
       u"All"_s, u"Все"_s},
      {"untitled unread", folderOf(ChatFolderKind::systemUnread, std::nullopt, u"bell"_s), u"Unread"_s,
       u"Непрочитанное"_s, u"Unread"_s, u"Непрочитанное"_s},
      {"titled system folder keeps its title",
       folderOf(ChatFolderKind::systemAll, u"Everything"_s, std::nullopt), u"Everything"_s, u"Everything"_s,
       u"Everything"_s, u"Everything"_s},
      {"untitled custom: its icon names it", folderOf(ChatFolderKind::custom, u" "_s, u"musicNotes"_s),
       std::nullopt, std::nullopt, u"Music"_s, u"Ноты"_s},
      {"unknown icon key", folderOf(ChatFolderKind::custom, std::nullopt, u"rocket"_s), std::nullopt,
       std::nullopt, u"Folder"_s, u"Папка"_s},
      {"icon key differing in case", folderOf(ChatFolderKind::custom, std::nullopt, u"MusicNotes"_s),
       std::nullopt, std::nullopt, u"Folder"_s, u"Папка"_s},
      {"no icon key", folderOf(ChatFolderKind::custom, std::nullopt, std::nullopt), std::nullopt,
       std::nullopt, u"Folder"_s, u"Папка"_s},
  };
  const ChatFoldersStrings en = stringsIn(u"en"), ru = stringsIn(u"ru");
  for (const Case& c : cases) {
    EXPECT_EQ(chatFolderLabel(c.folder, en), c.label) << c.what;
    EXPECT_EQ(chatFolderLabel(c.folder, ru), c.labelRu) << c.what;
    EXPECT_EQ(chatFolderRowLabel(c.folder, en), c.row) << c.what;
    EXPECT_EQ(chatFolderRowLabel(c.folder, ru), c.rowRu) << c.what;
  }
}

TEST(ChatFolderNamesTest, EveryTableKeyHasItsOwnNameInBothLanguages) {
  const ChatFoldersStrings en = stringsIn(u"en"), ru = stringsIn(u"ru");
  QSet<QString> english, russian;
  for (const QString& key : chatFolderIconKeys()) {
    english.insert(chatFolderIconName(key, en));
    russian.insert(chatFolderIconName(key, ru));
  }
  EXPECT_EQ(english.size(), chatFolderIconKeys().size());
  EXPECT_EQ(russian.size(), chatFolderIconKeys().size());
  EXPECT_EQ(chatFolderIconName(u"checkSquare"_s, en), u"Task"_s);
  EXPECT_EQ(chatFolderIconName(u"coffee"_s, ru), u"Чашка"_s);
}

TEST(ChatFolderNamesTest, SearchMatchesTheCurrentLanguagesNamesAndTheKeys) {
  struct Case {
    const char16_t* language;
    QString query;
    QList<QString> keys;
  };
  const QList<QString>& all = chatFolderIconKeys();
  const std::vector<Case> cases = {
      {u"en", u"   "_s, all},
      {u"en", u"MUSIC"_s, {u"musicNotes"_s}},  // its name and its key
      {u"en", u"note"_s, {u"musicNotes"_s}},   // its key alone
      {u"ru", u"ноты"_s, {u"musicNotes"_s}},
      {u"ru", u"music"_s, {u"musicNotes"_s}},  // keys match in any language
      {u"en", u"ноты"_s, {}},                  // names only in the current language
      {u"en", u"book"_s, {u"bookOpen"_s, u"bookmarkSimple"_s}},
      {u"en", u" pEoPlE "_s, {u"users"_s}},
      {u"en", u"zzz"_s, {}},
  };
  for (const Case& c : cases) {
    const ChatFoldersStrings s = stringsIn(c.language);
    EXPECT_EQ(searchChatFolderIcons(c.query, [&s](const QString& key) { return chatFolderIconName(key, s); }),
              c.keys)
        << c.query.toStdString();
  }
}

TEST(ChatFolderNamesTest, LimitTextsNameTheLimitAndEverythingElseIsASaveFailure) {
  const ChatFoldersStrings en = stringsIn(u"en"), ru = stringsIn(u"ru");
  struct Case {
    ChatFolderLimitKind kind;
    QString english, russian;
  };
  const std::vector<Case> cases = {
      {ChatFolderLimitKind::tooManyFolders, u"You cannot create more than 30 folders"_s,
       u"Больше 30 папок создать нельзя"_s},
      {ChatFolderLimitKind::titleTooLong, u"The name must be at most 64 characters"_s,
       u"Название не длиннее 64 символов"_s},
      {ChatFolderLimitKind::tooManyAlwaysChats, u"No more than 200 chats in one folder list"_s,
       u"Не больше 200 чатов в одном списке папки"_s},
      {ChatFolderLimitKind::tooManyNeverChats, u"No more than 200 chats in one folder list"_s,
       u"Не больше 200 чатов в одном списке папки"_s},
      {ChatFolderLimitKind::emptyId, u"Could not save the folder"_s, u"Не удалось сохранить папку"_s},
      {ChatFolderLimitKind::iconKeyTooLong, u"Could not save the folder"_s, u"Не удалось сохранить папку"_s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chatFolderLimitText(c.kind, en), c.english);
    EXPECT_EQ(chatFolderLimitText(c.kind, ru), c.russian);
  }
  // A 65-character title is refused by the folder limits with the title's text.
  ChatFolderDef longTitle = folderOf(ChatFolderKind::custom, QString(65, u'a'), u"star"_s);
  longTitle.id = u"x"_s;
  const auto broken = violatedChatFolderLimit(longTitle);
  ASSERT_TRUE(broken.has_value());
  EXPECT_EQ(chatFolderLimitText(*broken, en), u"The name must be at most 64 characters"_s);
}

}  // namespace
}  // namespace halvoren
