// One row of the folders screen's list: the folder's tile (its glyph on a hue picked by its id), its label,
// and what ends it — the "Always first" note of the All folder, the visibility switch of the unread folder,
// or the delete button and drag handle of a custom folder.
//
//   auto* row = new ChatFolderListRow(folder, label, this);
//   row->setTrailingText(strings.folderScreensAlwaysFirst(), u"chat-folders-always-first"_s);
//
// Keys: "chat-folder-row-<id>", "chat-folder-delete-<id>", "chat-folder-drag-<id>",
// "chat-folder-visible-<id>". UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"
#include "app/features/chat/domain/folders/chat_folder_def.h"

#include <QtWidgets/QWidget>

#include <functional>

class QHBoxLayout;

namespace halvoren {

class HalvorenSwitch;
class KitLabel;

class ChatFolderListRow : public TapTarget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 52;
  static constexpr int kDividerIndent = 56;

  ChatFolderListRow(const ChatFolderDef& folder, const QString& label, QWidget* parent = nullptr);

  void setTrailingText(const QString& text, const QString& key);
  HalvorenSwitch* addSwitch(bool on, std::function<void(bool)> onChanged);
  // The delete button and the drag handle; the handle reports where a press starts and ends, in global y.
  void addCustomActions(const QString& deleteTooltip, std::function<void()> onDelete,
                        std::function<void(int globalY)> onDragStart,
                        std::function<void(int globalY)> onDragMove,
                        std::function<void(int globalY)> onDragEnd);
  void setDivider(bool divider);
  void setHighlighted(bool highlighted);
  const ChatFolderDef& folder() const { return folder_; }

  QSize sizeHint() const override { return QSize(320, kHeight); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ChatFolderDef folder_;
  KitLabel* label_;
  QHBoxLayout* layout_;
  bool divider_ = false;
  bool highlighted_ = false;
};

}  // namespace halvoren
