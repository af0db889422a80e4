#include "app/main/giving_wiring.h"

#include "app/features/church/presentation/page/church_page_slots.h"
#include "app/features/giving/presentation/donation_sheet.h"

#include "foundation/async/spawn.h"

namespace halvoren {

std::vector<foundation::Override> givingOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(churchDonationSheetOpenerProvider.overrideWithValue(ChurchDonationSheetOpener(
      [](QWidget* context, foundation::ProviderContainer& container, DonationBlock block, QString slug) {
        foundation::spawn(showDonationSheet(context, container, std::move(block), std::move(slug)),
                          QStringLiteral("[Donation]"));
      })));
  return overrides;
}

}  // namespace halvoren
