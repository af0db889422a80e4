// The small views the folder screens and sheets share: a caption under a group of rows (muted or warning),
// the title above a group of rows, and the round button that shows a folder's icon in the folder editor.
//
//   auto* caption = new ChatFolderCaption(strings.chatAddToFolderHint(), ChatFolderCaptionTone::muted, this);
//   auto* icon = new ChatFolderIconButton(folder.iconKey, [this] { pickIcon(); }, this);
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class KitLabel;

enum class ChatFolderCaptionTone { muted, warning };

// 13 px text, tertiary for muted and red for warning, inset 16 at the sides and 8 above.
class ChatFolderCaption : public QWidget {
  Q_OBJECT

 public:
  ChatFolderCaption(const QString& text, ChatFolderCaptionTone tone, QWidget* parent = nullptr);

  void setText(const QString& text);
  void setTone(ChatFolderCaptionTone tone);
  QString text() const;
  ChatFolderCaptionTone tone() const { return tone_; }

 private:
  KitLabel* label_;
  ChatFolderCaptionTone tone_;
};

// The title above a group of rows: 13 px medium text in the secondary label colour, inset 16 at the sides.
class ChatFolderSectionHeader : public QWidget {
  Q_OBJECT

 public:
  explicit ChatFolderSectionHeader(const QString& title, QWidget* parent = nullptr);

 private:
  KitLabel* label_;
};

// A circle 62 across in the accent at 12 % with the key's glyph at 28 in the accent; a key outside the icon
// table shows the folder glyph.
class ChatFolderIconButton : public TapTarget {
  Q_OBJECT

 public:
  ChatFolderIconButton(std::optional<QString> iconKey, std::function<void()> onTap,
                       QWidget* parent = nullptr);

  void setIconKey(std::optional<QString> iconKey);
  QSize sizeHint() const override { return QSize(62, 62); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QString> iconKey_;
};

}  // namespace halvoren
