#include "app/features/ideas/application/my_ideas_controller.h"

#include "app/core/offline/attach_local_first_sync.h"
#include "app/features/ideas/data/idea_repository.h"
#include "app/features/ideas/domain/idea_exception.h"

#include "foundation/async/error.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<> firstPagePass(std::shared_ptr<IdeaRepository> repository,
                            std::function<void(const IdeaPage&)> onPage) {
  const IdeaPage page = co_await repository->sync();
  onPage(page);
}

}  // namespace

MyIdeasController::MyIdeasController(foundation::Ref& ref) : repository_(ref.watch(ideaRepositoryProvider)) {
  // A build that never answers must not keep its waiting build() alive past the notifier.
  ref.onDispose([first = firstAnswer_] {
    foundation::Completer<> settle = first;
    settle.tryCompleteError(std::make_exception_ptr(foundation::StateError(u"disposed"_s)));
  });
  const foundation::LifetimeToken alive = ref.lifetimeToken();
  ref.own(repository_->watch().listen(
      [this, alive](const QList<Idea>& ideas) {
        if (alive) cacheDelivered(ideas);
      },
      [this, alive](std::exception_ptr error) {
        if (alive) cacheFailed(std::move(error));
      }));
  std::function<void(const IdeaPage&)> onPage = [this, alive](const IdeaPage& page) {
    if (alive) firstPageSynced(page);
  };
  loop_ = attachLocalFirstSync(
      ref, QString::fromUtf16(kMyIdeasListKey),
      [repository = repository_, onPage] { return firstPagePass(repository, onPage); },
      [this, alive](std::exception_ptr error) {
        if (alive) syncFailed(std::move(error));
      });
}

QCoro::Task<QList<Idea>> MyIdeasController::build() {
  auto first = firstAnswer_.future();
  co_await first;
  QList<Idea> ideas = latest_;
  co_return ideas;
}

void MyIdeasController::cacheDelivered(QList<Idea> ideas) {
  latest_ = std::move(ideas);
  cacheAnswered_ = true;
  cacheError_ = nullptr;
  publish();
}

void MyIdeasController::cacheFailed(std::exception_ptr error) {
  cacheAnswered_ = true;
  cacheError_ = std::move(error);
  publish();
}

void MyIdeasController::firstPageSynced(const IdeaPage& page) {
  nextCursor_ = page.nextCursor;
  hasMore_ = page.hasMore;
  if (!syncError_) return;
  // A sync that succeeds again clears the error even when the table did not change.
  syncError_ = nullptr;
  publish();
}

void MyIdeasController::syncFailed(std::exception_ptr error) {
  syncError_ = std::move(error);
  // Submissions on screen stay; the sync status of "ideas" tells of the failure.
  if (latest_.isEmpty()) publish();
}

void MyIdeasController::publish() {
  std::exception_ptr error = cacheError_;
  if (!error && latest_.isEmpty()) error = syncError_;
  if (!delivered_) {
    if (!error && !cacheAnswered_) return;
    delivered_ = true;
    if (error)
      firstAnswer_.tryCompleteError(std::move(error));
    else
      firstAnswer_.tryComplete();
    return;
  }
  if (error)
    setState(foundation::AsyncValue<QList<Idea>>::error(std::move(error)));
  else
    setData(latest_);
}

QCoro::Task<> MyIdeasController::loadMore() {
  if (loadingMore_ || !hasMore_ || !nextCursor_) co_return;
  loadingMore_ = true;
  auto alive = lifetime().token();
  std::shared_ptr<IdeaRepository> repository = repository_;
  const QString cursor = *nextCursor_;
  const WriteTicket ticket = repository->ticket();
  std::exception_ptr failure;
  try {
    IdeaPage page = co_await repository->listMyIdeas(cursor);
    if (!alive) co_return;
    nextCursor_ = page.nextCursor;
    hasMore_ = page.hasMore;
    co_await repository->upsertToCache(std::move(page.items), ticket);
  } catch (const IdeaException&) {
    // Cursor and hasMore stay: the next call asks for the same page.
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  loadingMore_ = false;
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> MyIdeasController::refresh() {
  std::shared_ptr<SyncRetryLoop> loop = loop_;
  co_await loop->run();
}

QCoro::Task<> MyIdeasController::prepend(Idea idea, WriteTicket ticket) {
  std::shared_ptr<IdeaRepository> repository = repository_;
  co_await repository->upsertOneToCache(std::move(idea), ticket);
}

WriteTicket MyIdeasController::ticket() const { return repository_->ticket(); }

const foundation::AsyncNotifierProvider<MyIdeasController> myIdeasControllerProvider =
    foundation::AsyncNotifierProvider<MyIdeasController>::autoDispose(u"myIdeasControllerProvider"_s);

}  // namespace halvoren
