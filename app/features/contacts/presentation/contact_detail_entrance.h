// The contact detail's entrance: for 480 ms after the screen first shows, the header's texts, the action
// tiles, the information card and the groups in common fade in and rise 16 px into place, each over its own
// part of the run with an ease-out cubic curve (texts 0.1–0.7, tiles 0.25–0.85, card 0.4–1.0, groups
// 0.5–1.0). The avatar does not move: opened from the list's row, it is the landing of the row avatar's
// hero flight (hero_flight.h, landed in the screen's first show), which ends 200 ms in, while the sections
// still enter.
//
//   ContactDetailEntrance entrance;                          // a member of the screen
//   entrance.add(tiles, ContactEntrancePart::tiles);         // each time the section is built anew
//   column->addWidget(entrance.wrap(card, ContactEntrancePart::info));   // a card with a shadow effect
//   entrance.start(screen);                                  // once, when the screen first shows
//
// A section is drawn through a ContactEntranceEffect while the entrance runs, and plainly once it has ended.
// A section that is one part of a widget (the texts under the avatar, the groups under the tabs' bar) is
// drawn through its holder, whose other parts stand still: a widget draws only inside its parent, so a part
// that moved down on its own would be cut off at its holder's bottom. A widget holds one graphics effect, so
// a section that has one of its own (a card's shadow) is wrapped for the run and put back in its wrapper's
// place when it ends. Runs on the screen's clock (a FakeClock in
// tests). UI thread only.
#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QGraphicsEffect>

#include <chrono>
#include <memory>

class QWidget;

namespace halvoren {

class ClockAnimation;

enum class ContactEntrancePart { headerTexts, tiles, info, commonGroups };

struct ContactEntranceFrame {
  double opacity = 1;
  // How far below its place the section is drawn, in pixels.
  double offset = 0;
};

// Where `part` stands `t` (0 to 1) into the entrance.
ContactEntranceFrame contactEntranceFrame(ContactEntrancePart part, double t);

// Draws its widget, or only the part of it that `moving` covers, at an opacity and shifted down, without
// moving anything in its layout; the rest of the widget is drawn as it is.
class ContactEntranceEffect : public QGraphicsEffect {
  Q_OBJECT

 public:
  explicit ContactEntranceEffect(QWidget* moving = nullptr, QObject* parent = nullptr);

  void setFrame(ContactEntranceFrame frame);
  ContactEntranceFrame frame() const { return frame_; }
  QWidget* moving() const { return moving_; }

 protected:
  QRectF boundingRectFor(const QRectF& rect) const override;
  void draw(QPainter* painter) override;

 private:
  QPointer<QWidget> moving_;
  ContactEntranceFrame frame_{0, 0};
};

class ContactDetailEntrance {
 public:
  static constexpr std::chrono::milliseconds kDuration{480};
  static constexpr double kRise = 16;

  ContactDetailEntrance();
  ~ContactDetailEntrance();

  // Draws `section` as `part` of the entrance while it has not ended; a section built anew is added again.
  // With `moving` (a widget inside the section), only that part of the section enters.
  void add(QWidget* section, ContactEntrancePart part, QWidget* moving = nullptr);
  // The same for a section that has a graphics effect of its own: what to put in the layout, a wrapper while
  // the entrance runs (the section itself once it has ended).
  QWidget* wrap(QWidget* section, ContactEntrancePart part);
  // Starts the run on `screen`'s clock; only the first call counts.
  void start(QWidget* screen);

  // 0 to 1 through the run.
  double progress() const;
  bool ended() const { return ended_; }

 private:
  void apply();
  void end();

  struct Section {
    QPointer<QWidget> widget;
    ContactEntrancePart part;
    // The wrapper's content, put back in its place when the entrance ends.
    QPointer<QWidget> wrapped;
  };

  std::unique_ptr<ClockAnimation> animation_;
  QList<Section> sections_;
  bool ended_ = false;
};

}  // namespace halvoren
