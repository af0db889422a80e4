// ChatFoldersScreen: "/settings/chat-folders", the user's folders as the chats bar shows them. Custom folders
// are reordered by their drag handle (never above All), deleted after a confirmation and opened in the
// editor; the unread folder is shown or hidden; the bar's compact mode and counters are switched here. A
// banner tells the user when the server refused the last change of the set.
//
//   auto* screen = new ChatFoldersScreen(container, this);   // asks for the set to be seeded once
//
// Keys: "chat-folders-rejected-banner", "chat-folders-reorderable", "chat-folders-create-row",
// "chat-folders-caption", "chat-folders-compact-row", "chat-folders-counters-row", and the row keys of
// ChatFolderListRow. UI thread only; the container outlives the screen.
#pragma once

#include "app/features/chat/domain/folders/chat_folder_def.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

class QVBoxLayout;

namespace halvoren {

class ChatFolderCaption;
class ChatFolderListRow;
class HalvorenSwitch;
class HalvorenFormRow;
class KitLabel;

class ChatFoldersScreen : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxFolders = 30;

  explicit ChatFoldersScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~ChatFoldersScreen() override;

  bool isSeeding() const { return seeding_; }
  // What a drop after a drag does: the indexes as the list reports them.
  void dropRow(int from, int to);
  void setUnreadFolderShown(bool shown);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void buildBanner(QWidget* column, QVBoxLayout* body);
  void buildDisplaySection(QWidget* column, QVBoxLayout* body);
  void render();
  void renderRows();
  QCoro::Task<> seed();
  QCoro::Task<> deleteFolder(ChatFolderDef folder);
  QCoro::Task<> runReorder(QList<QString> ids);
  void dragStarted(int index, int globalY);
  void dragMoved(int globalY);
  void dragEnded(int globalY);
  int dropIndexAt(int globalY) const;

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  bool seeding_ = true;
  QList<ChatFolderDef> folders_;
  QList<ChatFolderListRow*> rows_;
  int dragFrom_ = -1;

  QWidget* banner_ = nullptr;
  KitLabel* bannerText_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* listLayout_ = nullptr;
  HalvorenFormRow* create_ = nullptr;
  ChatFolderCaption* caption_ = nullptr;
  HalvorenSwitch* compact_ = nullptr;
  HalvorenSwitch* counters_ = nullptr;
};

}  // namespace halvoren
