// PendingInviteHomeBanner: the card that offers the signed-in user's first pending workspace invite on the
// church tab: "You are invited to join «name»", a small dismiss button at the end of the row and an Accept
// button below. The tab decides when it shows (an invite is known and its token is not among the dismissed
// banners); Accept opens the invite, dismiss hides it for good.
//
//   auto* banner = new PendingInviteHomeBanner(invite.workspaceName, [=] { openInvite(); }, [=] { dismiss();
//   });
//
// Keys: "pending-invite-banner", "pending-invite-banner-dismiss", "pending-invite-banner-accept". UI thread.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class PendingInviteHomeBanner : public QWidget {
  Q_OBJECT

 public:
  PendingInviteHomeBanner(const QString& workspaceName, std::function<void()> onAccept,
                          std::function<void()> onDismiss, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace halvoren
