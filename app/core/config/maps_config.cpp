#include "app/core/config/maps_config.h"

namespace halvoren {

const foundation::Provider<QUrl> yandexMapsOriginProvider = foundation::Provider<QUrl>::keepAlive(
    QStringLiteral("yandexMapsOriginProvider"),
    [](foundation::Ref&) { return QUrl(QStringLiteral("https://yandex.ru")); });

}  // namespace halvoren
