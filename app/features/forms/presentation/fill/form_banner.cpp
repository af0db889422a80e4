#include "app/features/forms/presentation/fill/form_banner.h"

#include "app/core/storage/media_cache/image_loader.h"
#include "app/core/storage/media_cache/media_file_cache_providers.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/media/picture_painting.h"
#include "app/features/forms/application/form_image_sources.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QScreen>

#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

FormBanner::FormBanner(foundation::ProviderContainer& container, const std::optional<QString>& reference,
                       QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(u"form-banner"_s);
  // A blank reference shows nothing without asking for an address.
  if (reference && !reference->trimmed().isEmpty()) source_ = formBannerImage(container, reference);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  if (!source_) setFixedHeight(0);
}

FormBanner::~FormBanner() { lifetime_.end(); }

int FormBanner::heightForWidth(int width) const {
  if (showsNothing()) return 0;
  return static_cast<int>(std::lround(width * 9.0 / 16.0));
}

QSize FormBanner::sizeHint() const {
  if (showsNothing()) return QSize(0, 0);
  return QSize(448, heightForWidth(448));
}

int FormBanner::decodeWidth() const {
  const QScreen* shown = screen();
  if (!shown) return 0;
  return static_cast<int>(std::ceil(shown->geometry().width() * shown->devicePixelRatio()));
}

void FormBanner::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (started_ || !source_) return;
  started_ = true;
  std::shared_ptr<ImageLoader> loader = container_.read(imageLoaderProvider);
  if (!loader) return;
  if (std::optional<QImage> hit = loader->cached(*source_, decodeWidth())) {
    image_ = *hit;
    update();
    return;
  }
  foundation::spawn(load(), u"[FormBanner]"_s);
}

QCoro::Task<> FormBanner::load() {
  auto alive = lifetime_.token();
  std::shared_ptr<ImageLoader> loader = container_.read(imageLoaderProvider);
  const ImageSource source = *source_;
  const int width = decodeWidth();
  QImage image;
  bool failed = false;
  try {
    image = co_await loader->load(source, width);
  } catch (...) {
    failed = true;
  }
  if (!alive) co_return;
  if (failed || image.isNull()) {
    // A banner that cannot be fetched disappears rather than showing an error.
    failed_ = true;
    setFixedHeight(0);
    updateGeometry();
    co_return;
  }
  image_ = image;
  update();
}

void FormBanner::paintEvent(QPaintEvent*) {
  if (showsNothing() || width() <= 0 || height() <= 0) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
  p.setClipPath(clip);
  p.fillRect(rect(), kitColors(this).fillTertiary);
  paintPicture(p, PictureFrame{.box = QRectF(rect()), .painterClips = true}, &image_);
}

}  // namespace halvoren
