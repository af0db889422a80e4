// PaintedPictures: what the picture views of the window last painted, for the test trace: each painted
// picture's box and whether it showed the placeholder (initials, a plain fill), waited for its image
// (the placeholder still shows) or showed the image itself.
//
//   setPaintedPicturesNoted(true);                                         // the test trace, once
//   paintPicture(p, frame, &image);             // in paint code: draws and notes (picture_painting.h)
//   forgetPaintedPictures(widget, paintEvent->region());                   // before the widget paints again
//   for (const PaintedPicture& picture : paintedPicturesOf(widget)) ...
//
// The box is taken through the painter's transform into the coordinates of the widget being painted (the
// painter's device), so rows painted by a list land where they show. A picture that paints as it did before
// is no change; the listener hears of the others (a picture that came, one that failed). Off unless turned
// on: a note then costs one test of a flag. UI thread only.
#pragma once

#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <functional>

class QImage;
class QPainter;
class QRegion;
class QWidget;

namespace halvoren {

enum class PictureState { placeholder, loading, image };

// "placeholder", "loading", "image".
QString pictureStateName(PictureState state);

struct PaintedPicture {
  QRect box;  // in the painted widget's coordinates
  PictureState state = PictureState::placeholder;
};

// `onChange` (may be empty) runs after a note that differs from what that box showed before.
void setPaintedPicturesNoted(bool noted, std::function<void()> onChange = {});
bool paintedPicturesNoted();

struct PictureFrame;

// The notes are written by paintPicture alone: a view that drew a picture by other means would be missing from
// the trace, and the tour could not tell its picture broken.
class PaintedPictureNotes {
  friend bool paintPicture(QPainter& painter, const PictureFrame& frame, const QImage* image,
                           PictureState missing, const std::function<void()>& placeholder);

  // Notes that `painter`, painting a widget, drew a picture in `box` (the painter's coordinates) in `state`;
  // a later note of the same box replaces it. Nothing when notes are off or the painter paints no widget.
  static void note(const QPainter& painter, const QRectF& box, PictureState state);
};

// Drops the notes of `widget` inside `region`, which it is about to paint anew (all of them for an empty
// region); what they showed is kept to tell a change.
void forgetPaintedPictures(const QWidget* widget, const QRegion& region);
QList<PaintedPicture> paintedPicturesOf(const QWidget* widget);

}  // namespace halvoren
