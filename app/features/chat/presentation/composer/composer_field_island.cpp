#include "app/features/chat/presentation/composer/composer_field_island.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/glass/glass_surface.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/features/chat/presentation/composer/composer_glyphs.h"

#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QPlainTextEdit>

#include <algorithm>
#include <cmath>

namespace halvoren {

namespace {

constexpr int kPadLeft = 16;
constexpr int kPadRight = 10;
constexpr int kPadVertical = 10;
constexpr int kGlyphBox = 28;
constexpr int kIslandGap = 8;
constexpr double kIslandRadius = 21;
// The field's glass holds text: it hides what scrolls beneath it almost whole, or the messages behind it read
// through its placeholder and typed text (the dark theme's light message text most of all).
constexpr double kFieldGlassOpacity = 0.95;

// The emoji toggle: the smiley, or the keyboard glyph in the accent colour while the panel is open.
class EmojiToggle : public TapTarget {
 public:
  explicit EmojiToggle(QWidget* parent) : TapTarget(parent) {
    setObjectName(QStringLiteral("composer-emoji-toggle"));
    setFixedSize(kGlyphBox, kGlyphBox);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
  }
  void setOpen(bool open) {
    open_ = open;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tone = open_ ? colors(this).accent : kitColors(this).textMuted;
    paintIcon(p, QRectF(rect()), open_ ? composer_glyphs::keyboard : composer_glyphs::emoji, 24, tone);
  }

 private:
  bool open_ = false;
};

bool isSubmitKey(const QKeyEvent* key) {
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
  const Qt::KeyboardModifiers held =
      key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  // Ctrl+Enter sends as Enter does (the desktop's send key in many a chat); Shift+Enter starts a line. The
  // keypad flag and Num Lock do not count.
  return held == Qt::NoModifier || held == Qt::ControlModifier;
}

}  // namespace

ComposerFieldIsland::ComposerFieldIsland(TextEditingController* controller, FocusNode* focusNode,
                                         QWidget* parent)
    : QWidget(parent),
      input_(new KitTextInput(controller, focusNode, KitTextInput::Lines::multi, this)),
      emoji_(new EmojiToggle(this)) {
  setObjectName(QStringLiteral("composer-field"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  applyGlassShadow(this, kIslandRadius, kFieldGlassOpacity);
  input_->setTextStyle(TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; });
  const int lines = std::max(
      1, static_cast<int>(std::floor((kMaxHeight - 2 * kPadVertical) / std::max(1.0, input_->lineHeight()))));
  input_->setLineRange(1, lines);
  input_->textEdit()->installEventFilter(this);
  input_->textEdit()->setCursorWidth(2);
  QPalette palette = input_->textEdit()->palette();
  palette.setColor(QPalette::Text, kitColors(this).labelPrimary);
  input_->textEdit()->setPalette(palette);
  connect(input_->textEdit()->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
          this, [this] {
            updateGeometry();
            layOut();
            emit heightChanged();
          });
}

void ComposerFieldIsland::setHint(const QString& hint) {
  input_->setHint(hint, [](const QWidget* w) { return kitColors(w).textMuted; });
}

void ComposerFieldIsland::setOnToggleEmoji(std::function<void()> onToggle, bool panelOpen,
                                           const QString& label) {
  panelOpen_ = panelOpen;
  static_cast<EmojiToggle*>(emoji_)->setOpen(panelOpen);
  emoji_->setAccessibleName(label);
  emoji_->setToolTip(label);
  emoji_->setOnTap(std::move(onToggle));
  emoji_->setCursor(emoji_->hasOnTap() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ComposerFieldIsland::setOnPasteMedia(ClipboardPasteShortcut::OnMedia onMedia,
                                          ClipboardPasteShortcut::Reader reader) {
  if (paste_) {
    delete paste_;
    paste_ = nullptr;
  }
  paste_ = ClipboardPasteShortcut::install(input_->textEdit(), std::move(onMedia), std::move(reader));
}

bool ComposerFieldIsland::eventFilter(QObject* watched, QEvent* event) {
  if (watched == input_->textEdit() && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (isSubmitKey(key)) {
      if (onSubmit_) onSubmit_();
      return true;  // a bare Enter never breaks the line
    }
  }
  return QWidget::eventFilter(watched, event);
}

int ComposerFieldIsland::textHeight(int islandWidth) const {
  // Measured here rather than asked of the editor, whose line count lags behind a change of width.
  const QPlainTextEdit* editor = input_->textEdit();
  const double margin = editor->document()->documentMargin();
  const int wrap = std::max(20, static_cast<int>(inputWidth(islandWidth) - 2 * margin - 2));
  const QFontMetricsF metrics(editor->font());
  const QString text = editor->toPlainText().isEmpty() ? QStringLiteral(" ") : editor->toPlainText();
  const double used = metrics.boundingRect(QRectF(0, 0, wrap, 1e6), Qt::TextWordWrap, text).height();
  const int lines = std::max(1, static_cast<int>(std::ceil(used / metrics.lineSpacing() - 0.01)));
  return static_cast<int>(std::ceil(lines * input_->lineHeight() + 2 * margin));
}

int ComposerFieldIsland::inputWidth(int islandWidth) const {
  return std::max(0, islandWidth - kPadRight - kGlyphBox - kIslandGap - kPadLeft);
}

int ComposerFieldIsland::heightForWidth(int width) const {
  return std::clamp(textHeight(width) + 2 * kPadVertical - 8, kMinHeight, kMaxHeight);
}

QSize ComposerFieldIsland::sizeHint() const { return {240, heightForWidth(width() > 0 ? width() : 240)}; }

void ComposerFieldIsland::layOut() {
  const int glyphLeft = width() - kPadRight - kGlyphBox;
  emoji_->move(glyphLeft, height() - kGlyphBox - (kMinHeight - kGlyphBox) / 2);
  const int fieldHeight = std::min(height() - 2 * kPadVertical + 8, textHeight(width()));
  input_->setGeometry(kPadLeft, (height() - fieldHeight) / 2, inputWidth(width()), std::max(0, fieldHeight));
}

void ComposerFieldIsland::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOut();
  if (event->oldSize().width() != width()) emit heightChanged();  // the text wraps anew
}

void ComposerFieldIsland::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(roundedRect(QRectF(rect()), kIslandRadius),
             withOpacity(colors(this).surfaceOverlay, kFieldGlassOpacity));
}

}  // namespace halvoren
