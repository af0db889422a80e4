// KeyEventHomeBanner: the church tab's card for the key event running now: its logo (or a calendar icon),
// "Happening now", the title on up to two lines and the event's dates, with an arrow onwards. A tap anywhere
// runs the tap action (the church tab opens the event's page); screen readers meet it as the button "Open the
// event programme".
//
//   auto* banner = new KeyEventHomeBanner(event, [router, id = event.id] { router->push(eventPagePath(id)); });
//
// Keys: "home-key-event-banner" on the card, "home-key-event-logo" on the logo. UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"
#include "app/features/events/domain/event.h"

#include <functional>

namespace halvoren {

class KitLabel;

class KeyEventHomeBanner : public TapTarget {
  Q_OBJECT

 public:
  KeyEventHomeBanner(Event event, std::function<void()> onTap, QWidget* parent = nullptr);

  const Event& event() const { return event_; }
  QString datesText() const;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void relayout();

  Event event_;
  QWidget* leading_ = nullptr;
  KitLabel* caption_ = nullptr;
  KitLabel* title_ = nullptr;
  KitLabel* dates_ = nullptr;
};

}  // namespace halvoren
