// MyIdeasController: the signed-in user's own submissions, newest first, from the local ideas table, kept in
// step with the server under the list key "ideas": the first page by the list's sync loop, further pages on
// demand, and a submission just sent put first. The ideas hub's "Mine" folder watches it.
//
//   scope_.watch(myIdeasControllerProvider, [this](const AsyncValue<QList<Idea>>& v) { showMine(v); });
//   auto mine = container.read(myIdeasControllerProvider.notifier());
//   co_await mine->loadMore();                 // at the end of the scroll; one request at a time
//   co_await mine->refresh();                  // pull to refresh: one pass of the sync loop
//   const WriteTicket ticket = mine->ticket();  // before the idea is sent
//   co_await mine->prepend(created, ticket);    // after a successful submission
//
// Loading until the table answers. A failed first-page sync that is not an outage turns an empty list into
// the error; with submissions on screen they stay and only the sync status tells. The next cursor is known
// only after a successful first-page sync. A failed further page (IdeaException) changes nothing, so the next
// call tries the same page; other failures reach the caller. Auto-dispose; UI thread only.
#pragma once

#include "app/core/offline/sync_retry_loop.h"
#include "app/core/storage/db/write_gate.h"
#include "app/features/ideas/domain/idea.h"
#include "app/features/ideas/domain/idea_pages.h"

#include "foundation/async/completer.h"
#include "foundation/async/task.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <exception>
#include <memory>
#include <optional>

namespace halvoren {

class IdeaRepository;

inline constexpr char16_t kMyIdeasListKey[] = u"ideas";

class MyIdeasController : public foundation::AsyncNotifier<QList<Idea>> {
 public:
  explicit MyIdeasController(foundation::Ref& ref);

  QCoro::Task<QList<Idea>> build() override;

  // The server has a further page.
  bool hasMore() const { return hasMore_; }
  bool isLoadingMore() const { return loadingMore_; }
  QCoro::Task<> loadMore();
  // A pass of the sync loop now; at once when one is running (it then goes once more).
  QCoro::Task<> refresh();
  // Not cached when the session the ticket was taken in (before the idea was sent) has ended.
  QCoro::Task<> prepend(Idea idea, WriteTicket ticket);
  WriteTicket ticket() const;

 private:
  void cacheDelivered(QList<Idea> ideas);
  void cacheFailed(std::exception_ptr error);
  void firstPageSynced(const IdeaPage& page);
  void syncFailed(std::exception_ptr error);
  void publish();

  std::shared_ptr<IdeaRepository> repository_;
  std::shared_ptr<SyncRetryLoop> loop_;
  foundation::Completer<> firstAnswer_;
  QList<Idea> latest_;
  std::exception_ptr cacheError_;
  std::exception_ptr syncError_;
  std::optional<QString> nextCursor_;
  bool hasMore_ = false;
  bool loadingMore_ = false;
  bool cacheAnswered_ = false;
  bool delivered_ = false;
};

extern const foundation::AsyncNotifierProvider<MyIdeasController> myIdeasControllerProvider;

}  // namespace halvoren
