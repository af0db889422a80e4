// ChatInviteSheet<C>: the invite sheet of one chat whose information controller C is a ChatInfoCore (a
// group chat's GroupInfoController, a channel's ChannelInfoController). Its body follows the controller's
// invite links and busy flag; create and revoke go to the controller and count as done on its success
// outcome. The group and the channel sheets differ only in C and their kind, so a change to how a sheet
// talks to its controller is made once here.
//
//   co_await showChatInviteSheet(this, &container, &groupInfoControllerProvider, chatId,
//                                InviteSheetKind::group);
//
// Keys: "<kind>-invite-sheet", and InviteLinkSheetView's. The caller starts the controller's loadInvites.
// UI thread only; the container and the family outlive the sheet.
#pragma once

#include "app/features/chat/presentation/group_info/invite_link_sheet.h"
#include "app/l10n/chat_group_info_strings.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/family.h"

#include <memory>

namespace halvoren {

template <typename C>
class ChatInviteSheet final : public InviteLinkSheetView {
 public:
  using Family = foundation::NotifierFamily<C, qint64>;

  ChatInviteSheet(foundation::ProviderContainer& container, const Family* family, qint64 chatId,
                  InviteSheetKind kind, QWidget* parent)
      : InviteLinkSheetView(container, parent), scope_(container, this) {
    setObjectName(inviteSheetKeyPrefix(kind) + QStringLiteral("-invite-sheet"));
    foundation::ProviderContainer* c = &container;
    scope_.watch((*family)(chatId), [this, c, family, chatId, kind](const auto& s) {
      InviteLinkSheetBody next;
      next.kind = kind;
      next.invites = s.invites;
      next.activeInvite = s.activeInvite;
      next.busy = s.isInviteBusy;
      next.onCreate = [c, family, chatId](qint64 days, std::optional<qint64> maxUses, bool unlimited) {
        return create(c->read((*family)(chatId).notifier()), days, maxUses, unlimited);
      };
      next.onRevoke = [c, family, chatId](qint64 inviteId) {
        return revoke(c->read((*family)(chatId).notifier()), inviteId);
      };
      setBody(std::move(next));
    });
  }

 private:
  template <typename O>
  static bool succeeded(O outcome) {
    return outcome == O::success;
  }
  static QCoro::Task<bool> create(std::shared_ptr<C> controller, qint64 days, std::optional<qint64> maxUses,
                                  bool unlimited) {
    co_return succeeded(co_await controller->createInvite(days, maxUses, unlimited));
  }
  static QCoro::Task<bool> revoke(std::shared_ptr<C> controller, qint64 inviteId) {
    co_return succeeded(co_await controller->revokeInvite(inviteId));
  }

  foundation::ConsumerScope scope_;
};

// Opens the chat's invite sheet under the kind's title; completes when it closes.
template <typename C>
QCoro::Task<> showChatInviteSheet(QWidget* context, foundation::ProviderContainer* container,
                                  const foundation::NotifierFamily<C, qint64>* family, qint64 chatId,
                                  InviteSheetKind kind) {
  if (!context) co_return;
  const QString title = inviteSheetTitle(kind, ChatGroupInfoStrings::of(context));
  co_await showInviteLinkSheet(
      context,
      [container, family, chatId, kind](QWidget* sheet) -> QWidget* {
        return new ChatInviteSheet<C>(*container, family, chatId, kind, sheet);
      },
      title);
}

}  // namespace halvoren
