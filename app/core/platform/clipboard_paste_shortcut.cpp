#include "app/core/platform/clipboard_paste_shortcut.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace halvoren {
namespace {

bool isPasteMediaKey(const QKeyEvent* key) {
  return key->key() == Qt::Key_V && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

QCoro::Task<> handlePaste(QPointer<QWidget> focused, ClipboardPasteShortcut::OnMedia onMedia,
                          ClipboardPasteShortcut::Reader reader) {
  std::optional<ClipboardMedia> media;
  try {
    media = co_await reader();
  } catch (...) {
    media.reset();  // a failed read counts as nothing on the clipboard
  }
  if (media) {
    onMedia(std::move(*media));
    co_return;
  }
  if (focused && focused->hasFocus()) {
    // QLineEdit, QTextEdit and QPlainTextEdit all paste text through their paste() slot.
    QMetaObject::invokeMethod(focused.data(), "paste");
  }
}

}  // namespace

ClipboardPasteShortcut* ClipboardPasteShortcut::install(QWidget* field, OnMedia onMedia, Reader reader) {
  if (!onMedia || !field) return nullptr;
  return new ClipboardPasteShortcut(field, std::move(onMedia), std::move(reader));
}

ClipboardPasteShortcut::ClipboardPasteShortcut(QWidget* field, OnMedia onMedia, Reader reader)
    : QObject(field), field_(field), onMedia_(std::move(onMedia)), reader_(std::move(reader)) {
  field_->installEventFilter(this);
}

bool ClipboardPasteShortcut::eventFilter(QObject* watched, QEvent* event) {
  if (watched != field_) return false;
  if (event->type() == QEvent::ShortcutOverride) {
    // Claim Control+V before any application shortcut or the field's own paste sees it.
    if (isPasteMediaKey(static_cast<QKeyEvent*>(event))) {
      event->accept();
      return true;
    }
  } else if (event->type() == QEvent::KeyPress && isPasteMediaKey(static_cast<QKeyEvent*>(event))) {
    QPointer<QWidget> focused = QApplication::focusWidget();
    foundation::spawn(handlePaste(focused, onMedia_, reader_), QStringLiteral("[clipboard]"));
    return true;
  }
  return false;
}

}  // namespace halvoren
