#include "app/core/ui/media/painted_pictures.h"

#include <QtCore/QHash>

#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtWidgets/QWidget>
#include <algorithm>

namespace halvoren {

namespace {

// A note dropped before a paint stays as the one before, until its box paints again.
struct Note {
  PaintedPicture picture;
  bool current = true;
};

bool noted = false;

std::function<void()>& listener() {
  static std::function<void()> onChange;
  return onChange;
}

QHash<const QWidget*, QList<Note>>& notes() {
  static QHash<const QWidget*, QList<Note>> all;
  return all;
}

}  // namespace

QString pictureStateName(PictureState state) {
  switch (state) {
    case PictureState::placeholder:
      return QStringLiteral("placeholder");
    case PictureState::loading:
      return QStringLiteral("loading");
    case PictureState::image:
      return QStringLiteral("image");
  }
  return QStringLiteral("placeholder");
}

void setPaintedPicturesNoted(bool on, std::function<void()> onChange) {
  noted = on;
  listener() = on ? std::move(onChange) : std::function<void()>();
  if (!on) notes().clear();
}

bool paintedPicturesNoted() { return noted; }

void PaintedPictureNotes::note(const QPainter& painter, const QRectF& box, PictureState state) {
  if (!noted) return;
  QPaintDevice* device = painter.device();
  if (device == nullptr || device->devType() != QInternal::Widget) return;
  const auto* widget = static_cast<const QWidget*>(device);
  const QRect mapped = painter.worldTransform().mapRect(box).toAlignedRect();
  auto found = notes().find(widget);
  if (found == notes().end()) {
    found = notes().insert(widget, {});
    // A widget that goes takes its notes with it.
    QObject::connect(widget, &QObject::destroyed, [widget] { notes().remove(widget); });
  }
  bool changed = true;
  auto same =
      std::find_if(found->begin(), found->end(), [&](const Note& n) { return n.picture.box == mapped; });
  if (same != found->end()) {
    changed = same->picture.state != state;
    same->picture.state = state;
    same->current = true;
  } else {
    found->append(Note{PaintedPicture{mapped, state}});
  }
  if (changed && listener()) listener()();
}

void forgetPaintedPictures(const QWidget* widget, const QRegion& region) {
  if (!noted) return;
  const auto found = notes().find(widget);
  if (found == notes().end()) return;
  for (Note& note : *found) {
    if (region.isEmpty() || region.intersects(note.picture.box)) note.current = false;
  }
}

QList<PaintedPicture> paintedPicturesOf(const QWidget* widget) {
  QList<PaintedPicture> current;
  for (const Note& note : notes().value(widget)) {
    if (note.current) current.append(note.picture);
  }
  return current;
}

}  // namespace halvoren
