// EventBadgeCard: the member's badge as the printed one looks: a white card (in both themes) with the name,
// the category, the QR code of the badge's payload and the event's title, every line centred.
//
//   auto* card = new EventBadgeCard(badge, badgeQrSide(availableWidth), this);
//
// Keys: "event-badge-name", "event-badge-category", "event-badge-qr", "event-badge-event-title". The code is
// drawn at error correction level M in the smallest version that holds the payload, black modules on white
// with a quiet margin of 10. UI thread only.
#pragma once

#include "app/core/ui/qr/qr_code_matrix.h"
#include "app/features/events/domain/event_badge.h"

#include <optional>

#include <QtWidgets/QWidget>

namespace halvoren {

// The side of the code for a column `availableWidth` wide inside the body's side margins: that width less
// the card's inner margins (40), kept between 0 and 280.
int badgeQrSide(int availableWidth);

class EventBadgeQrCode : public QWidget {
  Q_OBJECT

 public:
  EventBadgeQrCode(QString payload, int side, QWidget* parent = nullptr);
  void setSide(int side);
  bool hasCode() const { return hasCode_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString payload_;
  std::optional<QrCodeMatrix> code_;
  bool hasCode_ = false;
};

class EventBadgeCard : public QWidget {
  Q_OBJECT

 public:
  EventBadgeCard(const EventBadge& badge, int qrSide, QWidget* parent = nullptr);
  void setQrSide(int side);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  EventBadgeQrCode* qr_;
};

}  // namespace halvoren
