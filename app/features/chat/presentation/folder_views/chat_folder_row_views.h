// The tickable rows of the folder sheets: a folder (its glyph, name and a check mark) and a chat (its avatar,
// name and a check mark), each with a hairline above all but the first row; read as check boxes.
//
//   auto* row = new ChatFolderTickRow(u"chat-add-to-folder-row-"_s + folder.id, this);
//   row->setFolder(folder, ticked, u"chat-add-to-folder-check-"_s + folder.id);
//
// UI thread only.
#pragma once

#include "app/core/ui/common/toggle_target.h"
#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/folders/chat_folder_def.h"

#include <QtCore/QString>

namespace halvoren {

class HalvorenAvatar;

class ChatFolderTickRow : public ToggleTarget {
  Q_OBJECT

 public:
  ChatFolderTickRow(const QString& key, bool topDivider, QWidget* parent = nullptr);

  // A folder row: glyph of 24 (filled in the accent when ticked), the row label.
  void setFolder(const ChatFolderDef& folder, bool ticked, const QString& checkKey);
  // A chat row: avatar of 40, the name as given.
  void setChat(const ChatListItem& chat, const QString& name, bool ticked, const QString& checkKey);
  bool isTicked() const { return isChecked(); }
  QString name() const { return name_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  double leadingSize() const;

  bool topDivider_;
  QString name_;
  std::optional<ChatFolderDef> folder_;
  HalvorenAvatar* avatar_ = nullptr;
  QWidget* check_ = nullptr;  // the check mark's keyed marker, present while ticked
};

}  // namespace halvoren
