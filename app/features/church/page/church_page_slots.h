// What the church's page shows from other features' screens, which it reaches only through these slots that
// start-up fills: the church join sheet and the workspace brand bar of the membership feature, giving's
// subscription banner card above the church tab's showcase, its donation sheet and covenant section, and the
// events feature's key event banner.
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

// The banner of the key event running now, which follows the key event by itself: hidden while there is
// none, and calling onChanged whenever it shows or hides. Without the events feature it builds nothing.
using ChurchKeyEventBannerBuilder = std::function<QWidget*(foundation::ProviderContainer& container,
                                                           std::function<void()> onChanged, QWidget* parent)>;
extern const foundation::Provider<ChurchKeyEventBannerBuilder> churchKeyEventBannerBuilderProvider;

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
