// The views of a chat's media, files, links and voice tabs, each over its controller
// (chat_media_controller.h): a placeholder while the first page loads, the empty text (under the error key
// when the load failed), else the grid of media tiles or one row per item. The info screen places each view
// in its own scroll area and keeps all four; only the active one asks for the next page, when the scroll
// passes 70 % of its extent.
//
//   ChatContentTabDeps deps;                          // what a row does when tapped, and the media pictures
//   deps.onOpenFile = [this](const ChatMediaItem& item) { openPreview(item); };
//   auto* files = new ChatFileTabView(container, {chatId, isActive, canModerate, names}, deps, this);
//   files->setActive(true);                           // when its tab is selected
//
// A long press (right click) on a row or tile opens the message menu with Forward, Show in chat and, for
// the user's own items or a moderator, Delete. Keys: "chat-<tab>-loading", "chat-<tab>-error",
// "chat-<tab>-empty" and "chat-media-tile-" / "chat-file-row-" / "chat-voice-row-" + upload id,
// "chat-link-row-" + message id. UI thread only.
#pragma once

#include "app/features/chat/application/conversation/chat_media_controller.h"
#include "app/features/chat/presentation/bubble_image_source.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

class QGridLayout;
class QScrollBar;
class QVBoxLayout;

namespace halvoren {

struct ChatContentTabArgs {
  qint64 chatId = 0;
  bool isActive = false;
  bool canModerate = false;
  QHash<qint64, QString> participantNames;
};

struct ChatContentTabDeps {
  std::function<void(const ChatMediaItem& item, int ordinal)> onOpenMedia;
  std::function<void(const ChatMediaItem& item)> onOpenFile;
  std::function<void(const QString& url)> onOpenLink;
  std::function<void(qint64 messageId)> onForward;
  std::function<void(qint64 messageId, foundation::DateTime sentAt)> onShowInChat;
  // The whole-message delete (it asks for confirmation itself).
  std::function<void(qint64 messageId)> onDelete;
  // The media tiles' pictures: the URL of an upload's variant ("thumb-240"), and where pictures load from.
  std::function<QString(qint64 mediaUploadId, const QString& variant)> mediaUrl;
  std::shared_ptr<BubbleImageSource> images;
};

// What the four views share: the state shown, the scroll listener and the item actions.
class ChatContentTabView : public QWidget {
  Q_OBJECT

 public:
  enum class Shown { loading, error, empty, items };

  void setActive(bool active) { args_.isActive = active; }
  bool isActive() const { return args_.isActive; }
  Shown shown() const { return shown_; }
  // Attaches to the nearest enclosing scroll area (again after a move to another one).
  void attachToScrollArea();

 protected:
  ChatContentTabView(foundation::ProviderContainer& container, ChatContentTabArgs args,
                     ChatContentTabDeps deps, QString keyPrefix, QString emptyText, QWidget* parent);

  void showLoading();
  void showError();
  void showEmpty();
  void beginItems();
  QVBoxLayout* column() const { return column_; }
  virtual void loadMore() = 0;
  // Opens the message menu for an item of `messageId` sent by `senderId`, anchored at `row`.
  void openItemActions(QWidget* row, QWidget* preview, qint64 messageId, std::optional<qint64> senderId,
                       foundation::DateTime sentAt);
  std::optional<qint64> meId() const { return meId_; }
  const ChatContentTabArgs& args() const { return args_; }
  const ChatContentTabDeps& deps() const { return deps_; }
  foundation::ProviderContainer& container() const { return scope_.container(); }
  foundation::ConsumerScope& scope() { return scope_; }

  void showEvent(QShowEvent* event) override;

 private:
  void clear();
  void onScrolled();

  ChatContentTabArgs args_;
  ChatContentTabDeps deps_;
  QString keyPrefix_;
  QString emptyText_;
  Shown shown_ = Shown::loading;
  std::optional<qint64> meId_;
  QVBoxLayout* column_;
  QPointer<QScrollBar> bar_;
  QMetaObject::Connection barConnection_;
  foundation::ConsumerScope scope_;
};

// The tabs over one media scope of the chat (media, files, voice): each follows that scope's controller and
// asks it for the next page.
class ChatMediaScopeTabView : public ChatContentTabView {
  Q_OBJECT

 protected:
  ChatMediaScopeTabView(foundation::ProviderContainer& container, ChatContentTabArgs args,
                        ChatContentTabDeps deps, ChatMediaScope mediaScope, QString keyPrefix,
                        QString emptyText, QWidget* parent);

  // Starts following the scope's items; a tab calls it at the end of its constructor, as it renders them.
  void watchItems();
  void loadMore() override;
  virtual void render(const QList<ChatMediaItem>& items) = 0;

 private:
  ChatMediaScope mediaScope_;
};

class ChatMediaTabView : public ChatMediaScopeTabView {
  Q_OBJECT

 public:
  ChatMediaTabView(foundation::ProviderContainer& container, ChatContentTabArgs args, ChatContentTabDeps deps,
                   QWidget* parent = nullptr);

 protected:
  void render(const QList<ChatMediaItem>& items) override;
};

class ChatFileTabView : public ChatMediaScopeTabView {
  Q_OBJECT

 public:
  ChatFileTabView(foundation::ProviderContainer& container, ChatContentTabArgs args, ChatContentTabDeps deps,
                  QWidget* parent = nullptr);

 protected:
  void render(const QList<ChatMediaItem>& items) override;
};

class ChatLinkTabView : public ChatContentTabView {
  Q_OBJECT

 public:
  ChatLinkTabView(foundation::ProviderContainer& container, ChatContentTabArgs args, ChatContentTabDeps deps,
                  QWidget* parent = nullptr);

 protected:
  void loadMore() override;

 private:
  void render(const QList<ChatLinkItem>& items);
};

class ChatVoiceTabView : public ChatMediaScopeTabView {
  Q_OBJECT

 public:
  ChatVoiceTabView(foundation::ProviderContainer& container, ChatContentTabArgs args, ChatContentTabDeps deps,
                   QWidget* parent = nullptr);

 protected:
  void render(const QList<ChatMediaItem>& items) override;
};

}  // namespace halvoren
