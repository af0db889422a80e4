// The rows of the message context menu: which actions a message offers, in the menu's fixed order, split
// into the ordinary group and the destructive group (Report, Block user, Delete), each with its own glyph.
//
//   MessageContextMenuOptions o;
//   o.onReply = [this] { startReply(); };
//   o.onDelete = [this] { confirmDelete(); };
//   MessageContextRows rows = messageContextRows(o, ChatMessageMenusStrings::of(this));
//
// A callback that is not given means the action is not offered. Pure apart from the texts; UI thread.
#pragma once

#include "app/core/ui/menus/action_menu_item.h"
#include "app/l10n/chat_message_menus_strings.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>

namespace halvoren {

// The glyphs the menu's rows share with other views (the file badges, the unpin buttons, the report reasons
// and the delete confirmation).
namespace MessageMenuGlyphs {
inline constexpr char32_t retractVote = 0xE038;  // arrow-counter-clockwise
inline constexpr char32_t reply = 0xE024;        // arrow-bend-up-left
inline constexpr char32_t copy = 0xE1CA;
inline constexpr char32_t copyPhoto = 0xE2CA;   // image
inline constexpr char32_t copyFile = 0xE230;    // file
inline constexpr char32_t forward = 0xE026;     // arrow-bend-up-right
inline constexpr char32_t share = 0xE406;       // share-network
inline constexpr char32_t readBy = 0xE53A;      // checks
inline constexpr char32_t pin = 0xE3E2;         // push-pin
inline constexpr char32_t unpin = 0xE3E4;       // push-pin-slash
inline constexpr char32_t edit = 0xE3B4;        // pencil-simple
inline constexpr char32_t showInChat = 0xE168;  // chat-circle
inline constexpr char32_t report = 0xE244;      // flag
inline constexpr char32_t block = 0xE3DE;       // prohibit
inline constexpr char32_t trash = 0xE4A6;
inline constexpr char32_t more = 0xE436;  // smiley
}  // namespace MessageMenuGlyphs

// A message's actions are the kit's action menu items.
using MessageContextAction = ActionMenuItem;
using MessageContextRows = ActionMenuItems;

struct MessageContextMenuOptions {
  bool canEdit = false;
  bool isPinned = false;
  QSet<QString> myReactions;
  std::function<void()> onBlockSender;
  std::function<void()> onCopy;
  std::function<void()> onCopyFile;
  std::function<void()> onCopyPhoto;
  std::function<void()> onDelete;
  std::function<void()> onEdit;
  std::function<void()> onForward;
  std::function<void()> onPin;
  std::function<void(const QString& emoji)> onReact;
  std::function<void()> onReply;
  std::function<void()> onReport;
  std::function<void()> onRetractVote;
  std::function<void()> onShowInChat;
  std::function<void()> onShowReaders;
  // Offered with its own label: the text's share action comes from outside the chat's texts.
  std::function<void()> onShare;
  QString shareLabel;
  std::function<void()> onUnpin;
};

MessageContextRows messageContextRows(const MessageContextMenuOptions& options,
                                      const ChatMessageMenusStrings& strings);

}  // namespace halvoren
