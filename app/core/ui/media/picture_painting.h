// paintPicture: the one way a loaded picture (a face, a photo, a poster, a banner) reaches the screen. It draws
// the image into its frame (covering, fitting or filling the box, cut to the frame's shape), or, while there is
// no image, the painter's own placeholder; and it notes what showed for the test trace (painted_pictures.h),
// so no picture view can show a broken picture unseen.
//
//   const PictureFrame frame{.box = box, .clip = roundedRect(box, 12)};
//   paintPicture(p, frame, image_ ? &*image_ : nullptr, loading_ ? PictureState::loading
//                                                                : PictureState::placeholder,
//                [&] { p.fillPath(frame.clip, colors.fillTertiary); });
//
// The painter's render hints (smooth scaling) and opacity are the caller's; the painter's state is as it was
// when paintPicture returns. UI thread only.
#pragma once

#include "app/core/ui/media/painted_pictures.h"

#include <QtCore/QRectF>
#include <QtGui/QPainterPath>

#include <functional>

class QImage;
class QPainter;

namespace halvoren {

enum class PictureFit {
  cover,    // scaled to fill the box, the overflow cut evenly around the centre
  contain,  // scaled to fit inside the box, centred
  fill,     // stretched to the box
};

struct PictureFrame {
  QRectF box;              // where the picture shows, in the painter's coordinates; what the trace notes
  QPainterPath clip = {};  // the shape the image is cut to, within the painter's clip
  PictureFit fit = PictureFit::cover;
  // Without a clip, a cover image is drawn as the part of it that falls in the box, unless the painter's own
  // clip already cuts it to its shape: then the image is drawn whole and that clip cuts it.
  bool painterClips = false;
};

// Draws `image` (when it is there and not null) into `frame` and notes it as shown; else runs `placeholder`
// (may be empty: nothing drawn) and notes `missing`, which says whether the image is still on its way.
// Returns whether the image was drawn.
bool paintPicture(QPainter& painter, const PictureFrame& frame, const QImage* image,
                  PictureState missing = PictureState::placeholder,
                  const std::function<void()>& placeholder = {});

// Where `fit` puts an image of `size` for `box`.
QRectF pictureTarget(const QSizeF& size, const QRectF& box, PictureFit fit);

}  // namespace halvoren
