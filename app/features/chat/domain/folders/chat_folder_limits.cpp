#include "app/features/chat/domain/folders/chat_folder_limits.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString chatFolderLimitKindName(ChatFolderLimitKind kind) {
  switch (kind) {
    case ChatFolderLimitKind::emptyId:
      return u"emptyId"_s;
    case ChatFolderLimitKind::idTooLong:
      return u"idTooLong"_s;
    case ChatFolderLimitKind::titleTooLong:
      return u"titleTooLong"_s;
    case ChatFolderLimitKind::iconKeyTooLong:
      return u"iconKeyTooLong"_s;
    case ChatFolderLimitKind::tooManyAlwaysChats:
      return u"tooManyAlwaysChats"_s;
    case ChatFolderLimitKind::tooManyNeverChats:
      return u"tooManyNeverChats"_s;
    case ChatFolderLimitKind::tooManyFolders:
      break;
  }
  return u"tooManyFolders"_s;
}

ChatFolderLimitException::ChatFolderLimitException(ChatFolderLimitKind kind)
    : Error(u"ChatFolderLimitException("_s + chatFolderLimitKindName(kind) + u")"_s), kind_(kind) {}

std::optional<ChatFolderLimitKind> violatedChatFolderLimit(const ChatFolderDef& folder) {
  if (folder.id.isEmpty()) return ChatFolderLimitKind::emptyId;
  if (folder.id.size() > kChatFolderIdMaxLength) return ChatFolderLimitKind::idTooLong;
  if (folder.title && folder.title->size() > kChatFolderTitleMaxLength)
    return ChatFolderLimitKind::titleTooLong;
  if (folder.iconKey && folder.iconKey->size() > kChatFolderIconKeyMaxLength) {
    return ChatFolderLimitKind::iconKeyTooLong;
  }
  if (folder.alwaysChatIds.size() > kChatFolderPinnedChatsMax) return ChatFolderLimitKind::tooManyAlwaysChats;
  if (folder.neverChatIds.size() > kChatFolderPinnedChatsMax) return ChatFolderLimitKind::tooManyNeverChats;
  return std::nullopt;
}

std::optional<ChatFolderLimitKind> violatedChatFolderSetLimit(const QList<ChatFolderDef>& folders) {
  if (folders.size() > kChatFoldersMax) return ChatFolderLimitKind::tooManyFolders;
  for (const ChatFolderDef& folder : folders) {
    if (auto broken = violatedChatFolderLimit(folder)) return broken;
  }
  return std::nullopt;
}

}  // namespace halvoren
