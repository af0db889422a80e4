#include "app/features/share_receive/presentation/share_dispatch_ports.h"

namespace halvoren {

const foundation::Provider<ShareChatPicker> shareChatPickerProvider =
    foundation::Provider<ShareChatPicker>::keepAlive(QStringLiteral("shareChatPickerProvider"),
                                                     [](foundation::Ref&) { return ShareChatPicker(); });

const foundation::Provider<ShareChatOpener> shareChatOpenerProvider =
    foundation::Provider<ShareChatOpener>::keepAlive(QStringLiteral("shareChatOpenerProvider"),
                                                     [](foundation::Ref&) { return ShareChatOpener(); });

const foundation::Provider<ShareTaskSheetOpener> shareTaskSheetOpenerProvider =
    foundation::Provider<ShareTaskSheetOpener>::keepAlive(
        QStringLiteral("shareTaskSheetOpenerProvider"),
        [](foundation::Ref&) { return ShareTaskSheetOpener(); });

}  // namespace halvoren
