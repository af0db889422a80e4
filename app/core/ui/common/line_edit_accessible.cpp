#include "app/core/ui/common/line_edit_accessible.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QAccessibleWidget>
#include <QtWidgets/QLineEdit>

#include <algorithm>

namespace halvoren {
namespace {

class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
 public:
  explicit LineEditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text which) const override {
    if (which == QAccessible::Value) return shown();
    QString text = QAccessibleWidget::text(which);
    // A field without a description is described by the hint it shows while empty.
    if (text.isEmpty() && which == QAccessible::Description) text = edit()->placeholderText();
    return text;
  }
  void setText(QAccessible::Text which, const QString& text) override {
    if (which == QAccessible::Value && !edit()->isReadOnly()) {
      edit()->setText(text);
      return;
    }
    QAccessibleWidget::setText(which, text);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = edit()->isReadOnly();
    state.editable = !edit()->isReadOnly();
    state.passwordEdit = obscured();
    state.selectableText = true;
    return state;
  }

  // The text.
  int characterCount() const override { return int(shown().size()); }
  QString text(int startOffset, int endOffset) const override {
    const QString all = shown();
    if (endOffset < 0 || endOffset > all.size()) endOffset = int(all.size());
    startOffset = std::clamp(startOffset, 0, endOffset);
    return all.mid(startOffset, endOffset - startOffset);
  }
  // The field has no formatting: its whole text is one run, which a reader joins into the line it speaks.
  QString attributes(int, int* startOffset, int* endOffset) const override {
    plainTextRun(characterCount(), startOffset, endOffset);
    return {};
  }
  // An obscured field tells nothing of its text by words or lines; its one line is its whole text.
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                           int* endOffset) const override {
    if (obscured()) return nothing(startOffset, endOffset);
    if (boundary == QAccessible::LineBoundary) return nothing(startOffset, endOffset);
    return QAccessibleTextInterface::textBeforeOffset(offset, boundary, startOffset, endOffset);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                          int* endOffset) const override {
    if (obscured()) return nothing(startOffset, endOffset);
    if (boundary == QAccessible::LineBoundary) return nothing(startOffset, endOffset);
    return QAccessibleTextInterface::textAfterOffset(offset, boundary, startOffset, endOffset);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                       int* endOffset) const override {
    if (obscured() && boundary != QAccessible::LineBoundary && boundary != QAccessible::NoBoundary)
      return nothing(startOffset, endOffset);
    if (boundary == QAccessible::LineBoundary || boundary == QAccessible::NoBoundary) {
      *startOffset = 0;
      *endOffset = characterCount();
      return shown();
    }
    return QAccessibleTextInterface::textAtOffset(offset, boundary, startOffset, endOffset);
  }

  // The caret and the selection (a line edit has one at most).
  int cursorPosition() const override { return edit()->cursorPosition(); }
  void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
  int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
  void selection(int index, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (index != 0 || !edit()->hasSelectedText()) return;
    *startOffset = edit()->selectionStart();
    *endOffset = *startOffset + int(edit()->selectedText().size());
  }
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int index) override {
    if (index == 0) edit()->deselect();
  }
  void setSelection(int index, int startOffset, int endOffset) override {
    if (index == 0) edit()->setSelection(startOffset, endOffset - startOffset);
  }

  // Where the characters are: measured from the caret, whose place the field knows after any scrolling.
  QRect characterRect(int offset) const override {
    const QString all = shown();
    if (offset < 0 || offset >= all.size()) return {};
    const QFontMetrics metrics(edit()->font());
    const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int at = edit()->cursorPosition();
    const int x = offset >= at ? caret.x() + metrics.horizontalAdvance(all.mid(at, offset - at))
                               : caret.x() - metrics.horizontalAdvance(all.mid(offset, at - offset));
    const QRect local(x, caret.y(), metrics.horizontalAdvance(all.at(offset)), caret.height());
    return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
  }
  void scrollToSubstring(int startIndex, int endIndex) override {
    edit()->setCursorPosition(endIndex);
    edit()->setCursorPosition(startIndex);
  }

  // Edits a reader makes go in as typing does, so the field's formatters and its controller see them.
  void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    if (edit()->isReadOnly()) return;
    edit()->setSelection(startOffset, endOffset - startOffset);
    edit()->insert(text);
  }

 private:
  QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
  bool obscured() const { return edit()->echoMode() != QLineEdit::Normal; }
  // What the field shows: its text, or the bullets that stand for it (none where it echoes nothing).
  QString shown() const { return obscured() ? edit()->displayText() : edit()->text(); }
  static QString nothing(int* startOffset, int* endOffset) {
    *startOffset = *endOffset = -1;
    return {};
  }
};

}  // namespace

void plainTextRun(int characterCount, int* startOffset, int* endOffset) {
  *startOffset = 0;
  *endOffset = characterCount;
}

QAccessibleInterface* lineEditAccessibleFactory(const QString&, QObject* object) {
  auto* edit = qobject_cast<QLineEdit*>(object);
  return edit ? new LineEditAccessible(edit) : nullptr;
}

}  // namespace halvoren
