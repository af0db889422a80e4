// ChatFolders: the user's folder list as the folder bar and the folder screens show it, loaded from the
// local store and changed through the folder repository.
//
//   auto folders = container.read(chatFoldersProvider.notifier());
//   co_await folders->saveFolder(edited);      // throws ChatFolderLimitException; the list stays as it was
//   co_await folders->ensureSeeded();          // an empty list asks the server once
//
// Loads and edits are numbered as they start: only the latest one started publishes, so an edit overtaken
// by a later one never shows. Every published list keeps the selected folder valid, and every edit pokes
// the folder sync. Keep-alive; UI thread only.
#pragma once

#include "app/features/chat/domain/folders/chat_folder_def.h"

#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren::foundation {
class ProviderContainer;
}

namespace halvoren {

class ChatFoldersRepository;
class ChatFoldersStore;

class ChatFolders : public foundation::AsyncNotifier<QList<ChatFolderDef>> {
 public:
  explicit ChatFolders(foundation::Ref& ref);

  QCoro::Task<QList<ChatFolderDef>> build() override;

  QCoro::Task<> reload();
  QCoro::Task<> saveFolder(ChatFolderDef folder);
  QCoro::Task<> deleteFolder(QString id);
  QCoro::Task<> reorder(QList<QString> ids);
  QCoro::Task<> ensureSeeded();

 private:
  QCoro::Task<> publishEdit(QCoro::Task<QList<ChatFolderDef>> edit);
  void remember(const QList<ChatFolderDef>& folders);

  foundation::ProviderContainer* container_;
  std::shared_ptr<ChatFoldersStore> store_;
  std::shared_ptr<ChatFoldersRepository> repo_;
  qint64 changes_ = 0;
  std::optional<QList<ChatFolderDef>> last_;
};

extern const foundation::AsyncNotifierProvider<ChatFolders> chatFoldersProvider;

}  // namespace halvoren
