// What the folder editor knows besides its widgets: the ready-made presets, the chat kinds of its rules card,
// the icon offered to a new folder, the id of a new folder, the rules summary and when it warns, and the
// name limit that disables Save.
//
//   draft.iconKey = nextFreeChatFolderIconKey(folders);          // "folder" once every key is taken
//   summary->setText(chatFolderRulesSummary(rules, strings, always.size()));
//   save->setEnabled(!chatFolderNameTooLong(name->text()));
//
// Pure; UI thread for the texts.
#pragma once

#include "app/features/chat/domain/folders/chat_folder_def.h"
#include "app/l10n/chat_folder_screens_strings.h"
#include "app/l10n/chat_folders_strings.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace halvoren {

struct ChatFolderPreset {
  QString id;
  QString iconKey;
  ChatFolderRules rules;
};

// "small-groups", "ministries", "tasks", "own-picks", in the card's order.
const QList<ChatFolderPreset>& chatFolderPresets();
// The preset's label by id; the id itself for any other id.
QString chatFolderPresetLabel(const QString& id, const ChatFolderScreensStrings& strings);

// One row of the kinds card: its key ("personal", "groups", …), its glyph and the flag it flips.
struct ChatFolderKindRow {
  QString key;
  char32_t glyph;
  bool ChatFolderRules::*flag;
};
const QList<ChatFolderKindRow>& chatFolderKindRows();
QString chatFolderKindLabel(const QString& key, const ChatFolderScreensStrings& strings);
bool anyChatFolderKindSelected(const ChatFolderRules& rules);

// The first key of the icon table that no folder uses; "folder" when all are used.
QString nextFreeChatFolderIconKey(const QList<ChatFolderDef>& folders);
// "f-" and the microseconds since the epoch in base 36.
QString newChatFolderId(qint64 microsSinceEpoch);

QString chatFolderRulesSummary(const ChatFolderRules& rules, const ChatFolderScreensStrings& strings,
                               const ChatFoldersStrings& folderStrings, int alwaysCount);
bool chatFolderRulesAreWorthWarning(const ChatFolderRules& rules, int alwaysCount);

// The trimmed name is longer than the folder title limit (UTF-16 units).
bool chatFolderNameTooLong(const QString& name);

}  // namespace halvoren
