#include "app/features/chat/presentation/message_menus/message_context_actions.h"

namespace halvoren {

MessageContextRows messageContextRows(const MessageContextMenuOptions& o, const ChatMessageMenusStrings& s) {
  namespace G = MessageMenuGlyphs;
  MessageContextRows rows;
  const auto add = [](QList<MessageContextAction>& group, char32_t icon, const QString& label,
                      const std::function<void()>& callback, bool destructive) {
    if (callback) group.append({icon, label, callback, destructive});
  };
  auto& a = rows.actions;
  add(a, G::retractVote, s.messageMenuRetractVote(), o.onRetractVote, false);
  add(a, G::reply, s.messageMenuReply(), o.onReply, false);
  add(a, G::copy, s.messageMenuCopy(), o.onCopy, false);
  add(a, G::copyPhoto, s.messageMenuCopyPhoto(), o.onCopyPhoto, false);
  add(a, G::copyFile, s.messageMenuCopyFile(), o.onCopyFile, false);
  add(a, G::forward, s.messageMenuForward(), o.onForward, false);
  add(a, G::readBy, s.messageMenuReadBy(), o.onShowReaders, false);
  if (o.isPinned)
    add(a, G::unpin, s.messageMenuUnpin(), o.onUnpin, false);
  else
    add(a, G::pin, s.messageMenuPin(), o.onPin, false);
  if (o.canEdit) add(a, G::edit, s.messageMenuEdit(), o.onEdit, false);
  add(a, G::showInChat, s.messageMenuShowInChat(), o.onShowInChat, false);
  add(a, G::share, o.shareLabel, o.onShare, false);
  auto& d = rows.destructiveActions;
  add(d, G::report, s.messageMenuReport(), o.onReport, true);
  add(d, G::block, s.messageMenuBlockUser(), o.onBlockSender, true);
  add(d, G::trash, s.messageMenuDelete(), o.onDelete, true);
  return rows;
}

}  // namespace halvoren
