#include "app/features/chat/presentation/file_preview/audio_preview_body.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/common/tap_target.h"
#include "app/features/chat/application/voice/voice_player_controller.h"
#include "app/features/chat/presentation/file_preview/file_preview_icon.h"
#include "app/l10n/chat_file_preview_strings.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>
#include <QtWidgets/QSlider>

#include <algorithm>
#include <chrono>

namespace halvoren {

namespace {

constexpr int kDisc = 96;
const QString kAudioArea = QStringLiteral("[AudioPreview]");

QString minutesSeconds(foundation::Duration d) {
  const qint64 seconds = std::max<qint64>(0, std::chrono::duration_cast<std::chrono::seconds>(d).count());
  return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

class PlayControl : public TapTarget {
 public:
  PlayControl(AudioPreviewBody* body) : TapTarget(body), body_(body) {
    setObjectName(QStringLiteral("audioPlayControl"));
    setFixedSize(kDisc, kDisc);
    setCursor(Qt::PointingHandCursor);
  }
  bool loading = false;

  // Read as what a press does now, as its glyph shows it.
  QString accessibleText() const override {
    const ChatFilePreviewStrings s = ChatFilePreviewStrings::of(this);
    if (body_->isFailed()) return s.filePreviewTryAgain();
    return body_->isPlaying() || loading ? s.filePreviewPause() : s.filePreviewPlay();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath disc;
    disc.addEllipse(QRectF(rect()));
    p.fillPath(disc, body_->isFailed() ? kitColors(this).red : colors(this).accent);
    if (!loading) {
      const char32_t glyph = body_->isFailed()    ? FilePreviewGlyphs::retry
                             : body_->isPlaying() ? FilePreviewGlyphs::pause
                                                  : FilePreviewGlyphs::play;
      paintIcon(p, QRectF(rect()), glyph, 28, Qt::white, IconStyle::fill);
    }
    paintInk(p, disc);
  }

 private:
  AudioPreviewBody* body_;
};

}  // namespace

QString audioPreviewTimeText(const VoicePlayerState& state, qint64 clipId) {
  const bool current = state.clipId == clipId;
  const bool active =
      current && state.status != VoicePlayStatus::idle && state.status != VoicePlayStatus::error;
  if (!active) return QString();
  return minutesSeconds(state.position) + QStringLiteral(" / ") + minutesSeconds(state.duration);
}

AudioPreviewBody::AudioPreviewBody(foundation::ProviderContainer& container, AudioPreviewArgs args,
                                   QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      args_(std::move(args)),
      control_(new PlayControl(this)),
      spinner_(new Spinner(control_)),
      slider_(new QSlider(Qt::Horizontal, this)) {
  setObjectName(QStringLiteral("audio-preview"));
  player_ = scope_.read(voicePlayerControllerProvider.notifier());
  control_->setOnTap([this] { toggle(); });
  spinner_->setStyle(Qt::white, 2);
  spinner_->setGeometry((kDisc - 24) / 2, (kDisc - 24) / 2, 24, 24);
  slider_->setObjectName(QStringLiteral("audio-preview-slider"));
  slider_->setRange(0, 1000);
  // Every change while dragging seeks, not only the end of the drag.
  connect(slider_, &QSlider::valueChanged, this, [this](int value) {
    if (!seeking_) seek(value / 1000.0);
  });
  scope_.watch(voicePlayerControllerProvider, [this](const VoicePlayerState& s) { render(s); });
}

AudioPreviewBody::~AudioPreviewBody() {
  if (player_) player_->pauseIfCurrent(args_.clipId);
}

bool AudioPreviewBody::isCurrent() const { return state_.clipId == args_.clipId; }
bool AudioPreviewBody::isFailed() const { return isCurrent() && state_.status == VoicePlayStatus::error; }
bool AudioPreviewBody::isPlaying() const { return isCurrent() && state_.status == VoicePlayStatus::playing; }
bool AudioPreviewBody::isActive() const {
  return isCurrent() && state_.status != VoicePlayStatus::idle && !isFailed();
}
bool AudioPreviewBody::sliderEnabled() const { return slider_->isEnabled(); }
QString AudioPreviewBody::timeText() const { return audioPreviewTimeText(state_, args_.clipId); }
double AudioPreviewBody::progress() const {
  return isCurrent() ? std::clamp(state_.progressFor(args_.clipId), 0.0, 1.0) : 0.0;
}

void AudioPreviewBody::toggle() {
  foundation::spawn(player_->toggle(args_.clipId, args_.url, args_.cacheKey), kAudioArea);
}

void AudioPreviewBody::seek(double fraction) { player_->seekFraction(args_.clipId, fraction); }

void AudioPreviewBody::render(const VoicePlayerState& state) {
  state_ = state;
  static_cast<PlayControl*>(control_)->loading = isCurrent() && state.status == VoicePlayStatus::loading;
  spinner_->setVisible(static_cast<PlayControl*>(control_)->loading);
  seeking_ = true;
  slider_->setValue(static_cast<int>(progress() * 1000));
  seeking_ = false;
  slider_->setEnabled(isActive());
  if (const QString said = static_cast<PlayControl*>(control_)->accessibleText(); said != controlSaid_) {
    controlSaid_ = said;
    notifyAccessibleName(control_);
  }
  control_->update();
  update();
}

void AudioPreviewBody::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int contentH = kDisc + 20 + 24 + 16 + 24 + 20;
  const int top = std::max(24, (height() - contentH) / 2);
  control_->move((width() - kDisc) / 2, top);
  slider_->setGeometry(24, top + kDisc + 20 + 24 + 16, width() - 48, 24);
}

void AudioPreviewBody::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int top = control_->y() + kDisc + 20;
  const TextOptions one{.maxLines = 1, .alignment = Qt::AlignHCenter | Qt::AlignTop, .wrap = false};
  drawText(p, QRectF(24, top, width() - 48, 24), args_.title, kitFont(this, TextStyles::headline),
           kitColors(this).labelPrimary, one);
  drawText(p, QRectF(24, slider_->geometry().bottom() + 2, width() - 48, 20), timeText(),
           kitFont(this, TextStyles::caption), kitColors(this).labelTertiary, one);
}

}  // namespace halvoren
