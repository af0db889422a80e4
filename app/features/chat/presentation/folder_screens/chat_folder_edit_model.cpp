#include "app/features/chat/presentation/folder_screens/chat_folder_edit_model.h"

#include "app/features/chat/domain/folders/chat_folder_glyph.h"
#include "app/features/chat/domain/folders/chat_folder_limits.h"

#include <QtCore/QSet>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

ChatFolderRules folderEditRulesWith(bool ChatFolderRules::*flag) {
  ChatFolderRules rules;
  rules.*flag = true;
  return rules;
}

}  // namespace

const QList<ChatFolderPreset>& chatFolderPresets() {
  static const QList<ChatFolderPreset> presets{
      {u"small-groups"_s, u"users"_s, folderEditRulesWith(&ChatFolderRules::includeSmallGroups)},
      {u"ministries"_s, u"heart"_s, folderEditRulesWith(&ChatFolderRules::includeMinistries)},
      {u"tasks"_s, u"checkSquare"_s, folderEditRulesWith(&ChatFolderRules::includeTasks)},
      {u"own-picks"_s, u"star"_s, folderEditRulesWith(&ChatFolderRules::manualOnly)},
  };
  return presets;
}

QString chatFolderPresetLabel(const QString& id, const ChatFolderScreensStrings& strings) {
  if (id == u"small-groups"_s) return strings.folderEditPresetSmallGroups();
  if (id == u"ministries"_s) return strings.folderEditPresetMinistries();
  if (id == u"tasks"_s) return strings.folderEditPresetTasks();
  if (id == u"own-picks"_s) return strings.folderEditPresetOwnPicks();
  return id;
}

const QList<ChatFolderKindRow>& chatFolderKindRows() {
  static const QList<ChatFolderKindRow> rows{
      {u"personal"_s, chatFolderGlyph(u"user"_s).regular, &ChatFolderRules::includePersonal},
      {u"groups"_s, chatFolderGlyph(u"users"_s).regular, &ChatFolderRules::includeGroups},
      {u"channels"_s, chatFolderGlyph(u"megaphone"_s).regular, &ChatFolderRules::includeChannels},
      {u"notice"_s, chatFolderGlyph(u"envelope"_s).regular, &ChatFolderRules::includeWorkspaceNotice},
      {u"small-groups"_s, chatFolderGlyph(u"house"_s).regular, &ChatFolderRules::includeSmallGroups},
      {u"ministries"_s, chatFolderGlyph(u"heart"_s).regular, &ChatFolderRules::includeMinistries},
      {u"tasks"_s, chatFolderGlyph(u"checkSquare"_s).regular, &ChatFolderRules::includeTasks},
  };
  return rows;
}

QString chatFolderKindLabel(const QString& key, const ChatFolderScreensStrings& strings) {
  if (key == u"personal"_s) return strings.folderEditKindPersonal();
  if (key == u"groups"_s) return strings.folderEditKindGroups();
  if (key == u"channels"_s) return strings.folderEditKindChannels();
  if (key == u"notice"_s) return strings.folderEditKindNotice();
  if (key == u"small-groups"_s) return strings.folderEditKindSmallGroups();
  if (key == u"ministries"_s) return strings.folderEditKindMinistries();
  return strings.folderEditKindTasks();
}

bool anyChatFolderKindSelected(const ChatFolderRules& rules) {
  for (const ChatFolderKindRow& row : chatFolderKindRows()) {
    if (rules.*row.flag) return true;
  }
  return false;
}

QString nextFreeChatFolderIconKey(const QList<ChatFolderDef>& folders) {
  QSet<QString> used;
  for (const ChatFolderDef& f : folders) {
    if (f.iconKey) used.insert(*f.iconKey);
  }
  for (const QString& key : chatFolderIconKeys()) {
    if (!used.contains(key)) return key;
  }
  return u"folder"_s;
}

QString newChatFolderId(qint64 microsSinceEpoch) {
  return u"f-"_s + QString::number(microsSinceEpoch, 36).toLower();
}

QString chatFolderRulesSummary(const ChatFolderRules& rules, const ChatFolderScreensStrings& strings,
                               const ChatFoldersStrings& folderStrings, int alwaysCount) {
  QStringList refinements;
  if (rules.onlyUnread) refinements.append(strings.folderEditSummaryUnreadOnly());
  if (rules.hideMuted) refinements.append(strings.folderEditSummaryExceptMuted());
  const QString refinement = refinements.isEmpty() ? QString() : u", "_s + refinements.join(u", "_s);
  if (rules.manualOnly) {
    return strings.folderEditSummaryManual(folderStrings.chatFolderRulesChatsManual(alwaysCount) +
                                           refinement);
  }
  const QString kinds = anyChatFolderKindSelected(rules) ? strings.folderEditSummarySelectedKinds()
                                                         : strings.folderEditSummaryEveryKind();
  return strings.folderEditSummaryRules(kinds + refinement);
}

bool chatFolderRulesAreWorthWarning(const ChatFolderRules& rules, int alwaysCount) {
  if (rules.manualOnly) return alwaysCount == 0;
  return !anyChatFolderKindSelected(rules);
}

bool chatFolderNameTooLong(const QString& name) { return name.trimmed().size() > kChatFolderTitleMaxLength; }

}  // namespace halvoren
