// Links to a place on the outside map service (Yandex Maps), built on the service's origin (the setting
// yandexMapsOriginProvider of maps_config.h). Group pages and a church's visit page open them outside the app.
//
//   yandexRouteUrl(origin, 55.7558, 37.0);     // https://yandex.ru/maps/?rtext=~55.7558,37.0
//   yandexSearchUrl(origin, u"Tverskaya 1"_s);  // https://yandex.ru/maps/?text=Tverskaya%201
//
// The route's start is left empty so that the service routes from the user's own position. Pure functions.
#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

namespace halvoren {

// The shortest decimal text that reads back as `value`, with at least one digit after the point: "37.0".
QString mapCoordinateText(double value);

QUrl yandexRouteUrl(const QUrl& origin, double latitude, double longitude);
QUrl yandexSearchUrl(const QUrl& origin, const QString& address);

}  // namespace halvoren
