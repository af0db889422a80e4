#include "app/features/chat/presentation/composer/recording_bar.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/glass/glass_surface.h"
#include "app/features/chat/presentation/composer/recording_waveform.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace halvoren {

namespace {
constexpr double kInset = 12;
constexpr double kDot = 10;
constexpr double kAfterDot = 8;
constexpr double kAfterTime = 10;
constexpr double kBeforeHint = 8;
constexpr double kBarGlassRadius = 21;
}  // namespace

RecordingBar::RecordingBar(QWidget* parent) : QWidget(parent), waveform_(new RecordingWaveformView(this)) {
  setObjectName(QStringLiteral("composer-recording-bar"));
  setFixedHeight(44);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  applyGlassShadow(this, kBarGlassRadius);
}

void RecordingBar::setState(const VoiceRecorderState& state) {
  state_ = state;
  waveform_->setLevels(state.waveform);
  layOut();
  update();
}

void RecordingBar::setLabels(const VoiceComposerLabels& labels) {
  labels_ = labels;
  layOut();
  update();
}

void RecordingBar::setShowSlideHint(bool show) {
  showSlideHint_ = show;
  layOut();
  update();
}

double RecordingBar::timeWidth() const {
  // Wide enough for "00:00" so the waveform does not shift as the seconds tick.
  const QString sample = elapsedText().size() > 5 ? elapsedText() : QStringLiteral("00:00");
  return std::ceil(textWidth(sample, kitFont(this, TextStyles::caption)));
}

double RecordingBar::slideHintWidth() const {
  if (!showsSlideHint()) return 0;
  const double natural =
      std::ceil(textWidth(labels_.slideToCancelHint, kitFont(this, TextStyles::caption2Semibold)));
  return std::min(natural, width() * 0.5);
}

void RecordingBar::layOut() {
  const double left = kInset + kDot + kAfterDot + timeWidth() + kAfterTime;
  const double hint = slideHintWidth();
  const double right = width() - kInset - (hint > 0 ? hint + kBeforeHint : 0);
  waveform_->setGeometry(QRectF(left, 12, std::max(0.0, right - left), height() - 24).toRect());
  waveform_->setVisible(!state_.isCancelling);
  waveform_->setColor(colors(this).destructive);
}

void RecordingBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOut();
}

void RecordingBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) layOut();
}

void RecordingBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintGlass(p, this, QRectF(rect()), kBarGlassRadius);
  const auto c = colors(this);
  const auto k = kitColors(this);
  const double mid = height() / 2.0;
  p.setPen(Qt::NoPen);
  p.setBrush(c.destructive);
  p.drawEllipse(QRectF(kInset, mid - kDot / 2, kDot, kDot));
  const QFont caption = kitFont(this, TextStyles::caption);
  const double timeLeft = kInset + kDot + kAfterDot;
  drawText(p, QRectF(timeLeft, 0, timeWidth(), height()), elapsedText(), caption, k.labelPrimary,
           {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
  const QRectF middle = waveform_->geometry();
  if (state_.isCancelling) {
    const QRectF box(middle.left(), 0, width() - kInset - middle.left(), height());
    drawText(p, box, labels_.releaseToCancelHint, caption, c.destructive,
             {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
  }
  if (showsSlideHint()) {
    const double w = slideHintWidth();
    drawText(p, QRectF(width() - kInset - w, 0, w, height()), labels_.slideToCancelHint,
             kitFont(this, TextStyles::caption2Semibold), k.labelSecondary,
             {.maxLines = 1, .alignment = Qt::AlignRight | Qt::AlignVCenter, .wrap = false});
  }
}

}  // namespace halvoren
