// The cards of the visit page, each under its caption on VisitChurchScreen:
// - VisitScheduleCard ("visit-schedule", rows "visit-schedule-row-<index>"): one row per service slot in list
//   order, the weekday with the slot's trimmed note under it, and "<start>–<end>" as stored at the right. The
//   row of the next service (nextServiceOccurrence on the church's clock when the card is built) shows its
//   weekday in semibold accent; with no readable start no row is marked.
// - HowItGoesCard ("visit-how-it-goes"): one row per step, the step's glyph (visitStepIcon) in the accent
//   colour, its label and its value under it.
// - VisitAddressCard ("visit-address"): the hall in semibold when there is one, the address with its note, and,
//   with both coordinates, "Get directions" ("visit-directions"), which opens the map service's route to the
//   church outside the app (the failure of opening it is ignored).
// - AmenitiesWrap ("visit-amenities"): the amenities as wrapped pills.
// - VisitFaqCard ("visit-faq"): each question in semibold over its answer, always open.
// None of the rows but the directions is tappable. UI thread only.
#pragma once

#include "app/features/church/domain/church_showcase.h"
#include "app/features/church/presentation/visit/next_service.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class HalvorenFormRow;

class VisitScheduleCard : public QWidget {
  Q_OBJECT

 public:
  VisitScheduleCard(foundation::ProviderContainer& container, const QList<ServiceSlot>& serviceSlots,
                    const std::optional<QString>& timezone, QWidget* parent = nullptr);

  const std::optional<NextService>& nextService() const { return next_; }
  // Whether the row of the slot at `index` is the marked one.
  bool isMarked(qsizetype index) const { return next_ && next_->slotIndex == index; }

 private:
  std::optional<NextService> next_;
};

class HowItGoesCard : public QWidget {
  Q_OBJECT

 public:
  explicit HowItGoesCard(const QList<VisitStep>& steps, QWidget* parent = nullptr);
};

class VisitAddressCard : public QWidget {
  Q_OBJECT

 public:
  VisitAddressCard(foundation::ProviderContainer& container, const ChurchShowcase& showcase,
                   QWidget* parent = nullptr);

  // Null without both coordinates.
  HalvorenFormRow* directionsRow() const { return directions_; }

 private:
  HalvorenFormRow* directions_ = nullptr;
};

class AmenitiesWrap : public QWidget {
  Q_OBJECT

 public:
  explicit AmenitiesWrap(const QStringList& amenities, QWidget* parent = nullptr);
};

class VisitFaqCard : public QWidget {
  Q_OBJECT

 public:
  explicit VisitFaqCard(const QList<VisitFaqItem>& questions, QWidget* parent = nullptr);
};

}  // namespace halvoren
