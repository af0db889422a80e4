// The add-to-folder sheet, opened from a chat row's actions: the user's own folders, ticked where the chat is
// in the folder's always-show list. A click ticks or unticks the folder and saves it at once (a broken limit
// is told before anything is saved); the ticks follow the folder list as it reloads. Without folders of the
// user's own it offers to create one, or says that the folders have not loaded yet.
//
//   co_await showChatAddToFolderSheet(&container, this, chat.id, titleOrChat);
//
// Keys: "chat-add-to-folder-sheet", "chat-add-to-folder-done", "chat-add-to-folder-row-<folder id>",
// "chat-add-to-folder-check-<folder id>", "chat-add-to-folder-empty", "chat-add-to-folder-create".
// UI thread only; the container outlives the sheet.
#pragma once

#include "app/features/chat/domain/folders/chat_folder_def.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace halvoren {

class ChatAddToFolderBody : public QWidget {
  Q_OBJECT

 public:
  ChatAddToFolderBody(foundation::ProviderContainer& container, qint64 chatId, QString chatTitle,
                      QWidget* parent = nullptr);

  // The custom folders shown, in the list's order.
  const QList<ChatFolderDef>& folders() const { return folders_; }

 private:
  void render();
  void toggle(const ChatFolderDef& folder);

  foundation::ConsumerScope scope_;
  qint64 chatId_;
  QString chatTitle_;
  QList<ChatFolderDef> folders_;
  bool anyLoaded_ = false;
  QWidget* content_ = nullptr;
};

QCoro::Task<> showChatAddToFolderSheet(foundation::ProviderContainer* container, QPointer<QWidget> context,
                                       qint64 chatId, QString chatTitle);

}  // namespace halvoren
