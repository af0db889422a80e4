#include "app/features/chat/application/list/chat_list_controller.h"
#include "app/features/chat/data/chat_list_page.h"

#include "app/features/chat/application/folder_state/chat_folder_top_up.h"
#include "app/features/chat/application/list/chat_list_pages.h"
#include "app/features/chat/application/list/chat_list_sources.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/domain/chat_list_visibility.h"

#include "app/features/chat/data/chat_repository_types.h"
#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

namespace {

bool isManualOnlyFolder(const std::optional<ChatFolderDef>& folder) {
  return folder && folder->kind != ChatFolderKind::systemAll && folder->rules.manualOnly;
}

}  // namespace

std::optional<ChatFolderDef> ChatListController::selectedFolder() const {
  if (container_->isDisposed()) return std::nullopt;
  return container_->read(chatListSelectedFolderProvider);
}

void ChatListController::startFolderPasses() {
  if (!mounted()) return;
  foundation::spawn(fillNamedChatsForFolder(), kArea);
  foundation::spawn(topUpForFolder(), kArea);
}

QCoro::Task<> ChatListController::loadMore() {
  auto alive = lifetimeToken();
  co_await appendNextPage();
  if (!alive) co_return;
  co_await topUpForFolder();
}

QCoro::Task<> ChatListController::searchFurther() {
  topUpSteps_ = 0;
  co_await topUpForFolder();
}

QCoro::Task<ChatListController::PageFetch> ChatListController::appendNextPage() {
  if (!mounted()) co_return PageFetch::exhausted;
  if (loadingMore_) co_return PageFetch::busy;
  if (!hasMore_ || !nextCursor_ || rows() == nullptr) co_return PageFetch::exhausted;
  auto alive = lifetimeToken();
  auto repo = repo_;
  loadingMore_ = true;
  const qint64 generation = generation_;
  ChatListRequest request;
  request.scope = scope_;
  request.cursor = nextCursor_;
  ChatListPage page;
  try {
    page = co_await repo->listChats(meId_, request);
  } catch (const ChatException&) {
    if (alive) loadingMore_ = false;
    co_return PageFetch::failed;
  } catch (...) {
    if (alive) loadingMore_ = false;
    throw;
  }
  if (!alive) co_return PageFetch::stale;
  loadingMore_ = false;
  const ChatRows* current = rows();
  if (generation != generation_ || current == nullptr) co_return PageFetch::stale;
  nextCursor_ = page.nextCursor;
  hasMore_ = page.hasMore;
  publish(appendChatListPage(*current, withWatermarks(page.items)));
  co_return PageFetch::appended;
}

int ChatListController::visibleRowCount() const {
  const ChatRows* current = shownRows();
  if (current == nullptr || container_->isDisposed()) return 0;
  ChatRows visible = listableChats(*current, container_->read(chatListBlockedUserIdsProvider));
  if (const std::optional<ChatFolderDef> folder = selectedFolder())
    visible = filterChatsByFolder(visible, *folder);
  return int(visible.size());
}

bool ChatListController::shouldTopUp() const {
  if (!mounted() || searchActive_) return false;
  if (isManualOnlyFolder(selectedFolder()) || !hasMore_ || !nextCursor_) return false;
  const ChatRows* current = shownRows();
  if (current == nullptr || current->isEmpty()) return false;
  const int visible = visibleRowCount();
  return visible < current->size() && visible < rowCapacity_;
}

void ChatListController::publishTopUpState() {
  ChatFolderTopUpStatus status = ChatFolderTopUpStatus::idle;
  if (toppingUp_) {
    status = ChatFolderTopUpStatus::running;
  } else if (!isManualOnlyFolder(selectedFolder()) && topUpSteps_ >= kTopUpPages && hasMore_ && nextCursor_ &&
             visibleRowCount() < rowCapacity_) {
    status = ChatFolderTopUpStatus::ceiling;
  }
  topUp_->set(status);
}

QCoro::Task<> ChatListController::topUpForFolder() {
  if (!mounted() || toppingUp_ || searchActive_) co_return;
  auto alive = lifetimeToken();
  int budget = kTopUpPages - topUpSteps_;
  if (budget > 0 && shouldTopUp()) {
    toppingUp_ = true;
    publishTopUpState();
    try {
      while (budget >= 1) {
        if (!shouldTopUp()) break;
        const PageFetch outcome = co_await appendNextPage();
        if (!alive) co_return;
        if (usesTopUpStep(outcome)) {
          ++topUpSteps_;
          --budget;
        }
        if (outcome != PageFetch::appended) break;
      }
    } catch (...) {
      if (alive) {
        toppingUp_ = false;
        publishTopUpState();
      }
      throw;
    }
    toppingUp_ = false;
  }
  publishTopUpState();
}

QCoro::Task<> ChatListController::fillNamedChatsForFolder() {
  if (!mounted() || fillingNamed_) co_return;
  const std::optional<ChatFolderDef> folder = selectedFolder();
  if (!folder || folder->kind == ChatFolderKind::systemAll || folder->alwaysChatIds.isEmpty()) co_return;
  const ChatRows* current = rows();
  if (current == nullptr) co_return;
  QSet<qint64> listed;
  for (const ChatListItem& row : *current) listed.insert(row.id);
  QList<qint64> ids;
  QSet<qint64> taken;
  for (qint64 id : folder->alwaysChatIds) {
    if (ids.size() >= kNamedChatsPerPass) break;
    if (listed.contains(id) || requestedNamedIds_.contains(id) || taken.contains(id)) continue;
    taken.insert(id);
    ids.append(id);
  }
  if (ids.isEmpty()) co_return;
  auto alive = lifetimeToken();
  auto repo = repo_;
  fillingNamed_ = true;
  const qint64 generation = generation_;
  requestedNamedIds_.unite(taken);
  ChatListRequest request;
  request.scope = scope_;
  request.ids = ids;
  request.size = int(ids.size());
  ChatListPage page;
  try {
    page = co_await repo->listChats(meId_, request);
  } catch (const ChatException&) {
    if (alive) {
      requestedNamedIds_.subtract(taken);
      fillingNamed_ = false;
    }
    co_return;
  } catch (...) {
    if (alive) fillingNamed_ = false;
    throw;
  }
  if (!alive) co_return;
  fillingNamed_ = false;
  if (generation != generation_) co_return;
  const ChatRows* now = rows();
  if (now != nullptr && !page.items.isEmpty())
    publish(spliceChatsByRecency(*now, withWatermarks(page.items)));
}

}  // namespace halvoren
