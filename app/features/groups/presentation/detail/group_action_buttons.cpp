#include "app/features/groups/presentation/detail/group_action_buttons.h"

#include "app/core/config/maps_config.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/features/groups/presentation/detail/group_map_links.h"
#include "app/l10n/groups_detail_strings.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

GroupActionButtons::GroupActionButtons(foundation::ProviderContainer& container,
                                       std::optional<double> latitude, std::optional<double> longitude,
                                       std::function<void()> contact, QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"group-action-buttons"_s);
  const GroupsDetailStrings s = GroupsDetailStrings::of(this);
  auto* column = new QVBoxLayout(this);
  column->setSpacing(12);
  if (contact) {
    contact_ = new PrimaryButton(s.groupDetailMessageLeader(), this);
    contact_->setObjectName(u"group-contact-leader-button"_s);
    contact_->setOnPressed(std::move(contact));
    column->addWidget(contact_);
  }
  if (latitude && longitude) {
    route_ = new SecondaryButton(s.groupDetailGetDirections(), this);
    route_->setObjectName(u"group-build-route-button"_s);
    const QUrl url = yandexRouteUrl(container.read(yandexMapsOriginProvider), *latitude, *longitude);
    QPointer<GroupActionButtons> self(this);
    foundation::ProviderContainer* c = &container;
    route_->setOnPressed([self, c, url] {
      if (self) openGroupMapLink(*c, self, url);
    });
    column->addWidget(route_);
  }
  if (isEmpty()) {
    column->setContentsMargins(0, 0, 0, 0);
    setVisible(false);
  } else {
    column->setContentsMargins(16, 12, 16, 8);
  }
}

}  // namespace halvoren
