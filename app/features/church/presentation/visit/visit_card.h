// VisitCard: the church page's invitation to come: a card of two rows, "Next service" with the next service
// on the church's clock ("Sunday, 18:00 · today") and "Coming for the first time?", both running the tap
// action (which opens the visit page). When no slot has a readable start the card shows nothing at all and
// stays hidden.
//
//   auto* card = new VisitCard(container, showcase.serviceSlots, showcase.timezone, [=] { openVisit(); }, this);
//   card->setObjectName(u"showcase-visit-card"_s);
//
// "Now" is read from the container's clock when the card is built: there is no timer, so a page left open
// past a service start shows the old next service until it is built again. UI thread only.
#pragma once

#include "app/features/church/domain/church_showcase.h"
#include "app/features/church/presentation/visit/next_service.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class HalvorenFormRow;

class VisitCard : public QWidget {
  Q_OBJECT

 public:
  VisitCard(foundation::ProviderContainer& container, QList<ServiceSlot> serviceSlots,
            std::optional<QString> timezone, std::function<void()> onTap, QWidget* parent = nullptr);

  const std::optional<NextService>& nextService() const { return next_; }
  // Null when the card shows nothing. Keys "visit-card-next-service" and "visit-card-first-time".
  HalvorenFormRow* nextServiceRow() const { return nextRow_; }
  HalvorenFormRow* firstTimeRow() const { return firstTimeRow_; }

 private:
  std::optional<NextService> next_;
  HalvorenFormRow* nextRow_ = nullptr;
  HalvorenFormRow* firstTimeRow_ = nullptr;
};

}  // namespace halvoren
