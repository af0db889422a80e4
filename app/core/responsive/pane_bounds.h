// PaneBounds: marks the area of one pane, so that overlays opened from inside it (action menus) can place
// themselves within the pane rather than the whole window.
//
//   auto* bounds = new PaneBounds(detail, this);
//   if (auto rect = PaneBounds::maybeOf(messageRow)) menu->placeInside(*rect);
//
// UI thread only. Owns its child.
#pragma once

#include <QtCore/QRect>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class PaneBounds : public QWidget {
  Q_OBJECT

 public:
  explicit PaneBounds(QWidget* child, QWidget* parent = nullptr);

  // The rectangle, in global coordinates, of the nearest PaneBounds around `widget`; absent without one, or
  // while that pane is not shown or has no size yet.
  static std::optional<QRect> maybeOf(const QWidget* widget);

  QWidget* child() const { return child_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* child_;
};

}  // namespace halvoren
