#include "app/core/ui/avatar/halvoren_avatar_picker.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/media/picture_painting.h"
#include "app/l10n/kit_strings.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>

namespace halvoren {

namespace {
constexpr TextStyle kInitialsStyle{34, QFont::Bold, 0.4};
constexpr double kRing = 36;
constexpr double kStroke = 3;
constexpr double kVeilOpacity = 0.4;
constexpr double kTrackOpacity = 0.2;
}  // namespace

HalvorenAvatarPicker::HalvorenAvatarPicker(QString initials, QWidget* parent)
    : TapTarget(parent), initials_(std::move(initials)) {
  setObjectName(QStringLiteral("halvoren-avatar-picker"));
  setFixedSize(kSize, kSize);
  updateAccessibleName();
}

void HalvorenAvatarPicker::setInitials(const QString& initials) {
  initials_ = initials;
  update();
}

void HalvorenAvatarPicker::setImage(std::optional<QImage> image) {
  image_ = std::move(image);
  update();
}

void HalvorenAvatarPicker::setProgress(double progress) {
  progress_ = std::clamp(progress, 0.0, 1.0);
  update();
}

void HalvorenAvatarPicker::setStatus(AvatarPickerStatus status) {
  status_ = status;
  updateAccessibleName();
  update();
}

void HalvorenAvatarPicker::callbacksChanged() { updateAccessibleName(); }

void HalvorenAvatarPicker::updateAccessibleName() {
  switch (status_) {
    case AvatarPickerStatus::empty:
      setAccessibleName(KitStrings::of(this).kitAvatarPickerAdd());
      break;
    case AvatarPickerStatus::picked:
      setAccessibleName(KitStrings::of(this).kitAvatarPickerChange());
      break;
    case AvatarPickerStatus::uploading:
      setAccessibleName(KitStrings::of(this).kitAvatarPickerUploading());
      break;
    case AvatarPickerStatus::failed:
      setAccessibleName(KitStrings::of(this).kitAvatarPickerRetry());
      break;
  }
}

void HalvorenAvatarPicker::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const auto c = colors(this);
  const QRectF box(0, 0, kSize, kSize);
  QPainterPath circle;
  circle.addEllipse(box);
  if (!paintPicture(p, PictureFrame{.box = box, .clip = circle}, image_ ? &*image_ : nullptr)) {
    p.fillPath(circle, c.accent);
    const PictureOfAName picture(p);
    drawText(p, box, initials_, kitFont(this, kInitialsStyle), c.onAccent,
             {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
  }
  if (status_ == AvatarPickerStatus::uploading) {
    p.fillPath(circle, withOpacity(c.textPrimary, kVeilOpacity));
    const QRectF ring(box.center().x() - kRing / 2 + kStroke / 2, box.center().y() - kRing / 2 + kStroke / 2,
                      kRing - kStroke, kRing - kStroke);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withOpacity(c.onAccent, kTrackOpacity), kStroke));
    p.drawEllipse(ring);
    p.setPen(QPen(c.onAccent, kStroke, Qt::SolidLine, Qt::FlatCap));
    // Qt angles are in 1/16 degree, counter-clockwise from three o'clock; progress runs clockwise from noon.
    p.drawArc(ring, 90 * 16, -static_cast<int>(progress_ * 360 * 16));
  }
  paintInk(p, circle);
}

}  // namespace halvoren
