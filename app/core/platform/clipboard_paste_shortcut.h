// ClipboardPasteShortcut: makes Control+V in a text field paste clipboard media (files, an image) when there
// is any, and text otherwise.
//
//   ClipboardPasteShortcut::install(composerField, [this](ClipboardMedia m) { attach(std::move(m)); },
//                                   [clip] { return clip->readClipboardMedia(); });
//
// Without an onMedia callback nothing is installed and Control+V keeps the field's own behaviour. With one,
// Control+V (and no other modifier) is taken from the field; the clipboard is read, media go to onMedia, and
// when there is none the field's own text paste runs — only if the same field still has the focus by then.
// The shortcut lives as a child of the field. UI thread only.
#pragma once

#include "app/core/platform/clipboard_media.h"

#include <QtCore/QObject>

#include <functional>

class QWidget;

namespace halvoren {

class ClipboardPasteShortcut final : public QObject {
 public:
  using OnMedia = std::function<void(ClipboardMedia)>;
  using Reader = std::function<QCoro::Task<std::optional<ClipboardMedia>>()>;

  // Returns the installed shortcut, or nullptr when `onMedia` is empty.
  static ClipboardPasteShortcut* install(QWidget* field, OnMedia onMedia, Reader reader);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ClipboardPasteShortcut(QWidget* field, OnMedia onMedia, Reader reader);

  QWidget* field_;
  OnMedia onMedia_;
  Reader reader_;
};

}  // namespace halvoren
