// DismissedSubscriptionBanner: the dismiss keys of the banners the user closed (SubscriptionBanner::
// dismissKey). The set grows by copy, is never stored, and is emptied when the session signs out, so every
// banner shows again after the next sign-in, and a banner whose state word or audience changes comes back
// by itself.
//
//   container.read(dismissedSubscriptionBannerProvider.notifier())->dismiss(banner.dismissKey(slug));
//   const bool hidden = container.read(dismissedSubscriptionBannerProvider).contains(key);
//
// Kept for the process; UI thread only.
#pragma once

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QSet>
#include <QtCore/QString>

namespace halvoren {

class DismissedSubscriptionBanner : public foundation::StateNotifier<QSet<QString>> {
 public:
  explicit DismissedSubscriptionBanner(foundation::Ref& ref);

  // Adds the key; answers the new set.
  QSet<QString> dismiss(const QString& key);
};

extern const foundation::NotifierProvider<DismissedSubscriptionBanner> dismissedSubscriptionBannerProvider;

}  // namespace halvoren
