// Where links to the outside map service (Yandex Maps) point: the service's web origin is a setting, so that a
// build or a test can send them elsewhere.
//
//   const QUrl origin = container.read(yandexMapsOriginProvider);   // "https://yandex.ru"
//
// UI thread only, like every provider.
#pragma once

#include "foundation/di/provider.h"

#include <QtCore/QUrl>

namespace halvoren {

extern const foundation::Provider<QUrl> yandexMapsOriginProvider;

}  // namespace halvoren
