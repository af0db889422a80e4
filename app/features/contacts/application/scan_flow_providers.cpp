#include "app/features/contacts/application/scan_flow_providers.h"

namespace halvoren {

using namespace Qt::StringLiterals;

const foundation::Provider<ScanChatOpener> scanChatOpenerProvider =
    foundation::Provider<ScanChatOpener>::keepAlive(u"scanChatOpenerProvider"_s,
                                                    [](foundation::Ref&) { return ScanChatOpener(); });

const foundation::Provider<ScanPersonalChatOpener> scanPersonalChatOpenerProvider =
    foundation::Provider<ScanPersonalChatOpener>::keepAlive(
        u"scanPersonalChatOpenerProvider"_s, [](foundation::Ref&) { return ScanPersonalChatOpener(); });

const foundation::Provider<ScannedUserSheetOpener> scannedUserSheetOpenerProvider =
    foundation::Provider<ScannedUserSheetOpener>::keepAlive(
        u"scannedUserSheetOpenerProvider"_s, [](foundation::Ref&) { return ScannedUserSheetOpener(); });

}  // namespace halvoren
