// PendingInviteBannerSlot: where the church tab offers the signed-in user's first pending workspace invite:
// the PendingInviteHomeBanner of that invite once the dismissed banners have loaded without its token, and
// nothing (hidden) otherwise — while either is still loading, without an invite, or once it was dismissed.
// Accept opens the invite's page ("/invite/<token>"); dismiss hides the banner at once and remembers it.
//
//   auto* slot = new PendingInviteBannerSlot(container, [this] { relayout(); }, this);
//
// onChanged is called after every change of what the slot shows. Key: "church-tab-invite-slot" (the banner
// has its own keys). UI thread only; the container outlives the slot.
#pragma once

#include "halvoren_api/model/workspaces_models.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class PendingInviteHomeBanner;

class PendingInviteBannerSlot : public QWidget {
  Q_OBJECT

 public:
  PendingInviteBannerSlot(foundation::ProviderContainer& container, std::function<void()> onChanged,
                          QWidget* parent = nullptr);

  PendingInviteHomeBanner* banner() const { return banner_; }

 private:
  void present();

  foundation::ConsumerScope scope_;
  std::function<void()> onChanged_;
  std::optional<api::MyWorkspaceInviteResponse> invite_;
  std::optional<QStringList> dismissed_;  // none until loaded
  std::optional<api::MyWorkspaceInviteResponse> shown_;
  PendingInviteHomeBanner* banner_ = nullptr;
};

}  // namespace halvoren
