// The invite link sheet of a group chat or channel: how many times a new link may be used and for how long
// it is valid, the button that creates it, the link just created with copy and share, and the chat's active
// links, each revoked by a tap. It holds no server logic: InviteLinkSheetBody brings the data and the two
// callbacks, and the opener gives a new body whenever its state changes.
//
//   auto* view = new InviteLinkSheetView(container, sheet);
//   view->setBody({.kind = InviteSheetKind::group, .invites = s.invites, .activeInvite = s.activeInvite,
//                  .busy = s.isInviteBusy, .onCreate = …, .onRevoke = …});
//   co_await showInviteLinkSheet(this, [=](QWidget* sheet) { return new GroupInviteSheet(…, sheet); },
//   title);
//
// Keys: the kind's prefix ("group", "channel") + "-invite-" + description, uses, expiry, create, link-value,
// share, copy, empty, item-<invite id>; the pickers' rows "uses-<n>", "uses-unlimited", "expiry-<n>".
// Outcome toasts go to the window's overlay taken before each call, so they appear after the sheet closed.
// UI thread only; the container outlives the view.
#pragma once

#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/chat/data/chat_invite_link.h"

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QList>
#include <QtWidgets/QScrollArea>
#include "app/core/ui/common/scroll_page_area.h"

#include <functional>
#include <optional>

class QVBoxLayout;

namespace halvoren {

class ChatGroupInfoStrings;
class HalvorenFormRow;
class KitLabel;
class PrimaryButton;

enum class InviteSheetKind { group, channel };

// "group" or "channel".
QString inviteSheetKeyPrefix(InviteSheetKind kind);
// The sheet's title for the kind.
QString inviteSheetTitle(InviteSheetKind kind, const ChatGroupInfoStrings& strings);

struct InviteLinkSheetBody {
  InviteSheetKind kind = InviteSheetKind::group;
  QList<ChatInviteSummary> invites;
  std::optional<ChatInviteLink> activeInvite;
  bool busy = false;  // a link is being created or revoked
  // True on success.
  std::function<QCoro::Task<bool>(qint64 expiresInDays, std::optional<qint64> maxUses, bool unlimitedUses)>
      onCreate;
  std::function<QCoro::Task<bool>(qint64 inviteId)> onRevoke;
};

inline const QList<qint64> kInviteUsesOptions = {1, 5, 10, 25, 50};
inline const QList<qint64> kInviteDaysOptions = {1, 7, 14, 30};

class InviteLinkSheetView : public ScrollPageArea {
  Q_OBJECT

 public:
  InviteLinkSheetView(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  void setBody(InviteLinkSheetBody body);
  const InviteLinkSheetBody& body() const { return body_; }

  std::optional<qint64> chosenMaxUses() const { return maxUses_; }
  qint64 chosenDays() const { return days_; }
  void setChosenMaxUses(std::optional<qint64> maxUses);
  void setChosenDays(qint64 days);

  // What the sheet's controls do (the pickers open from the option rows).
  QCoro::Task<> create();
  QCoro::Task<> revoke(qint64 inviteId);
  QCoro::Task<> copyLink();
  QCoro::Task<> shareLink();
  QCoro::Task<> pickUses();
  QCoro::Task<> pickDays();

  // At most 92 % of the window's height.
  QSize sizeHint() const override;

 protected:
  // The texts follow the language of the window the sheet lands in.
  void changeEvent(QEvent* event) override;

 private:
  QString key(const QString& name) const;
  void rebuild();
  QWidget* buildNewLinkSection();
  QWidget* buildInviteList();

  foundation::ProviderContainer* container_;
  InviteLinkSheetBody body_;
  std::optional<qint64> maxUses_ = 10;
  qint64 days_ = 7;
  QWidget* page_;
  QWidget* content_;
  QVBoxLayout* column_;
};

// Opens `content` as the invite sheet (drag handle, title, close button); completes when it closes.
QCoro::Task<> showInviteLinkSheet(QWidget* context, SheetContentBuilder content, QString title);

// The sheet of a group chat: its body follows the chat's GroupInfoState; create and revoke go to the
// chat's GroupInfoController. The caller starts loadInvites.
QCoro::Task<> showGroupInviteSheet(QWidget* context, foundation::ProviderContainer* container, qint64 chatId);

}  // namespace halvoren
