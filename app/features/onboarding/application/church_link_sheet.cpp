#include "app/features/onboarding/application/church_link_sheet.h"

namespace halvoren {

const foundation::Provider<ChurchLinkSheetOpener> churchLinkSheetProvider =
    foundation::Provider<ChurchLinkSheetOpener>::keepAlive(
        QStringLiteral("churchLinkSheetProvider"), [](foundation::Ref&) { return ChurchLinkSheetOpener{}; });

}  // namespace halvoren
