#include "app/features/church/presentation/page/church_page_slots.h"

namespace halvoren {

using namespace Qt::StringLiterals;

const foundation::Provider<ChurchJoinSheetOpener> churchJoinSheetOpenerProvider =
    foundation::Provider<ChurchJoinSheetOpener>::mustOverride(
        u"churchJoinSheetOpenerProvider"_s,
        u"churchJoinSheetOpenerProvider must be overridden with membership's church join sheet"_s);

const foundation::Provider<ChurchTabBrandBarBuilder> churchTabBrandBarBuilderProvider =
    foundation::Provider<ChurchTabBrandBarBuilder>::mustOverride(
        u"churchTabBrandBarBuilderProvider"_s,
        u"churchTabBrandBarBuilderProvider must be overridden with membership's workspace brand bar"_s);

const foundation::Provider<ChurchSubscriptionCardBuilder> churchSubscriptionCardBuilderProvider =
    foundation::Provider<ChurchSubscriptionCardBuilder>::mustOverride(
        u"churchSubscriptionCardBuilderProvider"_s,
        u"churchSubscriptionCardBuilderProvider must be overridden with giving's banner card"_s);

namespace {

foundation::Provider<ChurchBannerSlotBuilder> emptyBannerSlot(const QString& name) {
  return foundation::Provider<ChurchBannerSlotBuilder>::keepAlive(
      name, [](foundation::Ref&) -> ChurchBannerSlotBuilder {
        return [](foundation::ProviderContainer&, std::function<void()>, QWidget*) -> QWidget* {
          return nullptr;
        };
      });
}

}  // namespace

const foundation::Provider<ChurchBannerSlotBuilder> churchNotificationsBannerBuilderProvider =
    emptyBannerSlot(u"churchNotificationsBannerBuilderProvider"_s);
const foundation::Provider<ChurchBannerSlotBuilder> churchUpdateBannerBuilderProvider =
    emptyBannerSlot(u"churchUpdateBannerBuilderProvider"_s);
const foundation::Provider<ChurchKeyEventBannerBuilder> churchKeyEventBannerBuilderProvider =
    emptyBannerSlot(u"churchKeyEventBannerBuilderProvider"_s);
const foundation::Provider<ChurchBannerSlotBuilder> churchInviteBannerBuilderProvider =
    emptyBannerSlot(u"churchInviteBannerBuilderProvider"_s);

const foundation::Provider<ChurchCovenantSectionBuilder> churchCovenantSectionBuilderProvider =
    foundation::Provider<ChurchCovenantSectionBuilder>::keepAlive(
        u"churchCovenantSectionBuilderProvider"_s, [](foundation::Ref&) -> ChurchCovenantSectionBuilder {
          return [](foundation::ProviderContainer&, QString, QWidget*) -> QWidget* { return nullptr; };
        });
const foundation::Provider<ChurchDonationSheetOpener> churchDonationSheetOpenerProvider =
    foundation::Provider<ChurchDonationSheetOpener>::mustOverride(
        u"churchDonationSheetOpenerProvider"_s,
        u"churchDonationSheetOpenerProvider must be overridden with giving's donation sheet"_s);

}  // namespace halvoren
