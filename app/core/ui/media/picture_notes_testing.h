// For tests of picture views: the pictures a widget notes when it paints (painted_pictures.h), read from
// one paint of it, as the test trace reads them from the window's.
//
//   PictureNotesOn notes;
//   const QList<PaintedPicture> shown = picturesPainted(*avatar);  // paints `avatar` once
//   EXPECT_EQ(shown.value(0).state, PictureState::image);
//
// UI thread only.
#pragma once

#include "app/core/ui/media/painted_pictures.h"

#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <functional>
#include <utility>

namespace halvoren {

// Notes kept while it lives.
class PictureNotesOn {
 public:
  PictureNotesOn() { setPaintedPicturesNoted(true); }
  ~PictureNotesOn() { setPaintedPicturesNoted(false); }
  PictureNotesOn(const PictureNotesOn&) = delete;
  PictureNotesOn& operator=(const PictureNotesOn&) = delete;
};

// A widget that paints what the test gives it.
class PaintingWidget : public QWidget {
 public:
  explicit PaintingWidget(std::function<void(QPainter&)> paint) : paint_(std::move(paint)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paint_(p);
  }

 private:
  std::function<void(QPainter&)> paint_;
};

// Paints `widget` (and its children) once into a picture of it and gives what `widget` noted then.
inline QList<PaintedPicture> picturesPainted(QWidget& widget) {
  forgetPaintedPictures(&widget, {});
  (void)widget.grab();
  return paintedPicturesOf(&widget);
}

}  // namespace halvoren
