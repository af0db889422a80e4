#include "app/features/church/presentation/page/video_greeting_card.h"

#include "app/core/storage/media_cache/image_loader.h"
#include "app/core/storage/media_cache/media_file_cache_providers.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/media/picture_painting.h"
#include "app/features/church/presentation/rows/showcase_links.h"
#include "app/l10n/church_page_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QEvent>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kVideoRadius = 26;
constexpr double kVideoBadge = 44;
constexpr double kPlayGlyph = 20;
constexpr char32_t kPlayGlyphCode = 0xE3D0;  // play (filled face)
const QColor kCoverTop(0x2C, 0x2C, 0x34);
const QColor kCoverBottom(0x11, 0x11, 0x14);

}  // namespace

VideoGreetingCard::VideoGreetingCard(foundation::ProviderContainer& container, ShowcaseVideo video,
                                     QWidget* parent)
    : TapTarget(parent),
      container_(container),
      video_(std::move(video)),
      posterUrl_(video_.thumbnailUrl()),
      title_(video_.title.value_or(QString()).trimmed()) {
  setObjectName(u"showcase-video-card"_s);
  setCursor(Qt::PointingHandCursor);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setOnTap([this] {
    if (!video_.url.isEmpty()) openShowcaseLink(container_, video_.url);
  });
  if (posterUrl_) foundation::spawn(loadPoster(), u"[ChurchVideo]"_s);
  syncAccessibleName();
}

void VideoGreetingCard::syncAccessibleName() {
  // The card shows a picture and at most a title: a reader needs to hear what it is.
  const ChurchPageStrings texts = ChurchPageStrings::of(parentWidget() ? parentWidget() : this);
  setAccessibleName(title_.isEmpty() ? texts.churchPageVideoName() : texts.churchPageVideoNamed(title_));
}

void VideoGreetingCard::changeEvent(QEvent* event) {
  TapTarget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange ||
      event->type() == QEvent::ParentChange)
    syncAccessibleName();
}

int VideoGreetingCard::heightForWidth(int width) const { return width * 9 / 16; }

QSize VideoGreetingCard::sizeHint() const { return QSize(360, heightForWidth(360)); }

QCoro::Task<> VideoGreetingCard::loadPoster() {
  auto alive = lifetime_.token();
  // A named source: g++ 12 destroys an aggregate temporary built inside a co_await expression twice.
  const ImageSource source{*posterUrl_, std::nullopt, nullptr};
  std::shared_ptr<ImageLoader> loader = container_.read(imageLoaderProvider);
  const int side = int(std::ceil(720 * devicePixelRatioF()));
  try {
    // A plain GET: a poster is the church's or the video service's picture, never sent the user's token.
    QImage image = co_await loader->load(source, side);
    if (!alive) co_return;
    poster_ = std::move(image);
    update();
  } catch (const std::exception&) {
    // The gradient stays.
  }
}

void VideoGreetingCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF box = rect();
  const QPainterPath frame = roundedRect(box, kVideoRadius);
  p.setClipPath(frame);
  if (poster_ && !poster_->isNull()) p.fillRect(box, Qt::black);
  // The poster fills the frame, its overflow cut evenly.
  paintPicture(p, PictureFrame{.box = box, .painterClips = true}, poster_ ? &*poster_ : nullptr,
               PictureState::placeholder, [&] {
                 QLinearGradient cover(box.topLeft(), box.bottomRight());
                 cover.setColorAt(0, kCoverTop);
                 cover.setColorAt(1, kCoverBottom);
                 p.fillRect(box, cover);
               });
  QLinearGradient shade(QPointF(0, box.height() * 0.55), QPointF(0, box.height()));
  shade.setColorAt(0, QColor(0, 0, 0, 0));
  shade.setColorAt(1, QColor(0, 0, 0, 138));
  p.fillRect(box, shade);
  const QRectF badge(box.center().x() - kVideoBadge / 2, box.center().y() - kVideoBadge / 2, kVideoBadge,
                     kVideoBadge);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 61));
  p.drawEllipse(badge);
  paintIcon(p, badge, kPlayGlyphCode, kPlayGlyph, Qt::white, IconStyle::fill);
  if (!title_.isEmpty()) {
    const QFont font = kitFont(this, TextStyle{13, QFont::DemiBold});
    const double lineHeight = QFontMetricsF(font).height();
    drawText(p, QRectF(12, box.height() - 10 - lineHeight, box.width() - 24, lineHeight), title_, font,
             Qt::white, TextOptions{.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignTop, .wrap = false});
  }
  paintInk(p, frame);
}

}  // namespace halvoren
