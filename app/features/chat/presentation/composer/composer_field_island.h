// ComposerFieldIsland: the composer's glass text island: a growing multi-line field (44 to 120 px tall, then
// it scrolls) and the emoji toggle. Enter or the keypad's Enter without Shift, Control, Alt or Meta submits
// (and never inserts a line break, even when nothing is sent); Shift+Enter breaks the line. With a paste
// callback, Control+V hands clipboard media to it and pastes text when there are none.
//
//   auto* island = new ComposerFieldIsland(&text, &focus, this);
//   island->setOnSubmit([this] { handleSend(); });
//   island->setOnToggleEmoji([this] { toggleEmoji(); }, /*panelOpen*/ false, u"Emoji"_s);
//   island->setOnPasteMedia(onMedia, reader);
//
// UI thread only. The controller and focus node belong to the chat screen and must outlive the island.
#pragma once

#include "app/core/platform/clipboard_paste_shortcut.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class FocusNode;
class KitTextInput;
class TapTarget;
class TextEditingController;

class ComposerFieldIsland : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMinHeight = 44;
  static constexpr int kMaxHeight = 120;

  ComposerFieldIsland(TextEditingController* controller, FocusNode* focusNode, QWidget* parent = nullptr);

  void setHint(const QString& hint);
  void setOnSubmit(std::function<void()> onSubmit) { onSubmit_ = std::move(onSubmit); }
  // An empty callback leaves the glyph inert.
  void setOnToggleEmoji(std::function<void()> onToggle, bool panelOpen, const QString& label);
  // An empty callback keeps the field's own text paste.
  void setOnPasteMedia(ClipboardPasteShortcut::OnMedia onMedia, ClipboardPasteShortcut::Reader reader);

  KitTextInput* input() const { return input_; }
  TapTarget* emojiToggle() const { return emoji_; }
  bool emojiPanelOpen() const { return panelOpen_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {80, kMinHeight}; }
  // The island's height for its text at `width` (44 to 120), whatever width it has now.
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 signals:
  // The text now takes another number of lines (typing, or a new width).
  void heightChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layOut();
  int textHeight(int islandWidth) const;
  int inputWidth(int islandWidth) const;

  KitTextInput* input_;
  TapTarget* emoji_;
  std::function<void()> onSubmit_;
  bool panelOpen_ = false;
  ClipboardPasteShortcut* paste_ = nullptr;
};

}  // namespace halvoren
