// What the church's page shows from other features' screens, which it reaches only through these slots that
// start-up fills: the church join sheet and the workspace brand bar of the membership feature, giving's
// subscription banner card above the church tab's showcase, its donation sheet and covenant section, and the
// self-following banners of the church tab: notifications off, a newer version, the key event running now
// and a pending workspace invite.
//
//   container.read(churchJoinSheetOpenerProvider)(this, container, showcase.name, showcase.slug);
//   QWidget* card = container.read(churchSubscriptionCardBuilderProvider)(banner, dismiss, pay, admin, parent);
//
// Reading a slot that start-up did not fill fails with the not-implemented error. UI thread only.
#pragma once

#include "app/features/giving/domain/donation_block.h"
#include "app/features/giving/domain/subscription_banner.h"

#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QString>

#include <functional>

class QWidget;

namespace halvoren {

using ChurchJoinSheetOpener = std::function<void(QWidget* context, foundation::ProviderContainer& container,
                                                 QString churchName, QString slug)>;
extern const foundation::Provider<ChurchJoinSheetOpener> churchJoinSheetOpenerProvider;

// The active workspace's brand bar (membership's), floating at the top of the church tab.
using ChurchTabBrandBarBuilder =
    std::function<QWidget*(foundation::ProviderContainer& container, QWidget* parent)>;
extern const foundation::Provider<ChurchTabBrandBarBuilder> churchTabBrandBarBuilderProvider;

// A pay or administration action that is not given leaves its button out; the dismiss action is required.
using ChurchSubscriptionCardBuilder =
    std::function<QWidget*(const SubscriptionBanner& banner, std::function<void()> onDismiss,
                           std::function<void()> onPay, std::function<void()> onOpenAdmin, QWidget* parent)>;
extern const foundation::Provider<ChurchSubscriptionCardBuilder> churchSubscriptionCardBuilderProvider;

// A banner of the church tab that follows its own condition: hidden while it does not apply, and calling
// onChanged whenever it shows or hides. A slot that start-up does not fill builds nothing.
using ChurchBannerSlotBuilder = std::function<QWidget*(foundation::ProviderContainer& container,
                                                       std::function<void()> onChanged, QWidget* parent)>;
// Notifications denied (the notifications feature).
extern const foundation::Provider<ChurchBannerSlotBuilder> churchNotificationsBannerBuilderProvider;
// A newer version of the client (the app update feature).
extern const foundation::Provider<ChurchBannerSlotBuilder> churchUpdateBannerBuilderProvider;
// The key event running now (the events feature).
using ChurchKeyEventBannerBuilder = ChurchBannerSlotBuilder;
extern const foundation::Provider<ChurchKeyEventBannerBuilder> churchKeyEventBannerBuilderProvider;
// The first pending workspace invite not dismissed (the membership feature).
extern const foundation::Provider<ChurchBannerSlotBuilder> churchInviteBannerBuilderProvider;

// Giving's covenant section for the church `slug`, after the question rows: it hides itself while it has
// nothing to show. Without the giving feature it builds nothing.
using ChurchCovenantSectionBuilder =
    std::function<QWidget*(foundation::ProviderContainer& container, QString slug, QWidget* parent)>;
extern const foundation::Provider<ChurchCovenantSectionBuilder> churchCovenantSectionBuilderProvider;

// Giving's donation sheet for the block the page has loaded (the sheet never loads it again).
using ChurchDonationSheetOpener = std::function<void(
    QWidget* context, foundation::ProviderContainer& container, DonationBlock block, QString slug)>;
extern const foundation::Provider<ChurchDonationSheetOpener> churchDonationSheetOpenerProvider;

}  // namespace halvoren
