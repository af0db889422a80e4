// RowPictures: the avatar pictures of a painted list (rows of a VirtualListView, which have no avatar widget
// of their own): each picture is asked for once through the window's AvatarImages when a row first paints
// it, and the model repaints when it arrives. Until then, when it fails, without AvatarImages and for a URL
// that makes no thumbnail, rows paint the initials.
//
//   RowPictures pictures_{96, [this] { emit repaintRequested(); }};
//   pictures_.paintAvatar(p, circle, box, {name, initials, seed, avatarUrl}, view);
//
// At most kKept pictures are kept (all dropped when one more comes): the rows of a long list scrolled through
// do not all stay decoded. UI thread only; a load that ends after the owner is gone changes nothing.
#pragma once

#include "foundation/async/lifetime.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtGui/QPainterPath>

#include <functional>
#include <optional>

class QPainter;
class QWidget;

namespace halvoren {

// What stands in the avatar circle: the picture of `url`, else `initials` on the colour of `seed`.
struct RowAvatar {
  QString initials;
  qint64 seed = 0;
  std::optional<QString> url;
};

class RowPictures {
 public:
  static constexpr int kKept = 256;

  // `thumbSize`: the server thumbnail asked for; `onArrived` runs when a picture has come (to repaint).
  RowPictures(int thumbSize, std::function<void()> onArrived);

  // The loaded picture of `url` for an avatar of `size` logical pixels at the view's pixel density, or none;
  // asks for it once when it is not in memory.
  std::optional<QImage> pictureOf(const QString& url, double size, const QWidget* view) const;
  // Paints the picture into `shape` (scaled to cover `box`), or the initials on their colour. True when the
  // picture was painted.
  bool paintAvatar(QPainter& p, const QPainterPath& shape, const QRectF& box, const RowAvatar& avatar,
                   const QWidget* view) const;

 private:
  void keep(const QString& key, QImage image) const;

  int thumbSize_;
  std::function<void()> onArrived_;
  mutable QHash<QString, QImage> pictures_;  // by decode edge and url
  mutable QSet<QString> requested_;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
