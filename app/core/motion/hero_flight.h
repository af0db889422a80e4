// HeroFlight: a shared-element transition between two screens of one window: a snapshot of an element on the
// screen that opens another (a contact row's avatar) flies to where the same element shows on the new screen
// (the detail's avatar), moving and scaling from one box to the other, and hides when it lands, as the real
// element shows. The two ends meet by a tag (the contact's heroTag).
//
//   // the list, when a row opens its detail: before the detail is built
//   HeroFlight::launch({.source = list->viewport(), .box = avatarBox, .tag = contact.heroTag()});
//   // the detail, when it first shows in the window
//   HeroFlight::land(avatar, contact.heroTag());
//
// The snapshot is taken at launch (the box must lie wholly in the source's visible part, else nothing
// launches) and clipped to a circle, on a transparent surface; it waits, unseen, up to kClaimWindow for a
// landing with its tag in the same window. Landing hides the destination (keeping its room in the layout) and
// shows the flight, a child of the window on top of everything, at the source's box; once the destination
// is laid out, it flies over kDuration with an ease-out cubic curve to the destination's box, followed every
// frame (a page sliding in carries its avatar along), and then hides and shows the destination. Nothing
// flies when no screen lands it in time: a detail without the element shows as it would without the flight.
//
// UI thread only. The flight is owned by the window and deletes itself when it ends; a destination or source
// window that goes away ends it at once. Runs on the window's clock (clockOf), so tests use FakeClock.
#pragma once

#include "foundation/async/duration.h"
#include "foundation/async/timer.h"

#include <QtCore/QPointer>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

namespace halvoren {

class ClockAnimation;

struct HeroTakeOff {
  QWidget* source = nullptr;
  QRect box;  // in source's coordinates
  QString tag;
};

class HeroFlight : public QWidget {
  Q_OBJECT

 public:
  static constexpr foundation::Duration kDuration{200};
  // How long a launched flight waits for its landing screen to show.
  static constexpr foundation::Duration kClaimWindow{400};
  // How long a landed flight waits for its destination to be laid out before it gives up.
  static constexpr foundation::Duration kLayoutWindow{1000};

  // None when the box is not wholly in view or the source has no window. A flight with the same tag
  // still waiting in that window is replaced.
  static HeroFlight* launch(const HeroTakeOff& takeOff);
  // Hands `destination` to the flight with `tag` waiting in its window; false when there is none.
  static bool land(QWidget* destination, const QString& tag);

  ~HeroFlight() override;

  QString tag() const { return tag_; }
  // Launched and not yet landed or ended.
  bool isWaiting() const { return !ended_ && !landed_; }
  // The destination's box in the window, or none while it is not laid out.
  std::optional<QRect> destinationBox() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  HeroFlight(QWidget* window, QString tag, QPixmap snapshot, QRect from);
  void claim(QWidget* destination);
  void follow();
  void finish();
  void giveBack();

  QString tag_;
  QPixmap snapshot_;
  QRect from_;
  QPointer<QWidget> destination_;
  bool landed_ = false;
  bool retainedSize_ = false;
  bool ended_ = false;
  std::unique_ptr<ClockAnimation> flight_;
  foundation::Timer waiting_;  // the claim window, then the layout window
  foundation::Timer polling_;  // frames until the destination is laid out
};

}  // namespace halvoren
