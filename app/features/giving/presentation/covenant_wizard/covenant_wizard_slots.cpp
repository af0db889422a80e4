#include "app/features/giving/presentation/covenant_wizard/covenant_wizard_slots.h"

namespace halvoren {

using namespace Qt::StringLiterals;

const foundation::Provider<CovenantCampaignRowBuilder> covenantCampaignRowBuilderProvider =
    foundation::Provider<CovenantCampaignRowBuilder>::mustOverride(
        u"covenantCampaignRowBuilderProvider"_s,
        u"covenantCampaignRowBuilderProvider must be overridden with the church page's action row"_s);

}  // namespace halvoren
