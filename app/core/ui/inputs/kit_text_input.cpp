#include "app/core/ui/inputs/kit_text_input.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/accessible_control.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/inputs/focus_node.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QFontMetricsF>
#include <QtGui/QKeyEvent>
#include <QtGui/QResizeEvent>
#include <QtGui/QTextBlock>
#include <QtGui/QTextLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cmath>

namespace halvoren {

namespace {

// Hidden text shows bullets, whatever the platform style would use.
class BulletStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return 0x2022;
    if (hint == SH_LineEdit_PasswordMaskDelay) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

// One bullet style serves every input; it lives as long as the application.
QStyle* bulletStyle() {
  static QPointer<BulletStyle> style;
  if (!style) {
    style = new BulletStyle;
    style->setParent(QCoreApplication::instance());
  }
  return style;
}

}  // namespace

KitTextInput::KitTextInput(TextEditingController* controller, FocusNode* focusNode, Lines lines,
                           QWidget* parent)
    : QWidget(parent) {
  color_ = [](const QWidget* w) { return colors(w).textPrimary; };
  hintColor_ = [](const QWidget* w) { return kitColors(w).labelTertiary; };
  // The editor lays its text out as it is made, in the font it inherits: the kit's, rather than the system's
  // face that nothing else here draws with.
  setFont(kitFont(this, style_));
  // A reader reads the editor through the kit's interface for it (line_edit_accessible.h).
  installKitAccessibility();
  if (lines == Lines::single) {
    line_ = new QLineEdit(this);
    line_->setFrame(false);
    line_->setTextMargins(0, 0, 0, 0);
    line_->setContentsMargins(0, 0, 0, 0);
    line_->setAttribute(Qt::WA_MacShowFocusRect, false);
    line_->setStyle(bulletStyle());
    connect(line_, &QLineEdit::textEdited, this, [this](const QString& text) {
      userEdited({text, line_->cursorPosition()});
    });
    connect(line_, &QLineEdit::returnPressed, this, [this] {
      if (onSubmitted_) onSubmitted_(line_->text());
    });
  } else {
    multi_ = new QPlainTextEdit(this);
    multi_->setFrameShape(QFrame::NoFrame);
    multi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    multi_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    multi_->document()->setDocumentMargin(0);
    multi_->setTabChangesFocus(true);
    connect(multi_, &QPlainTextEdit::textChanged, this, [this] {
      if (syncing_) return;
      userEdited({multi_->toPlainText(), multi_->textCursor().position()});
    });
    connect(multi_->document(), &QTextDocument::contentsChanged, this, [this] { updateGeometry(); });
  }
  editor()->installEventFilter(this);
  setFocusProxy(editor());
  setController(controller);
  setFocusNode(focusNode);
  applyLook();
}

KitTextInput::~KitTextInput() {
  if (focusNode_) focusNode_->detach(editor());
}

QWidget* KitTextInput::editor() const { return line_ ? static_cast<QWidget*>(line_) : multi_; }

void KitTextInput::setController(TextEditingController* controller) {
  if (controller_ == controller) return;
  disconnect(controllerConnection_);
  controller_ = controller;
  if (controller_) {
    controllerConnection_ =
        connect(controller_, &TextEditingController::changed, this, [this] { showControllerValue(); });
  }
  showControllerValue();
}

void KitTextInput::setFocusNode(FocusNode* focusNode) {
  if (focusNode_ == focusNode) return;
  if (focusNode_) focusNode_->detach(editor());
  focusNode_ = focusNode;
  if (focusNode_) focusNode_->attach(editor());
}

void KitTextInput::setTextStyle(TextStyle style, ColorOf color) {
  style_ = style;
  color_ = std::move(color);
  applyLook();
  updateGeometry();
}

void KitTextInput::setHint(QString hint, ColorOf color) {
  hint_ = std::move(hint);
  hintColor_ = std::move(color);
  applyLook();
}

void KitTextInput::setAccessibleLabel(QString label) {
  accessibleLabel_ = std::move(label);
  applyLook();
}

void KitTextInput::setLabelledBy(KitLabel* label) {
  disconnect(labelConnection_);
  labelledBy_ = label;
  if (label) labelConnection_ = connect(label, &KitLabel::textChanged, this, &KitTextInput::syncSpokenName);
  syncSpokenName();
}

void KitTextInput::setAccessiblePrefix(QString prefix) {
  accessiblePrefix_ = std::move(prefix);
  syncSpokenName();
}

void KitTextInput::setAccessibleError(std::optional<QString> error) {
  accessibleError_ = std::move(error);
  syncSpokenName();
}

void KitTextInput::syncSpokenName() {
  QWidget* e = editor();
  QString label = accessibleLabel_;
  if (label.isEmpty() && labelledBy_) {
    label = labelledBy_->text().simplified();
    if (label.endsWith(QLatin1Char(':'))) label.chop(1);
  }
  QString name = label.isEmpty() ? hint_ : label;
  if (!accessiblePrefix_.isEmpty())
    name = name.isEmpty() ? accessiblePrefix_ : name + QStringLiteral(", ") + accessiblePrefix_;
  QString description = accessibleError_ ? *accessibleError_ : label.isEmpty() ? QString() : hint_;
  // A hint that only repeats the label would be said twice.
  if (description.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0) description.clear();
  if (e->accessibleName() != name) e->setAccessibleName(name);
  if (e->accessibleDescription() != description) e->setAccessibleDescription(description);
}

void KitTextInput::setHintVisible(bool visible) {
  hintVisible_ = visible;
  applyLook();
}

void KitTextInput::setObscured(bool obscured) {
  if (line_) line_->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
}

void KitTextInput::setFormatters(QList<InputFormatter> formatters) { formatters_ = std::move(formatters); }

void KitTextInput::setLineRange(int minLines, int maxLines) {
  maxLines_ = std::max(1, maxLines);
  minLines_ = std::clamp(minLines, 1, maxLines_);
  updateGeometry();
}

void KitTextInput::setInvisible(bool invisible) {
  invisible_ = invisible;
  editor()->update();
}

void KitTextInput::setReadOnly(bool readOnly) {
  if (line_) line_->setReadOnly(readOnly);
  if (multi_) multi_->setReadOnly(readOnly);
}

double KitTextInput::lineHeight() const { return QFontMetricsF(kitFont(this, style_)).height(); }

int KitTextInput::wrappedLines(int width) const {
  // Laid out here at the input's own width rather than read from the editor's document layout, which only
  // catches up with a new width once the editor has been resized and painted.
  const QTextDocument* document = multi_->document();
  const qreal margin = document->documentMargin();
  const qreal available = width - 2 * multi_->frameWidth() - 2 * margin;
  if (available <= 0) return 1;
  QTextOption option = document->defaultTextOption();
  option.setWrapMode(multi_->lineWrapMode() == QPlainTextEdit::NoWrap ? QTextOption::NoWrap
                                                                      : multi_->wordWrapMode());
  const QFont font = multi_->font();
  int lines = 0;
  for (QTextBlock block = document->begin(); block.isValid() && lines < maxLines_; block = block.next()) {
    QTextLayout layout(block.text(), font);
    layout.setTextOption(option);
    layout.beginLayout();
    int blockLines = 0;
    for (QTextLine line = layout.createLine(); line.isValid() && lines + blockLines < maxLines_;
         line = layout.createLine()) {
      line.setLineWidth(available);
      ++blockLines;
    }
    layout.endLayout();
    lines += std::max(1, blockLines);
  }
  return std::max(1, lines);
}

int KitTextInput::heightForWidth(int width) const {
  const int lines = multi_ ? std::clamp(wrappedLines(width), minLines_, maxLines_) : 1;
  return static_cast<int>(std::ceil(lineHeight() * lines));
}

QSize KitTextInput::sizeHint() const { return QSize(120, heightForWidth(width())); }

QSize KitTextInput::minimumSizeHint() const { return QSize(20, sizeHint().height()); }

void KitTextInput::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange || event->type() == QEvent::StyleChange) applyLook();
  QWidget::changeEvent(event);
}

void KitTextInput::paintEvent(QPaintEvent*) {
  // Palettes are looked up where the input is painted, so a theme switch recolours it on the next paint.
  applyLook();
}

void KitTextInput::resizeEvent(QResizeEvent* event) {
  editor()->setGeometry(rect());
  // A new width wraps the text anew, so the height the input asks for may change with it.
  if (multi_ && event->size().width() != event->oldSize().width()) updateGeometry();
}

bool KitTextInput::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor()) {
    if (event->type() == QEvent::Paint && invisible_) return true;
    if (event->type() == QEvent::Show) applyLook();
    // Qt tells screen readers of the focus once the editor has taken it, and the editor moves its caret (on
    // Tab it selects its text) while taking it: a reader that hears the caret first takes the focus after it
    // silently ("Text unselected." for the phone field), and a focus told twice has the reader drop the
    // second and say only "Text". So the editor takes a Tab's focus as a program's, which moves nothing, and
    // selects its text once Qt has told of the focus.
    if (event->type() == QEvent::FocusIn && line_ && line_->inputMask().isEmpty()) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
          reason == Qt::ShortcutFocusReason) {
        QFocusEvent quiet(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(line_, &quiet);
        QMetaObject::invokeMethod(
            line_,
            [line = line_] {
              if (line->hasFocus() && !line->hasSelectedText()) line->selectAll();
            },
            Qt::QueuedConnection);
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void KitTextInput::userEdited(TextEditingValue proposed) {
  const TextEditingValue old = controller_ ? controller_->value() : TextEditingValue{};
  TextEditingValue result = proposed;
  for (const auto& formatter : formatters_) result = formatter(old, result);
  result.cursor = std::clamp(result.cursor, 0, static_cast<int>(result.text.size()));
  if (result != proposed) setEditorValue(result);
  if (controller_) {
    syncing_ = true;
    controller_->setValue(result);
    syncing_ = false;
  }
  if (result.text != old.text && onChanged_) onChanged_(result.text);
}

void KitTextInput::showControllerValue() {
  if (syncing_) return;
  setEditorValue(controller_ ? controller_->value() : TextEditingValue{});
}

TextEditingValue KitTextInput::editorValue() const {
  if (line_) return {line_->text(), line_->cursorPosition()};
  return {multi_->toPlainText(), multi_->textCursor().position()};
}

void KitTextInput::setEditorValue(const TextEditingValue& value) {
  if (editorValue() == value) return;
  syncing_ = true;
  if (line_) {
    if (line_->text() != value.text) line_->setText(value.text);
    line_->setCursorPosition(value.cursor);
  } else {
    if (multi_->toPlainText() != value.text) multi_->setPlainText(value.text);
    QTextCursor cursor = multi_->textCursor();
    cursor.setPosition(std::clamp(value.cursor, 0, static_cast<int>(multi_->toPlainText().size())));
    multi_->setTextCursor(cursor);
  }
  syncing_ = false;
}

void KitTextInput::applyLook() {
  QWidget* e = editor();
  syncSpokenName();
  const QFont font = kitFont(this, style_);
  if (e->font() != font) e->setFont(font);
  QPalette palette = e->palette();
  const QColor text = color_ ? color_(this) : QColor(Qt::black);
  const QColor hintColor = hintColor_ ? hintColor_(this) : QColor(Qt::gray);
  const QColor transparent(0, 0, 0, 0);
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Text, text);
    palette.setColor(group, QPalette::PlaceholderText, hintColor);
    palette.setColor(group, QPalette::Base, transparent);
    palette.setColor(group, QPalette::Window, transparent);
    palette.setColor(group, QPalette::Highlight, withOpacity(colors(this).accent, 0.3));
    palette.setColor(group, QPalette::HighlightedText, text);
  }
  if (palette != e->palette()) e->setPalette(palette);
  const QString shownHint = hintVisible_ ? hint_ : QString();
  if (line_ && line_->placeholderText() != shownHint) line_->setPlaceholderText(shownHint);
  if (multi_ && multi_->placeholderText() != shownHint) multi_->setPlaceholderText(shownHint);
  if (e->geometry() != rect()) e->setGeometry(rect());
}

}  // namespace halvoren
