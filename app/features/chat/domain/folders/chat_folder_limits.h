// The limits a folder and a folder set respect, tested before an edit is stored or queued and before a set
// is sent to the server.
//
//   if (auto broken = violatedChatFolderSetLimit(folders)) throw ChatFolderLimitException(*broken);
//
// A folder: a non-empty id of at most 64 UTF-16 units, a title of at most 64, an icon key of at most 40, at
// most 200 chats in each hand-picked list. A set: at most 30 folders, the system folders included. Only the
// first broken limit is reported. Pure; any thread.
#pragma once

#include "app/features/chat/domain/folders/chat_folder_def.h"
#include "foundation/async/error.h"

#include <QtCore/QList>

#include <optional>

namespace halvoren {

enum class ChatFolderLimitKind {
  emptyId,
  idTooLong,
  titleTooLong,
  iconKeyTooLong,
  tooManyAlwaysChats,
  tooManyNeverChats,
  tooManyFolders,
};

QString chatFolderLimitKindName(ChatFolderLimitKind kind);

// Screens turn the kind into a message for the user. Its text is "ChatFolderLimitException(<kind>)".
class ChatFolderLimitException : public Error {
 public:
  explicit ChatFolderLimitException(ChatFolderLimitKind kind);
  ChatFolderLimitKind kind() const { return kind_; }

 private:
  ChatFolderLimitKind kind_;
};

inline constexpr int kChatFolderIdMaxLength = 64;
inline constexpr int kChatFolderTitleMaxLength = 64;
inline constexpr int kChatFolderIconKeyMaxLength = 40;
inline constexpr int kChatFolderPinnedChatsMax = 200;
inline constexpr int kChatFoldersMax = 30;

std::optional<ChatFolderLimitKind> violatedChatFolderLimit(const ChatFolderDef& folder);
std::optional<ChatFolderLimitKind> violatedChatFolderSetLimit(const QList<ChatFolderDef>& folders);

}  // namespace halvoren
