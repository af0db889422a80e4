// The folder pins sheet: picks up to 200 chats for one of a folder's two hand-picked lists (always show or
// never show) from the loaded chats, with a search and paging, and hands the picked ids back on "Done". It
// saves nothing itself; Cancel, Escape or a click outside give no result.
//
//   std::optional<QList<qint64>> ids =
//       co_await showChatFolderPinsSheet(&container, this, ChatFolderPinList::always, folder.alwaysChatIds);
//   if (!alive || !ids) co_return;
//
// Picks of chats that are not loaded stay picked and are counted (a caption names how many). Scrolling near
// the end, or the "Show more chats" row, loads the next page of the chats list. UI thread only.
#pragma once

#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_rows.h"
#include "app/features/chat/domain/folders/chat_folder_def.h"
#include "app/features/chat/presentation/folder_views/chat_folder_membership.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/reactive/async_value.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtWidgets/QWidget>

class QScrollArea;

namespace halvoren {

class ChatFolderCaption;
class ChatFolderSheetFrame;
class TextEditingController;

class ChatFolderPinsBody : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kScrollPagingDistance = 600;

  ChatFolderPinsBody(foundation::ProviderContainer& container, ChatFolderPinList list,
                     const QList<qint64>& initialIds, QWidget* parent = nullptr);

  const ChatFolderPicks& picks() const { return picks_; }
  TextEditingController* search() const { return search_; }
  // The chats the list area shows now (listable and matching the query).
  const ChatRows& shownChats() const { return matches_; }

 private:
  void render();
  void renderCaptions();
  void toggle(qint64 chatId);
  void onScrolled(int value);
  QCoro::Task<> loadMoreByButton();
  bool hasMorePages() const;

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  ChatFolderPinList list_;
  ChatFolderPicks picks_;
  TextEditingController* search_;
  QString query_;
  bool loadingMore_ = false;
  foundation::AsyncValue<ChatRows> chats_ = foundation::AsyncValue<ChatRows>::loading();
  QSet<qint64> blocked_;
  ChatRows listable_;
  ChatRows matches_;
  ChatFolderCaption* counter_ = nullptr;
  ChatFolderCaption* hidden_ = nullptr;
  QScrollArea* scroll_ = nullptr;
};

QCoro::Task<std::optional<QList<qint64>>> showChatFolderPinsSheet(foundation::ProviderContainer* container,
                                                                  QPointer<QWidget> context,
                                                                  ChatFolderPinList list,
                                                                  QList<qint64> initialIds);

}  // namespace halvoren
