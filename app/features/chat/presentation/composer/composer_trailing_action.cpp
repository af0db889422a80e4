#include "app/features/chat/presentation/composer/composer_trailing_action.h"

#include "app/core/motion/clock_animation.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/ui/glass/glass_icon_button.h"
#include "app/core/ui/glass/glass_surface.h"
#include "app/features/chat/presentation/composer/composer_glyphs.h"
#include "app/features/chat/presentation/composer/composer_send_button.h"
#include "app/features/chat/presentation/composer/voice_record_button.h"
#include "app/l10n/chat_composer_strings.h"

#include <QtWidgets/QGraphicsOpacityEffect>

#include <chrono>

namespace halvoren {

using namespace std::chrono_literals;

ComposerTrailingAction::ComposerTrailingAction(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent),
      record_(new VoiceRecordButton(container, this)),
      stub_(new GlassIconButton(composer_glyphs::microphone, QString(), this)),
      send_(new ComposerSendButton(composer_glyphs::send, QString(), this)) {
  setFixedSize(44, 44);
  stub_->setObjectName(QStringLiteral("mic"));
  // The microphone shown where nothing is recorded (while a message is edited, in a draft chat) reads as the
  // recording one does.
  stub_->setAccessibleName(ChatComposerStrings::of(this).composerHoldToRecord());
  stub_->setToolTip(stub_->accessibleName());
  send_->setObjectName(QStringLiteral("send"));
  fade_ = std::make_unique<ClockAnimation>(clockOf(this), 220ms);
  fade_->setOnTick([this] {
    QWidget* incoming = showSend_ ? static_cast<QWidget*>(send_) : mic();
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(incoming->graphicsEffect())) {
      effect->setOpacity(fade_->value());
      if (fade_->value() < 1) return;
      incoming->setGraphicsEffect(nullptr);
      // The fade took the place of the microphone's glass shadow (a widget has one effect): it casts it again.
      if (incoming != send_) applyGlassShadow(incoming, std::nullopt);
    }
  });
  apply(false);
}

ComposerTrailingAction::~ComposerTrailingAction() = default;

QWidget* ComposerTrailingAction::mic() const {
  return voice_ ? static_cast<QWidget*>(record_) : static_cast<QWidget*>(stub_);
}

void ComposerTrailingAction::setVoice(std::function<void(VoiceRecording)> onSendVoice,
                                      std::optional<VoiceComposerLabels> labels) {
  voice_ = static_cast<bool>(onSendVoice);
  record_->setOnSendVoice(std::move(onSendVoice));
  record_->setSemanticLabel(labels ? labels->holdToRecordLabel : QString());
  record_->setVoiceLabels(std::move(labels));
  apply(false);
}

void ComposerTrailingAction::setSend(const QString& label, char32_t glyph, std::function<void()> onSend) {
  send_->setLabel(label);
  send_->setGlyph(glyph);
  send_->setOnTap(std::move(onSend));
}

void ComposerTrailingAction::setShowSend(bool showSend) {
  if (showSend == showSend_) return;
  showSend_ = showSend;
  apply(true);
}

void ComposerTrailingAction::apply(bool animate) {
  // During a hold the composer never asks for the send button, so the held microphone stays in place.
  record_->setVisible(voice_ && !showSend_);
  stub_->setVisible(!voice_ && !showSend_);
  send_->setVisible(showSend_);
  if (!animate) return;
  QWidget* incoming = showSend_ ? static_cast<QWidget*>(send_) : mic();
  auto* effect = new QGraphicsOpacityEffect(incoming);
  effect->setOpacity(0);
  incoming->setGraphicsEffect(effect);
  fade_->setValue(0);
  fade_->forward();
}

void ComposerTrailingAction::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (QWidget* child :
       {static_cast<QWidget*>(record_), static_cast<QWidget*>(stub_), static_cast<QWidget*>(send_)})
    child->move((width() - child->width()) / 2, (height() - child->height()) / 2);
}

}  // namespace halvoren
