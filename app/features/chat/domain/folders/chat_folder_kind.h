// ChatFolderKind: the all-chats folder, the unread folder, or a folder the user made; with its wire text.
//
//   chatFolderKindFromWire(u"SYSTEM_ALL"_s);    // systemAll; any other text, and none, give custom
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class ChatFolderKind { systemAll, systemUnread, custom };

QString toWire(ChatFolderKind kind);
ChatFolderKind chatFolderKindFromWire(const std::optional<QString>& text);

}  // namespace halvoren
