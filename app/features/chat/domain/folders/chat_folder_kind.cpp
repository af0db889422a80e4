#include "app/features/chat/domain/folders/chat_folder_kind.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString toWire(ChatFolderKind kind) {
  switch (kind) {
    case ChatFolderKind::systemAll:
      return u"SYSTEM_ALL"_s;
    case ChatFolderKind::systemUnread:
      return u"SYSTEM_UNREAD"_s;
    case ChatFolderKind::custom:
      break;
  }
  return u"CUSTOM"_s;
}

ChatFolderKind chatFolderKindFromWire(const std::optional<QString>& text) {
  if (text == u"SYSTEM_ALL"_s) return ChatFolderKind::systemAll;
  if (text == u"SYSTEM_UNREAD"_s) return ChatFolderKind::systemUnread;
  return ChatFolderKind::custom;
}

}  // namespace halvoren
