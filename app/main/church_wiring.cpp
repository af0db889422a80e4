#include "app/main/church_wiring.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/app_update/presentation/update_banner_slot.h"
#include "app/features/church/presentation/page/church_link_sheet.h"
#include "app/features/church/presentation/page/church_page_screens.h"
#include "app/features/church/presentation/page/church_page_slots.h"
#include "app/features/church/presentation/rows/showcase_action_row.h"
#include "app/features/church/presentation/visit/church_visit_screens.h"
#include "app/features/giving/presentation/covenant_section.h"
#include "app/features/giving/presentation/subscription_banner_card.h"
#include "app/features/membership/presentation/church_join_sheet.h"
#include "app/features/membership/presentation/pending_invite_banner_slot.h"
#include "app/features/membership/presentation/workspace_brand_bar.h"
#include "app/features/notifications/presentation/notifications_off_banner_slot.h"
#include "app/features/onboarding/application/church_link_sheet.h"

namespace halvoren {

void registerChurchScreens(AppScreenRegistry& registry) {
  registerChurchPageScreens(registry);
  registerChurchVisitScreens(registry);
}

std::vector<foundation::Override> churchOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(churchLinkSheetProvider.overrideWithValue(
      ChurchLinkSheetOpener([](QWidget* context) { return showChurchLinkSheet(context); })));
  overrides.push_back(churchJoinSheetOpenerProvider.overrideWithValue(ChurchJoinSheetOpener(
      [](QWidget* context, foundation::ProviderContainer& container, QString name, QString slug) {
        showChurchJoinSheet(context, container, std::move(name), std::move(slug));
      })));
  overrides.push_back(churchTabBrandBarBuilderProvider.overrideWithValue(
      ChurchTabBrandBarBuilder([](foundation::ProviderContainer& container, QWidget* parent) -> QWidget* {
        return new WorkspaceBrandBar(container, parent);
      })));
  overrides.push_back(churchNotificationsBannerBuilderProvider.overrideWithValue(ChurchBannerSlotBuilder(
      [](foundation::ProviderContainer& container, std::function<void()> onChanged, QWidget* parent)
          -> QWidget* { return new NotificationsOffBannerSlot(container, std::move(onChanged), parent); })));
  overrides.push_back(churchUpdateBannerBuilderProvider.overrideWithValue(ChurchBannerSlotBuilder(
      [](foundation::ProviderContainer& container, std::function<void()> onChanged, QWidget* parent)
          -> QWidget* { return new UpdateBannerSlot(container, std::move(onChanged), parent); })));
  overrides.push_back(churchInviteBannerBuilderProvider.overrideWithValue(ChurchBannerSlotBuilder(
      [](foundation::ProviderContainer& container, std::function<void()> onChanged, QWidget* parent)
          -> QWidget* { return new PendingInviteBannerSlot(container, std::move(onChanged), parent); })));
  overrides.push_back(churchSubscriptionCardBuilderProvider.overrideWithValue(ChurchSubscriptionCardBuilder(
      [](const SubscriptionBanner& banner, std::function<void()> onDismiss, std::function<void()> onPay,
         std::function<void()> onOpenAdmin, QWidget* parent) -> QWidget* {
        return new SubscriptionBannerCard(banner, std::move(onDismiss), std::move(onPay),
                                          std::move(onOpenAdmin), parent);
      })));
  overrides.push_back(churchCovenantSectionBuilderProvider.overrideWithValue(ChurchCovenantSectionBuilder(
      [](foundation::ProviderContainer& container, QString slug, QWidget* parent) -> QWidget* {
        const CovenantRowBuilder makeRow = [](char32_t icon, const QString& title, const QString& subtitle,
                                              QWidget* trailing, std::function<void()> onTap,
                                              QWidget* rowParent) -> QWidget* {
          auto* row = new ShowcaseActionRow(icon, title, subtitle, std::move(onTap), rowParent);
          row->setTrailing(trailing);
          return row;
        };
        return new CovenantSection(container, std::move(slug), makeRow, parent);
      })));
  return overrides;
}

}  // namespace halvoren
