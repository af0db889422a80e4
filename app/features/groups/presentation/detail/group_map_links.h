// A group's place on the outside map service (Yandex Maps, links of map_links.h), and the one way the group
// pages open them. The service's origin is the setting yandexMapsOriginProvider.
//
//   yandexPlaceUrl(origin, address, lat, lng);  // the route with both coordinates, else the search, else none
//   openGroupMapLink(container, this, url);     // "Couldn't open the map" when the system refuses it
//
// The route's start is left empty so that the service routes from the user's own position. Values and pure
// functions, apart from openGroupMapLink (UI thread).
#pragma once

#include "app/core/config/map_links.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

class QWidget;

namespace halvoren {

std::optional<QUrl> yandexPlaceUrl(const QUrl& origin, const std::optional<QString>& address,
                                   std::optional<double> latitude, std::optional<double> longitude);

// Opens `url` outside the app through the external-links opener (web links only); on a refusal shows the
// error toast "Couldn't open the map" over `context`.
void openGroupMapLink(foundation::ProviderContainer& container, QWidget* context, const QUrl& url);

}  // namespace halvoren
