// DismissedInviteBanners: the invite banners the signed-in user closed (keys in the order closed), read from
// the store when first watched and rebuilt when the user changes. dismiss() hides a banner at once and then
// stores the new list for the user (the newest 64 survive a restart); without a signed-in user nothing is
// written. Any failure to read gives the empty list, so a broken row shows the banner again.
//
//   scope_.watch(dismissedInviteBannersProvider, [this](const AsyncValue<QStringList>& v) { … });
//   foundation::spawn(container.read(dismissedInviteBannersProvider.notifier())->dismiss(token),
//   u"[invite]"_s);
//
// Auto-disposed; UI thread only.
#pragma once

#include "app/features/membership/application/dismissed_invite_banners_providers.h"

#include "foundation/async/task.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/provider.h"

#include <QtCore/QStringList>

#include <memory>

namespace halvoren {

class DismissedInviteBanners : public foundation::AsyncNotifier<QStringList> {
 public:
  explicit DismissedInviteBanners(foundation::Ref& ref);

  QCoro::Task<QStringList> build() override;
  QCoro::Task<> dismiss(QString key);

 private:
  std::shared_ptr<DismissedInviteBannersStore> store_;
};

extern const foundation::AsyncNotifierProvider<DismissedInviteBanners> dismissedInviteBannersProvider;

}  // namespace halvoren
