// RealtimeHealthBanner: a card telling the user that live updates are late (degraded) or absent (down).
//
//   if (health is down or degraded) layout->addWidget(new RealtimeHealthBanner(health == down, this));
//
// Its texts are its own, in English or Russian by the widget's locale. A screen reader hears it as an alert
// (its title, the body as its description) when it shows.
//
// UI thread only.
#pragma once

#include "app/core/ui/common/accessible_control.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class RealtimeHealthBanner : public QWidget, public AccessibleControl {
  Q_OBJECT

 public:
  explicit RealtimeHealthBanner(bool down, QWidget* parent = nullptr);

  bool down() const { return down_; }
  QString title() const;
  QString body() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override { return QSize(343, heightForWidth(343)); }

  QAccessible::Role accessibleRole() const override { return QAccessible::AlertMessage; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool down_;
};

}  // namespace halvoren
