#include "app/main/covenant_wiring.h"

#include "app/features/church/presentation/rows/showcase_action_row.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_wizard_screens.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_wizard_slots.h"

namespace halvoren {

void registerCovenantScreens(AppScreenRegistry& registry) { registerCovenantWizardScreens(registry); }

std::vector<foundation::Override> covenantOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(covenantCampaignRowBuilderProvider.overrideWithValue(
      CovenantCampaignRowBuilder([](CovenantCampaignRowContent content, QWidget* parent) -> QWidget* {
        auto* row = new ShowcaseActionRow(content.icon, content.title, content.subtitle,
                                          std::move(content.onTap), parent);
        if (content.trailing) row->setTrailing(content.trailing);
        return row;
      })));
  return overrides;
}

}  // namespace halvoren
