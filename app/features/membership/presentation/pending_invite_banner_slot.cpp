#include "app/features/membership/presentation/pending_invite_banner_slot.h"

#include "app/core/deeplink/pending_invite_discovery.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/features/membership/application/dismissed_invite_banners.h"
#include "app/features/membership/presentation/pending_invite_home_banner.h"

#include "foundation/async/spawn.h"
#include "foundation/router/router.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {
const QString kInviteBannerArea = QStringLiteral("[InviteBanner]");
}

PendingInviteBannerSlot::PendingInviteBannerSlot(foundation::ProviderContainer& container,
                                                 std::function<void()> onChanged, QWidget* parent)
    : QWidget(parent), scope_(container, this), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("church-tab-invite-slot"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  hide();
  scope_.watch(homePendingInviteProvider,
               [this](const foundation::AsyncValue<std::optional<api::MyWorkspaceInviteResponse>>& value) {
                 const auto* invite = value.valueOrNull();
                 invite_ = invite ? *invite : std::nullopt;
                 present();
               });
  scope_.watch(dismissedInviteBannersProvider, [this](const foundation::AsyncValue<QStringList>& value) {
    const QStringList* keys = value.valueOrNull();
    dismissed_ = keys ? std::optional<QStringList>(*keys) : std::nullopt;
    present();
  });
}

void PendingInviteBannerSlot::present() {
  std::optional<api::MyWorkspaceInviteResponse> next;
  if (invite_ && dismissed_ && !dismissed_->contains(invite_->token)) next = invite_;
  if (next == shown_ && (banner_ != nullptr) == next.has_value()) return;
  shown_ = next;
  // The banner before goes later (its own button may have led here); the keyboard on it goes to the new
  // banner's control of the same name, or to its home when no banner comes, before the old one hides.
  RebuiltPart rebuilt({banner_});
  banner_ = nullptr;
  if (next) {
    foundation::ProviderContainer* c = &scope_.container();
    const QString token = next->token;
    banner_ = new PendingInviteHomeBanner(
        next->workspaceName,
        [c, token] {
          if (std::shared_ptr<foundation::Router> router = c->read(appRouterProvider))
            foundation::spawn(router->push(AppRoutes::workspaceInviteAcceptPath(token)), kInviteBannerArea);
        },
        [c, token] {
          foundation::spawn(c->read(dismissedInviteBannersProvider.notifier())->dismiss(token),
                            kInviteBannerArea);
        },
        this);
    layout()->addWidget(banner_);
    // It comes after the church page was built: Tab meets it where it stands, at the page's top, not after
    // the page's last row.
    rebuilt.place(banner_);
    rebuilt.handBack(banner_);
  }
  rebuilt.drop();
  setVisible(next.has_value());
  if (onChanged_) onChanged_();
}

}  // namespace halvoren
