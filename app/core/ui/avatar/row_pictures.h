// RowPictures: the pictures of a painted list (rows of a VirtualListView, which have no image widget of their
// own): avatars, or any other server thumbnail (an event's logo) named by the list's thumbnail rule. Each
// picture is asked for once through the window's AvatarImages when a row first paints it, and the model
// repaints when it arrives. Until then, when it fails, without AvatarImages and for a source that makes no
// thumbnail, avatars paint the initials and other pictures nothing.
//
//   RowPictures pictures_{96, [this] { emit repaintRequested(); }};
//   pictures_.paintAvatar(p, circle, box, {name, initials, seed, avatarUrl}, view);
//
//   RowPictures logos_{96, [this] { emit repaintRequested(); }, eventLogoRowThumb};
//   logos_.paintPicture(p, roundedSquare, box, event.logoKey, view);
//
// At most kKept pictures are kept (all dropped when one more comes): the rows of a long list scrolled through
// do not all stay decoded. UI thread only; a load that ends after the owner is gone changes nothing.
#pragma once

#include "app/core/auth/media_urls.h"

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

// The server thumbnail a picture is loaded from, and its key in the media cache.
struct RowThumb {
  QString url;
  std::optional<QString> cacheKey;
};
// The thumbnail of `source` (an avatar key, an event media key) at `size` pixels, or none when it makes none.
using RowThumbOf =
    std::function<std::optional<RowThumb>(const QString& source, int size, const MediaUrlBases& bases)>;
// The avatars' thumbnails: the rule RowPictures follows unless it is given another.
std::optional<RowThumb> avatarRowThumb(const QString& key, int size, const MediaUrlBases& bases);

class RowPictures {
 public:
  static constexpr int kKept = 256;

  // `thumbSize`: the server thumbnail asked for; `onArrived` runs when a picture has come (to repaint);
  // `thumbOf`: where a source's thumbnail is (the avatars' by default).
  RowPictures(int thumbSize, std::function<void()> onArrived, RowThumbOf thumbOf = avatarRowThumb);

  // The loaded picture of `source` for a box of `size` logical pixels at the view's pixel density, or none;
  // asks for it once when it is not in memory.
  std::optional<QImage> pictureOf(const QString& source, double size, const QWidget* view) const;
  // Paints the picture of `source` into `shape`, scaled to cover `box`; false, with nothing painted, while
  // there is none.
  bool paintPicture(QPainter& p, const QPainterPath& shape, const QRectF& box, const QString& source,
                    const QWidget* view) const;
  // Paints the picture into `shape` (scaled to cover `box`), or the initials on their colour. True when the
  // picture was painted.
  bool paintAvatar(QPainter& p, const QPainterPath& shape, const QRectF& box, const RowAvatar& avatar,
                   const QWidget* view) const;

 private:
  void keep(const QString& key, QImage image) const;
  QString keptKey(const QString& source, double size, const QWidget* view) const;

  int thumbSize_;
  std::function<void()> onArrived_;
  RowThumbOf thumbOf_;
  mutable QHash<QString, QImage> pictures_;  // by decode edge and url
  mutable QSet<QString> requested_;
  mutable QSet<QString> loading_;  // asked for and not come (nor failed) yet
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
