// PublicPanel: a rounded box of an event's public page with the kit's fill and a thin outline, behind a
// registration's state or a session of the programme. The caller lays its content out inside.
//
//   auto* box = new PublicPanel(this);
//   auto* inner = new QVBoxLayout(box);
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

class PublicPanel : public QWidget {
 public:
  explicit PublicPanel(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace halvoren
