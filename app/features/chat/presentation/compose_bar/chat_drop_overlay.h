// ChatDropOverlay: the highlight shown over a conversation while files are dragged over it: a veil over the
// whole screen and a rounded box with an icon and a caption. It never takes the mouse, so the drag events
// reach the screen beneath.
//
//   auto* overlay = new ChatDropOverlay(this);
//   overlay->setGeometry(rect()); overlay->show();   // on drag enter; hide() on leave or drop
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

class ChatDropOverlay : public QWidget {
  Q_OBJECT

 public:
  explicit ChatDropOverlay(QWidget* parent = nullptr);

  // The caption in the box, in the widget's language.
  QString text() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace halvoren
