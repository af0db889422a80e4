// ChatSearchController: searches one chat's messages on the server and steps through the matches, from the
// newest towards older ones, fetching the next page of matches when the user steps past the last one.
//
//   auto search = container.read(chatSearchControllerProvider(chatId).notifier());
//   search->open();
//   search->setQuery(u"Easter"_s);   // asks the server 250 ms after the last change
//   search->older();                 // the next older match (or the next page)
//
// Every query change, further fetch and close makes earlier answers stale: they are dropped. A failed
// search is a state (failed), never an exception. One member per chat id, disposed when no screen watches
// it. UI thread only.
#pragma once

#include "app/features/chat/application/conversation/chat_search_state.h"

#include "foundation/async/duration.h"
#include "foundation/async/task.h"
#include "foundation/async/timer.h"
#include "foundation/di/family.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"

#include <memory>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class ChatRepository;

class ChatSearchController : public foundation::StateNotifier<ChatSearchState> {
 public:
  static constexpr foundation::Duration kDebounce{250};

  ChatSearchController(foundation::Ref& ref, qint64 chatId);

  void open();
  void setQuery(const QString& query);
  void newer();
  void older();
  void close();

 protected:
  void onDispose() override { debounce_.cancel(); }

 private:
  QCoro::Task<> fetchFirstPage(QString query, quint64 generation);
  QCoro::Task<> fetchNextPage(QString query, QString cursor, quint64 generation);

  qint64 chatId_;
  std::shared_ptr<ChatRepository> repo_;
  std::shared_ptr<foundation::Clock> clock_;
  foundation::Timer debounce_;
  quint64 generation_ = 0;
};

extern const foundation::NotifierFamily<ChatSearchController, qint64> chatSearchControllerProvider;

}  // namespace halvoren
