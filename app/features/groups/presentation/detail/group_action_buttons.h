// GroupActionButtons: the buttons at the foot of a group page: "Message the leader"
// ("group-contact-leader-button") when a contact action is given, and "Get directions"
// ("group-build-route-button") when both coordinates are given, which opens a route to them in Yandex Maps
// ("Couldn't open the map" when it cannot be opened). With neither it shows nothing and takes no room.
//
//   auto* buttons = new GroupActionButtons(container, group.latitude, group.longitude, contact, this);
//
// UI thread only.
#pragma once

#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class PrimaryButton;
class SecondaryButton;

class GroupActionButtons : public QWidget {
  Q_OBJECT

 public:
  GroupActionButtons(foundation::ProviderContainer& container, std::optional<double> latitude,
                     std::optional<double> longitude, std::function<void()> contact,
                     QWidget* parent = nullptr);

  // Whether anything is shown.
  bool isEmpty() const { return !contact_ && !route_; }
  PrimaryButton* contactButton() const { return contact_; }
  SecondaryButton* routeButton() const { return route_; }

 private:
  PrimaryButton* contact_ = nullptr;
  SecondaryButton* route_ = nullptr;
};

}  // namespace halvoren
