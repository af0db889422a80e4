#include "app/features/chat/presentation/folder_views/chat_folder_names.h"

#include "app/features/chat/domain/folders/chat_folder_glyph.h"

namespace halvoren {

std::optional<QString> chatFolderLabel(const ChatFolderDef& folder, const ChatFoldersStrings& strings) {
  const QString title = folder.title.value_or(QString()).trimmed();
  if (!title.isEmpty()) return title;
  switch (folder.kind) {
    case ChatFolderKind::systemAll:
      return strings.chatFolderAll();
    case ChatFolderKind::systemUnread:
      return strings.chatFolderUnread();
    case ChatFolderKind::custom:
      break;
  }
  return std::nullopt;
}

QString chatFolderRowLabel(const ChatFolderDef& folder, const ChatFoldersStrings& strings) {
  if (auto label = chatFolderLabel(folder, strings)) return *label;
  return chatFolderIconName(folder.iconKey, strings);
}

QString chatFolderIconName(const std::optional<QString>& key, const ChatFoldersStrings& strings) {
  // The catalogue's select would also answer a key outside the table by its "other" form, but a key that
  // merely differs in case must not reach a named form: only the table's exact keys are passed on.
  if (!key || !chatFolderIconKeys().contains(*key))
    return strings.chatFolderIconName(QStringLiteral("folder"));
  return strings.chatFolderIconName(*key);
}

QList<QString> searchChatFolderIcons(const QString& query,
                                     const std::function<QString(const QString&)>& nameOf) {
  const QString needle = query.trimmed().toLower();
  const QList<QString>& keys = chatFolderIconKeys();
  if (needle.isEmpty()) return keys;
  QList<QString> found;
  for (const QString& key : keys) {
    if (nameOf(key).toLower().contains(needle) || key.toLower().contains(needle)) found.append(key);
  }
  return found;
}

QString chatFolderLimitText(ChatFolderLimitKind kind, const ChatFoldersStrings& strings) {
  switch (kind) {
    case ChatFolderLimitKind::tooManyFolders:
      return strings.chatFolderLimitTooMany();
    case ChatFolderLimitKind::titleTooLong:
      return strings.chatFolderLimitTitleTooLong();
    case ChatFolderLimitKind::tooManyAlwaysChats:
    case ChatFolderLimitKind::tooManyNeverChats:
      return strings.chatFolderLimitTooManyChats();
    case ChatFolderLimitKind::emptyId:
    case ChatFolderLimitKind::idTooLong:
    case ChatFolderLimitKind::iconKeyTooLong:
      break;
  }
  return strings.chatFolderSaveFailed();
}

}  // namespace halvoren
