#include "app/features/chat/presentation/composer/voice_record_button.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/glass/glass_surface.h"
#include "app/features/chat/application/voice/voice_recorder_controller.h"
#include "app/features/chat/presentation/composer/composer_glyphs.h"
#include "app/features/chat/presentation/composer/voice_record_blob.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QStyleHints>
#include <QtWidgets/QApplication>

namespace halvoren {

namespace {
const QString kRecordArea = QStringLiteral("[VoiceRecordButton]");
}  // namespace

VoiceRecordButton::VoiceRecordButton(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this), press_(this, PressEffect::grow, PressHaptic::none) {
  setObjectName(QStringLiteral("mic"));
  setFixedSize(44, 44);
  setCursor(Qt::PointingHandCursor);
  // Tab reaches it as any button; Space or Enter starts the hands-free recording that a tap starts.
  setFocusPolicy(Qt::StrongFocus);
  installKitAccessibility();
  watchFocusModality();
  applyGlassShadow(this, std::nullopt);
  scope_.watch(voiceRecorderControllerProvider, [this](const VoiceRecorderState& s) { onRecorderState(s); });
}

VoiceRecordButton::~VoiceRecordButton() {
  lifetime_.end();
  if (blob_) blob_->deleteLater();
}

foundation::Duration VoiceRecordButton::longPressDelay() {
  return foundation::Duration(QGuiApplication::styleHints()->mousePressAndHoldInterval());
}

void VoiceRecordButton::setSemanticLabel(const QString& label) {
  setAccessibleName(label);
  setToolTip(label);
}

std::shared_ptr<VoiceRecorderController> VoiceRecordButton::recorder() const {
  return scope_.read(voiceRecorderControllerProvider.notifier());
}

void VoiceRecordButton::onRecorderState(const VoiceRecorderState& state) {
  const bool holding = state.isRecording && !state.locked;
  if (holding != holding_) onHoldRecordingChanged(holding);
  if (blob_) {
    // The composer may have moved the button since the hold began.
    blob_->setAnchor(mapTo(window(), rect().center()));
    const double level = state.waveform.isEmpty() ? 0.0 : state.waveform.last() / 100.0;
    VoiceRecordBlob::Inputs in = blob_->inputs();
    in.level = level;
    in.cancelling = state.isCancelling;
    blob_->setInputs(in);
  }
  update();
}

void VoiceRecordButton::onHoldRecordingChanged(bool holding) {
  holding_ = holding;
  if (holding) {
    if (!blob_) {
      blob_ = new VoiceRecordBlob(window());
      QPointer<VoiceRecordBlob> blob = blob_;
      blob_->setOnDismissed([blob] {
        if (blob) blob->deleteLater();
      });
    }
    blob_->setAnchor(mapTo(window(), rect().center()));
    blob_->setDragDx(dragDx_);
    blob_->show();
    blob_->raise();
    VoiceRecordBlob::Inputs in = blob_->inputs();
    in.active = true;
    blob_->setInputs(in);
  } else if (blob_) {
    VoiceRecordBlob::Inputs in = blob_->inputs();
    in.active = false;
    blob_->setInputs(in);
  }
}

void VoiceRecordButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The blob takes the microphone's place while a held recording runs.
  p.setOpacity(holding_ ? 0.0 : 1.0);
  press_.applyScale(p, QRectF(rect()));
  paintGlass(p, this, QRectF(rect()), std::nullopt);
  paintIcon(p, QRectF(rect()), composer_glyphs::microphone, 24, kitColors(this).textStrong);
  if (showsFocusRing(this)) paintFocusRing(p, this, QRectF(rect()), height() / 2.0);
}

void VoiceRecordButton::accessiblePress() {
  if (!pointerDown_) foundation::spawn(tapStart(), kRecordArea);
}

void VoiceRecordButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pointerDown_ = true;
  longPressed_ = false;
  pressOrigin_ = event->position().toPoint();
  longPressTimer_ = clockOf(this).singleShot(longPressDelay(), [this] { onLongPress(); });
  event->accept();
}

void VoiceRecordButton::mouseMoveEvent(QMouseEvent* event) {
  if (!pointerDown_) return;
  const QPoint delta = event->position().toPoint() - pressOrigin_;
  if (!longPressed_) {
    // A pointer that wanders off before the press is held is neither a tap nor a hold.
    if (delta.manhattanLength() > QApplication::startDragDistance()) {
      pointerDown_ = false;
      longPressTimer_.cancel();
      foundation::spawn(abandonPress(), kRecordArea);
    }
    return;
  }
  dragDx_ = delta.x();
  if (blob_) blob_->setDragDx(dragDx_);
  recorder()->setCancelling(dragDx_ < kCancelThreshold);
}

void VoiceRecordButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pointerDown_) return;
  pointerDown_ = false;
  longPressTimer_.cancel();
  if (longPressed_) {
    if (starting_) {
      releasedWhileStarting_ = true;  // ended once the start is confirmed
    } else {
      foundation::spawn(holdEnd(), kRecordArea);
    }
  } else {
    foundation::spawn(tapStart(), kRecordArea);
  }
}

void VoiceRecordButton::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter)
    return QWidget::keyPressEvent(event);
  event->accept();
  if (!event->isAutoRepeat() && !pointerDown_) foundation::spawn(tapStart(), kRecordArea);
}

void VoiceRecordButton::onLongPress() {
  if (!pointerDown_) return;
  longPressed_ = true;
  foundation::spawn(holdStart(), kRecordArea);
}

void VoiceRecordButton::resetDrag() {
  dragDx_ = 0;
  if (blob_) blob_->setDragDx(0);
}

QCoro::Task<> VoiceRecordButton::tapStart() {
  auto alive = lifetime_.token();
  std::shared_ptr<VoiceRecorderController> rec = recorder();
  if (starting_ || rec->state().isRecording) co_return;
  starting_ = true;
  const bool started = co_await rec->start(true);
  if (!alive) co_return;
  starting_ = false;
  if (!started) showMicDenied();
}

QCoro::Task<> VoiceRecordButton::holdStart() {
  auto alive = lifetime_.token();
  if (starting_) co_return;
  std::shared_ptr<VoiceRecorderController> rec = recorder();
  starting_ = true;
  releasedWhileStarting_ = false;
  resetDrag();
  const bool started = co_await rec->start(false);
  if (!alive) co_return;
  starting_ = false;
  if (!started) {
    showMicDenied();
    co_return;
  }
  if (std::exchange(releasedWhileStarting_, false)) co_await holdEnd();
}

QCoro::Task<> VoiceRecordButton::holdEnd() {
  auto alive = lifetime_.token();
  std::shared_ptr<VoiceRecorderController> rec = recorder();
  const VoiceRecorderState before = rec->state();
  std::optional<VoiceRecording> note = co_await rec->stop();
  if (!alive) co_return;
  resetDrag();
  if (note) {
    if (onSendVoice_) onSendVoice_(*note);
  } else if (before.isRecording && !before.isCancelling) {
    showWarning(labels_ ? labels_->tooShortHint : QString());
  }
}

QCoro::Task<> VoiceRecordButton::abandonPress() {
  auto alive = lifetime_.token();
  if (starting_) co_return;
  std::shared_ptr<VoiceRecorderController> rec = recorder();
  if (rec->state().locked) co_return;  // the hands-free recording is the locked row's to end
  co_await rec->stop(true);
  if (!alive) co_return;
  resetDrag();
}

void VoiceRecordButton::showWarning(const QString& text) {
  if (!text.isEmpty()) showAppToast(this, text, {.kind = FeedbackKind::warning});
}

void VoiceRecordButton::showMicDenied() { showWarning(labels_ ? labels_->micDeniedMessage : QString()); }

}  // namespace halvoren
