// Links to a group's place on the outside map service (Yandex Maps), and the one way the group pages open
// them. The service's origin is the setting yandexMapsOriginProvider.
//
//   yandexRouteUrl(origin, 55.7558, 37.0);     // https://yandex.ru/maps/?rtext=~55.7558,37.0
//   yandexSearchUrl(origin, u"Tverskaya 1"_s);  // https://yandex.ru/maps/?text=Tverskaya%201
//   yandexPlaceUrl(origin, address, lat, lng);  // the route with both coordinates, else the search, else none
//   openGroupMapLink(container, this, url);     // "Couldn't open the map" when the system refuses it
//
// The route's start is left empty so that the service routes from the user's own position. Values and pure
// functions, apart from openGroupMapLink (UI thread).
#pragma once

#include "foundation/di/provider_container.h"

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

class QWidget;

namespace halvoren {

// The shortest decimal text that reads back as `value`, with at least one digit after the point: "37.0".
QString groupMapCoordinate(double value);

QUrl yandexRouteUrl(const QUrl& origin, double latitude, double longitude);
QUrl yandexSearchUrl(const QUrl& origin, const QString& address);
std::optional<QUrl> yandexPlaceUrl(const QUrl& origin, const std::optional<QString>& address,
                                   std::optional<double> latitude, std::optional<double> longitude);

// Opens `url` outside the app through the external-links opener (web links only); on a refusal shows the
// error toast "Couldn't open the map" over `context`.
void openGroupMapLink(foundation::ProviderContainer& container, QWidget* context, const QUrl& url);

}  // namespace halvoren
