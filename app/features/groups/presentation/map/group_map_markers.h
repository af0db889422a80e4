// The markers of the groups map: a group's pin, the bubble of a cluster and the visitor's dot.
//
//   auto* pin = new GroupMapPin(card.id, mine, [=] { openSheet(card); }, parent);  // "guest-groups-map-pin-<id>"
//   auto* bubble = new GroupMapClusterBubble(5, parent);      // a pill with "5"
//   auto* dot = new GroupMapMyLocationDot(parent);            // "guest-groups-map-my-location", takes no taps
//
// A pin is green and 40 px when the group is the viewer's own, otherwise accent and 36 px; its whole 40 x 40
// box takes the tap. UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

// How a pin is drawn: the glyph's size and colour.
struct GroupMapPinLook {
  double glyphSize = 36;
  QColor color;

  bool operator==(const GroupMapPinLook&) const = default;
};

GroupMapPinLook groupMapPinLook(bool mine, const QWidget* palette);

class GroupMapPin : public TapTarget {
  Q_OBJECT

 public:
  static constexpr int kSize = 40;

  GroupMapPin(qint64 groupId, bool mine, std::function<void()> onTap, QWidget* parent = nullptr);

  qint64 groupId() const { return groupId_; }
  bool isMine() const { return mine_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  qint64 groupId_;
  bool mine_;
};

class GroupMapClusterBubble : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSize = 40;

  explicit GroupMapClusterBubble(int count, QWidget* parent = nullptr);

  int count() const { return count_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int count_;
};

class GroupMapMyLocationDot : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSize = 44;

  explicit GroupMapMyLocationDot(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace halvoren
