// MapAttribution: the small box in a map's corner that names where the map's data comes from; the text is
// underlined like a link and a click (or Enter / Space when focused) runs the action, usually opening the
// data's licence page. Its colours follow the theme; the map under it does not.
//
//   auto* box = new MapAttribution(map);
//   box->setContent(u"OpenStreetMap contributors"_s, [] { openLicence(); });
//
// UI thread only.
#pragma once

#include "app/core/ui/common/accessible_control.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class MapAttribution : public QWidget, public AccessibleControl {
  Q_OBJECT

 public:
  explicit MapAttribution(QWidget* parent = nullptr);

  void setContent(QString text, std::function<void()> onClick);
  QString text() const { return text_; }

  QSize sizeHint() const override;

  // A link that a screen reader can follow.
  QAccessible::Role accessibleRole() const override { return QAccessible::Link; }
  bool accessiblePressable() const override { return bool(onClick_); }
  void accessiblePress() override {
    if (onClick_) onClick_();
  }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QFont textFont() const;

  QString text_;
  std::function<void()> onClick_;
  bool pressed_ = false;
};

}  // namespace halvoren
