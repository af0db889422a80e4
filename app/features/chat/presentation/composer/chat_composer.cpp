#include "app/features/chat/presentation/composer/chat_composer.h"

#include "app/core/platform/platform_providers.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/glass/glass_icon_button.h"
#include "app/core/ui/glass/glass_surface.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/chat/application/voice/voice_recorder_controller.h"
#include "app/features/chat/presentation/composer/composer_field_island.h"
#include "app/features/chat/presentation/composer/composer_send_button.h"
#include "app/features/chat/presentation/composer/composer_trailing_action.h"
#include "app/features/chat/presentation/composer/recording_bar.h"
#include "app/l10n/chat_composer_strings.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace halvoren {

namespace {

constexpr int kRowGap = 6;
constexpr int kButton = 44;
constexpr double kNoticeRadius = 21;
constexpr int kNoticePadding = 10;

// The read-only notice: a glass strip holding the chat screen's text, centred.
class ReadOnlyNotice : public QWidget {
 public:
  explicit ReadOnlyNotice(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("composer-read-only"));
    applyGlassShadow(this, kNoticeRadius);
  }
  void setText(const QString& text) {
    text_ = text;
    updateGeometry();
    update();
  }
  const QString& text() const { return text_; }
  int heightFor(int width) const {
    const QFont font = kitFont(this, TextStyles::footnote);
    return static_cast<int>(textHeight(text_, font, width - 32, {.maxLines = 0})) + 2 * kNoticePadding;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintGlass(p, this, QRectF(rect()), kNoticeRadius);
    drawText(p, QRectF(rect()).adjusted(16, kNoticePadding, -16, -kNoticePadding), text_,
             kitFont(this, TextStyles::footnote), kitColors(this).labelSecondary,
             {.maxLines = 0, .alignment = Qt::AlignCenter});
  }

 private:
  QString text_;
};

}  // namespace

ChatComposer::ChatComposer(foundation::ProviderContainer& container, TextEditingController* controller,
                           FocusNode* focusNode, QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      controller_(controller),
      readOnly_(new ReadOnlyNotice(this)),
      attach_(new GlassIconButton(composer_glyphs::attach, QString(), this)),
      field_(new ComposerFieldIsland(controller, focusNode, this)),
      bar_(new RecordingBar(this)),
      trailing_(new ComposerTrailingAction(container, this)),
      discard_(new GlassIconButton(composer_glyphs::discard, QString(), this)),
      lockedSend_(new ComposerSendButton(composer_glyphs::send, QString(), this)) {
  setObjectName(QStringLiteral("chat-composer"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  attach_->setObjectName(QStringLiteral("composer-attach"));
  discard_->setObjectName(QStringLiteral("composer-discard"));
  lockedSend_->setObjectName(QStringLiteral("composer-locked-send"));
  field_->setOnSubmit([this] { handleSend(); });
  connect(field_, &ComposerFieldIsland::heightChanged, this, [this] {
    updateGeometry();
    layOut();
  });
  discard_->setOnTap([this] {
    std::shared_ptr<VoiceRecorderController> recorder =
        scope_.read(voiceRecorderControllerProvider.notifier());
    foundation::spawn(recorder->stop(true), QStringLiteral("[ChatComposer]"));
  });
  lockedSend_->setOnTap([this] { foundation::spawn(stopAndSend(), QStringLiteral("[ChatComposer]")); });
  // Only the trailing action follows the text.
  connect(controller_, &TextEditingController::changed, this, [this] {
    trailing_->setShowSend(hasSendable() && !recorder_.isRecording);
    updateGeometry();
    layOut();
  });
  scope_.watch(voiceRecorderControllerProvider, [this](const VoiceRecorderState& state) {
    recorder_ = state;
    bar_->setState(state);
    refresh();
  });
  refresh();
}

ChatComposer::~ChatComposer() { lifetime_.end(); }

void ChatComposer::setInputs(ChatComposerInputs inputs) {
  inputs_ = std::move(inputs);
  refresh();
}

bool ChatComposer::hasSendable() const {
  return !controller_->text().trimmed().isEmpty() || inputs_.allowEmptySend;
}

void ChatComposer::handleSend() {
  if (hasSendable() && inputs_.onSend) inputs_.onSend();
}

QCoro::Task<> ChatComposer::stopAndSend() {
  auto alive = lifetime_.token();
  std::shared_ptr<VoiceRecorderController> recorder = scope_.read(voiceRecorderControllerProvider.notifier());
  std::optional<VoiceRecording> note = co_await recorder->stop();
  if (!alive) co_return;
  if (note && inputs_.onSendVoice) inputs_.onSendVoice(*note);
}

void ChatComposer::refresh() {
  const bool voiceFaces = inputs_.voiceLabels.has_value();
  if (!inputs_.canWrite) {
    face_ = Face::readOnly;
  } else if (recorder_.isRecording && recorder_.locked && voiceFaces) {
    face_ = Face::lockedRecording;
  } else if (recorder_.isRecording && voiceFaces) {
    face_ = Face::holdRecording;
  } else {
    face_ = Face::row;
  }
  static_cast<ReadOnlyNotice*>(readOnly_)->setText(inputs_.readOnlyText.value_or(QString()));
  const ChatComposerStrings strings = ChatComposerStrings::of(this);
  attach_->setAccessibleName(strings.composerAttach());
  attach_->setToolTip(strings.composerAttach());
  attach_->setOnTap(inputs_.onAttach);
  field_->setHint(inputs_.hintText);
  field_->setOnToggleEmoji(inputs_.onToggleEmoji, inputs_.emojiPanelOpen, strings.composerEmoji());
  if (inputs_.onPasteMedia) {
    std::shared_ptr<const ClipboardMediaAccess> clip = scope_.read(clipboardMediaAccessProvider);
    field_->setOnPasteMedia(inputs_.onPasteMedia, [clip] { return clip->readClipboardMedia(); });
  } else {
    field_->setOnPasteMedia({}, {});
  }
  trailing_->setVoice(inputs_.onSendVoice, inputs_.voiceLabels);
  trailing_->setSend(inputs_.sendLabel, inputs_.sendIcon, [this] { handleSend(); });
  trailing_->setShowSend(hasSendable() && !recorder_.isRecording);
  if (inputs_.voiceLabels) bar_->setLabels(*inputs_.voiceLabels);
  bar_->setShowSlideHint(face_ == Face::holdRecording);
  discard_->setAccessibleName(inputs_.voiceLabels ? inputs_.voiceLabels->cancelLabel : QString());
  lockedSend_->setLabel(inputs_.sendLabel);

  readOnly_->setVisible(face_ == Face::readOnly);
  attach_->setVisible(face_ == Face::row);
  field_->setVisible(face_ == Face::row);
  bar_->setVisible(face_ == Face::holdRecording || face_ == Face::lockedRecording);
  trailing_->setVisible(face_ == Face::row || face_ == Face::holdRecording);
  discard_->setVisible(face_ == Face::lockedRecording);
  lockedSend_->setVisible(face_ == Face::lockedRecording);
  updateGeometry();
  layOut();
}

QSize ChatComposer::sizeHint() const { return {360, heightForWidth(width() > 0 ? width() : 360)}; }

int ChatComposer::heightForWidth(int width) const {
  if (face_ == Face::readOnly)
    return static_cast<ReadOnlyNotice*>(readOnly_)->heightFor(std::max(width, 200));
  if (face_ == Face::row) return std::max(kButton, field_->heightForWidth(fieldWidthFor(width)));
  return kButton;
}

int ChatComposer::fieldWidthFor(int width) const { return std::max(0, width - 2 * (kButton + kRowGap)); }

void ChatComposer::layOut() {
  const int w = width();
  const int h = height();
  if (face_ == Face::readOnly) {
    readOnly_->setGeometry(0, 0, w, h);
    return;
  }
  // Children sit on the bottom edge, so the buttons stay level with the last line of a growing field.
  int left = 0;
  if (face_ == Face::lockedRecording) {
    discard_->move(0, h - kButton);
    left = kButton + kRowGap;
    lockedSend_->move(w - kButton, h - kButton);
    bar_->setGeometry(left, h - kButton, std::max(0, w - kButton - kRowGap - left), kButton);
    return;
  }
  if (face_ == Face::row) {
    attach_->move(0, h - kButton);
    left = kButton + kRowGap;
  }
  trailing_->move(w - kButton, h - kButton);
  const int middle = std::max(0, w - kButton - kRowGap - left);
  if (face_ == Face::row) {
    // Measured at the width the field is about to get, not the one it had before.
    const int fh = field_->heightForWidth(middle);
    field_->setGeometry(left, h - fh, middle, fh);
  } else {
    bar_->setGeometry(left, h - kButton, middle, kButton);
  }
}

void ChatComposer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOut();
}

void ChatComposer::paintEvent(QPaintEvent*) {}

}  // namespace halvoren
