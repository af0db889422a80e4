// The chat target sheet: a searchable list of the user's chats and of the contacts with whom there is no
// personal chat yet. Picking a chat closes the sheet with its row; picking a contact first creates (or finds)
// the personal chat and closes with a row standing for it. Forwarding opens it without the source chat and
// its peer; the share flows open it with their own title and the saved-messages chat first.
//
//   std::optional<ChatListItem> target = co_await showForwardTargetSheet(this, &container,
//                                                                        {.excludeChatId = chatId});
//
// Keys: "forward-loading", "forward-opening", "forward-contact-<userId>", "forward-scope-show-all", chat rows
// "chat-row-<id>". A failed chat creation keeps the sheet open with a toast. UI thread only; the container
// outlives the sheet.
#pragma once

#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/presentation/forward/forward_targets.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QStackedWidget;

namespace halvoren {

class ChatListRowsView;
class ChatTargetContactsSection;
class KitLabel;
class TextEditingController;

struct ForwardTargetSheetArgs {
  std::optional<qint64> excludeChatId;
  bool savedFirst = false;
  std::optional<QString> title;
};

class ForwardTargetSheet : public QWidget {
  Q_OBJECT

 public:
  ForwardTargetSheet(foundation::ProviderContainer& container, ForwardTargetSheetArgs args,
                     QWidget* parent = nullptr);
  ~ForwardTargetSheet() override;

  // What a pick does; by default it closes the enclosing sheet with the row.
  void setOnPicked(std::function<void(const ChatListItem&)> onPicked) { onPicked_ = std::move(onPicked); }

  const ForwardTargets& targets() const { return targets_; }
  bool opening() const { return opening_; }
  TextEditingController* query() const { return query_; }
  ChatListRowsView* chatRows() const { return chats_; }

  void pick(const ChatListItem& row);
  QCoro::Task<> openContact(Contact contact);

 private:
  void buildEmptyPage();
  void buildListPage();
  void rebuild();
  void showEmpty(const QString& text, bool offerAllChats);

  foundation::ConsumerScope scope_;
  ForwardTargetSheetArgs args_;
  std::function<void(const ChatListItem&)> onPicked_;
  TextEditingController* query_;
  QString lastQuery_;
  ForwardTargets targets_;
  bool opening_ = false;
  foundation::Lifetime lifetime_;

  QWidget* listArea_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* empty_ = nullptr;
  KitLabel* emptyText_ = nullptr;
  QWidget* showAll_ = nullptr;
  QWidget* list_ = nullptr;
  ChatListRowsView* chats_ = nullptr;
  ChatTargetContactsSection* contacts_ = nullptr;
  QWidget* openingSpinner_ = nullptr;
};

QCoro::Task<std::optional<ChatListItem>> showForwardTargetSheet(QWidget* context,
                                                                foundation::ProviderContainer* container,
                                                                ForwardTargetSheetArgs args = {});

}  // namespace halvoren
