#include "app/core/navigation/global_redirect_inputs.h"

namespace halvoren {

const foundation::Provider<bool> pendingAnnouncementsGateProvider = foundation::Provider<bool>::keepAlive(
    QStringLiteral("pendingAnnouncementsGateProvider"), [](foundation::Ref&) { return false; });

const foundation::Provider<std::optional<qint64>> activeKeyEventIdProvider =
    foundation::Provider<std::optional<qint64>>::keepAlive(
        QStringLiteral("activeKeyEventIdProvider"), [](foundation::Ref&) { return std::optional<qint64>(); });

const foundation::Provider<QSet<qint64>> keyEventWentHomeIdsProvider =
    foundation::Provider<QSet<qint64>>::keepAlive(QStringLiteral("keyEventWentHomeIdsProvider"),
                                                  [](foundation::Ref&) { return QSet<qint64>(); });

}  // namespace halvoren
