// HeroFlight: a shared-element transition between two screens of one window: a picture of an element on the
// screen that opens another (a contact row's avatar) flies to where the same element shows on the new screen
// (the detail's avatar, the avatar viewer's photo), moving and scaling from one box to the other, its corner
// radius going from the take-off's to the landing's (a circle when none is given), and hides when it lands, as
// the real element shows. The two ends meet by a tag (the contact's heroTag).
//
//   // the list, when a row opens its detail: before the detail is built
//   HeroFlight::launch({.source = list->viewport(), .box = avatarBox, .tag = contact.heroTag()});
//   // the detail, when it first shows in the window
//   HeroFlight::land(avatar, contact.heroTag());
//   // a viewer lands it on its photo's place, square, and on closing flies it back to the marked element
//   HeroFlight::land({.destination = stage, .tag = tag, .box = [this] { return photoBox(); }, .radius = 0});
//   if (QWidget* avatar = HeroFlight::elementInView(window(), tag)) { launch(...); land(avatar, tag); }
//
// What flies is the take-off's picture, or else a snapshot of the source's box taken at launch (the box must
// then lie wholly in the source's visible part, else nothing launches), drawn stretched to the flight's box and
// cut to its rounded corners on a transparent surface; it waits, unseen, up to kClaimWindow for a landing with
// its tag in the same window. Landing hides the destination (keeping its room in the layout) and shows the
// flight, a child of the window on top of everything, at the source's box; once the destination is laid out,
// it flies over kDuration with an ease-out cubic curve to the destination's box, followed every frame (a page
// sliding in carries its avatar along), and then hides and shows the destination. Nothing flies when no screen
// lands it in time: a detail without the element shows as it would without the flight.
//
// UI thread only. The flight is owned by the window and deletes itself when it ends; a destination or source
// window that goes away ends it at once. Runs on the window's clock (clockOf), so tests use FakeClock.
#pragma once

#include "foundation/async/duration.h"
#include "foundation/async/timer.h"

#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class ClockAnimation;

struct HeroTakeOff {
  QWidget* source = nullptr;
  QRect box;  // in source's coordinates
  QString tag;
  // What flies; null: the source as it is drawn in the box. A given picture may take off from a box that is
  // partly out of view (a photo dragged half off the screen).
  QImage picture;
  // The corner radius it takes off with; none: a circle.
  std::optional<double> radius;
};

struct HeroLanding {
  QWidget* destination = nullptr;
  QString tag;
  // Where in the destination it lands, asked on every frame; none: the whole destination.
  std::function<QRect()> box;
  // The corner radius it lands with; none: a circle.
  std::optional<double> radius;
};

class HeroFlight : public QWidget {
  Q_OBJECT

 public:
  static constexpr foundation::Duration kDuration{200};
  // How long a launched flight waits for its landing screen to show.
  static constexpr foundation::Duration kClaimWindow{400};
  // How long a landed flight waits for its destination to be laid out before it gives up.
  static constexpr foundation::Duration kLayoutWindow{1000};

  // None when the box is not in view (see HeroTakeOff::picture) or the source has no window. A flight with
  // the same tag in that window is replaced: one still waiting ends; one in the air ends too, the new one
  // taking off from where it was.
  static HeroFlight* launch(const HeroTakeOff& takeOff);
  // Hands `destination` to the flight with `tag` waiting in its window; false when there is none.
  static bool land(QWidget* destination, const QString& tag);
  static bool land(const HeroLanding& landing);

  // Marks `element` as the one that shows `tag`'s element, so that a flight back can find it.
  static void tagElement(QWidget* element, const QString& tag);
  // The element marked with `tag` in `window` that shows wholly (shown, and not cut off by a scrolled or
  // clipped ancestor); null when there is none.
  static QWidget* elementInView(QWidget* window, const QString& tag);

  ~HeroFlight() override;

  QString tag() const { return tag_; }
  // Launched and not yet landed or ended.
  bool isWaiting() const { return !ended_ && !landed_; }
  // The destination's box in the window, or none while it is not laid out.
  std::optional<QRect> destinationBox() const;
  // The corner radius the picture is drawn with now.
  double cornerRadius() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  HeroFlight(QWidget* window, QString tag, QPixmap snapshot, QRect from, std::optional<double> fromRadius);
  void claim(const HeroLanding& landing);
  void follow();
  void finish();
  void giveBack();

  QString tag_;
  QPixmap snapshot_;
  QRect from_;
  std::optional<double> fromRadius_;
  std::optional<double> toRadius_;
  std::function<QRect()> landingBox_;
  double progress_ = 0;  // eased, 0 at take-off and 1 at landing
  QPointer<QWidget> destination_;
  bool landed_ = false;
  bool retainedSize_ = false;
  bool ended_ = false;
  std::unique_ptr<ClockAnimation> flight_;
  foundation::Timer waiting_;  // the claim window, then the layout window
  foundation::Timer polling_;  // frames until the destination is laid out
};

}  // namespace halvoren
