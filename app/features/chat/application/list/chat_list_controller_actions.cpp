#include "app/features/chat/application/list/chat_list_controller.h"

#include "app/features/chat/application/list/chat_list_pages.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/data/chat_repository_types.h"

namespace halvoren {

namespace {

QCoro::Task<> updateOwnMembership(std::shared_ptr<ChatRepository> repo, qint64 chatId,
                                  ChatMembershipChange change) {
  co_await repo->updateMembership(chatId, change);
}

}  // namespace

QCoro::Task<ChatMembershipOutcome> ChatListController::patchAndPersist(
    qint64 chatId, std::function<ChatListItem(ChatListItem)> patch, std::function<QCoro::Task<>()> persist) {
  auto alive = lifetimeToken();
  std::optional<ChatListItem> previous;
  if (const ChatRows* current = rows()) {
    if (const qsizetype i = current->indexOf(chatId); i >= 0) {
      previous = (*current)[i];
      ChatRows next = *current;
      next.replace(i, patch(*previous));
      publish(std::move(next));
    }
  }
  std::optional<ChatErrorReason> refused;
  try {
    co_await persist();
  } catch (const ChatException& e) {
    refused = e.reason();
  }
  if (!refused) co_return ChatMembershipOutcome::success;
  if (alive) rollback(chatId, previous);
  co_return *refused == ChatErrorReason::chatPinLimit ? ChatMembershipOutcome::pinLimit
                                                      : ChatMembershipOutcome::failure;
}

void ChatListController::rollback(qint64 chatId, const std::optional<ChatListItem>& previous) {
  if (!previous || !mounted()) return;
  const ChatRows* current = rows();
  if (current == nullptr) return;
  const qsizetype i = current->indexOf(chatId);
  if (i < 0) return;
  ChatRows next = *current;
  next.replace(i, *previous);
  publish(std::move(next));
}

QCoro::Task<ChatMembershipOutcome> ChatListController::setMuted(qint64 chatId, bool muted) {
  ChatMembershipChange change;
  change.muted = muted;
  auto repo = repo_;
  std::function<ChatListItem(ChatListItem)> patch = [muted](ChatListItem row) {
    row.editAbout().muted = muted;
    return row;
  };
  std::function<QCoro::Task<>()> persist = [repo, chatId, change] {
    return updateOwnMembership(repo, chatId, change);
  };
  co_return co_await patchAndPersist(chatId, std::move(patch), std::move(persist));
}

QCoro::Task<ChatMembershipOutcome> ChatListController::setPinned(qint64 chatId, bool pinned) {
  ChatMembershipChange change;
  change.pinned = pinned;
  auto repo = repo_;
  std::function<ChatListItem(ChatListItem)> patch = [pinned](ChatListItem row) {
    row.editAbout().pinned = pinned;
    return row;
  };
  std::function<QCoro::Task<>()> persist = [repo, chatId, change] {
    return updateOwnMembership(repo, chatId, change);
  };
  co_return co_await patchAndPersist(chatId, std::move(patch), std::move(persist));
}

std::optional<std::pair<qsizetype, ChatListItem>> ChatListController::takeRow(qint64 chatId) {
  const ChatRows* current = rows();
  if (current == nullptr) return std::nullopt;
  for (qsizetype i = 0; i < current->size(); ++i) {
    if ((*current)[i].id != chatId) continue;
    const ChatListItem row = (*current)[i];
    ChatRows next = *current;
    next.removeAt(i);
    publish(std::move(next));
    return std::make_pair(i, row);
  }
  return std::nullopt;
}

// Only the removed row returns, at its old place among the rows as they are now, so that whatever the
// realtime channel changed while the request ran stays.
void ChatListController::putBack(qsizetype index, const ChatListItem& row) {
  if (!mounted()) return;
  const ChatRows* current = rows();
  if (current == nullptr) return;
  for (const ChatListItem& listed : *current) {
    if (listed.id == row.id) return;
  }
  ChatRows next = *current;
  next.insert(std::min(index, next.size()), row);
  publish(std::move(next));
}

QCoro::Task<GroupActionOutcome> ChatListController::deleteChat(qint64 chatId) {
  if (rows() == nullptr) co_return GroupActionOutcome::failure;
  auto alive = lifetimeToken();
  auto repo = repo_;
  const std::optional<std::pair<qsizetype, ChatListItem>> removed = takeRow(chatId);
  std::optional<GroupActionOutcome> refused;
  try {
    co_await repo->deleteChat(chatId);
  } catch (const ChatException& e) {
    refused = groupActionOutcomeOf(e);
  }
  if (!refused) co_return GroupActionOutcome::chatDeleted;
  if (alive && removed) putBack(removed->first, removed->second);
  co_return *refused;
}

QCoro::Task<ChatMembershipOutcome> ChatListController::archive(qint64 chatId) {
  if (rows() == nullptr) co_return ChatMembershipOutcome::failure;
  auto alive = lifetimeToken();
  auto repo = repo_;
  const std::optional<std::pair<qsizetype, ChatListItem>> removed = takeRow(chatId);
  ChatMembershipChange change;
  change.archived = true;
  bool refused = false;
  try {
    co_await repo->updateMembership(chatId, change);
  } catch (const ChatException&) {
    refused = true;
  }
  if (!refused) co_return ChatMembershipOutcome::success;
  if (alive && removed) putBack(removed->first, removed->second);
  co_return ChatMembershipOutcome::failure;
}

void ChatListController::insertRow(const ChatListItem& row) {
  const ChatRows* current = rows();
  if (current == nullptr) return;
  for (const ChatListItem& listed : *current) {
    if (listed.id == row.id) return;
  }
  if (row.pinned()) {
    ChatRows next = *current;
    next.prepend(row);
    publish(std::move(next));
    return;
  }
  publish(spliceChatsByRecency(*current, {row}));
}

void ChatListController::removeRow(qint64 chatId) { takeRow(chatId); }

}  // namespace halvoren
