// What one chats list row shows, worked out from its item before anything is painted: which avatar, the
// title and its marks, the time, the preview line (the saved draft, else the last message with its sender)
// and the counter or the pin mark.
//
//   const ChatRowTexts texts = ChatRowTexts::of(this);
//   const ChatRowContent row = chatRowContent(item, draft, now, texts);
//   // row.title "Saved Messages", row.preview {message, "You", "See you at 7"}, row.time "09:05" …
//
// Pure; UI thread (the texts come from the catalogue).
#pragma once

#include "app/features/chat/domain/chat_list_item.h"
#include "app/l10n/chat_list_rows_strings.h"
#include "app/l10n/chat_messages_strings.h"

#include "foundation/time/date_time.h"

#include <QtCore/QString>

#include <optional>

class QWidget;

namespace halvoren {

class AppLocalizations;

// The avatar of a row, first match wins: saved messages, the service chat, the product's announcements,
// any chat but an organisation's notices (the chat's own picture), the notices chat (the workspace's).
enum class ChatRowAvatar { saved, service, platformBroadcast, standard, workspaceNotice };

struct ChatRowPreview {
  enum class Kind { draft, empty, message };
  Kind kind = Kind::empty;
  QString prefix;  // "Draft", "You" or the sender's name, before ": "; empty for none
  QString text;
  bool system = false;  // the client's own line about the chat, with the names in it already set apart
  bool operator==(const ChatRowPreview&) const = default;
};

// The preview of a message as the row shows it and a reader hears it: "Eve: hello", the sender's name and the
// words each a run of its own (namedLine), so that neither changes the other's order; a system line as it is.
QString shownPreviewLine(const ChatRowPreview& preview);

struct ChatRowContent {
  ChatRowAvatar avatar = ChatRowAvatar::standard;
  QString title;
  bool sealed = false;       // a verified seal after the title
  bool channelMark = false;  // a megaphone before the title
  bool mutedMark = false;
  std::optional<QString> time;
  ChatRowPreview preview;
  qint64 badge = 0;  // unread messages; 0: no counter
  bool badgeMuted = false;
  bool pinMark = false;  // pinned and nothing unread
  bool operator==(const ChatRowContent&) const = default;
};

struct ChatRowTexts {
  ChatListRowsStrings rows;
  ChatMessagesStrings messages;
  QString yesterday;

  // The texts of the widget's language; of the catalogue where a test picks the language.
  static ChatRowTexts of(const QWidget* widget);
  static ChatRowTexts of(const AppLocalizations& catalogue);
};

// The row's title as the search and the pickers name the chat too ("Saved Messages", "Halvoren", …).
ChatRowContent chatRowContent(const ChatListItem& item, const std::optional<QString>& draft,
                              const foundation::DateTime& now, const ChatRowTexts& texts);

}  // namespace halvoren
