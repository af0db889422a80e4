// ChatRepository: creating and managing chats, participants and invites; message search, readers, reactors
// and poll voters.
#include "app/features/chat/data/chat_repository.h"

#include "app/features/chat/data/chat_repository_parts.h"
#include "app/features/chat/domain/chat_capabilities.h"

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kEmptyChat = u"Empty chat response"_s;

QList<qint64> withoutDuplicates(const QList<qint64>& ids) {
  QList<qint64> unique;
  for (qint64 id : ids) {
    if (!unique.contains(id)) unique.append(id);
  }
  return unique;
}

// The seven known names in their usual order, then any others alphabetically.
QList<QString> orderedCapabilities(const QSet<QString>& names) {
  QList<QString> ordered;
  for (const QString& name : ChatCapability::all) {
    if (names.contains(name)) ordered.append(name);
  }
  QList<QString> others;
  for (const QString& name : names) {
    if (!ChatCapability::all.contains(name)) others.append(name);
  }
  std::sort(others.begin(), others.end());
  return ordered + others;
}

api::ChatRole apiRoleOf(GroupRole role) {
  switch (role) {
    case GroupRole::owner:
      return api::ChatRole::OWNER;
    case GroupRole::admin:
      return api::ChatRole::ADMIN;
    case GroupRole::member:
      return api::ChatRole::MEMBER;
    case GroupRole::externalGuest:
      break;
  }
  return api::ChatRole::EXTERNAL_GUEST;
}

template <typename Envelope>
ChatConversation conversationOf(const api::ApiReply<Envelope>& reply) {
  if (!reply.data) throw ChatException::emptyResponse(kEmptyChat);
  return ChatConversation::fromResponse(reply.data->data);
}

template <typename Envelope>
ChatParticipantInfo participantOf(const api::ApiReply<Envelope>& reply, const QString& emptyMessage) {
  if (!reply.data) throw ChatException::emptyResponse(emptyMessage);
  return ChatParticipantInfo::fromParticipantDto(reply.data->data);
}

// The hits of a search reply in its order; chat names and avatars only where the reply has them.
template <typename Envelope>
MessageSearchPage searchPageOf(const api::ApiReply<Envelope>& reply) {
  MessageSearchPage page;
  if (!reply.data) return page;
  for (const auto& hit : reply.data->data) {
    if constexpr (requires { hit.chatName; }) {
      page.matches.append(MessageMatch::fromGlobalHit(hit));
    } else {
      page.matches.append(MessageMatch::fromHit(hit));
    }
  }
  page.nextCursor = reply.data->pagination.cursor;
  page.hasMore = reply.data->pagination.hasMore;
  return page;
}

}  // namespace

// --- Chats
// ---------------------------------------------------------------------------------------------------

QCoro::Task<ChatConversation> ChatRepository::createGroupChat(QString name, QList<qint64> participantIds,
                                                              std::optional<QString> description) {
  auto p = parts_;
  // Request bodies are built apart from the awaited call: g++ 12 destroys a braced temporary inside a
  // co_await expression twice.
  api::CreateChatRequest body{.type = api::ChatType::GROUP,
                              .name = std::move(name),
                              .description = std::move(description),
                              .participantIds = withoutDuplicates(participantIds),
                              .mandatory = false,
                              .commentsEnabled = true};
  const auto reply = co_await chatCall(p->chats->createChat(std::move(body)));
  co_return conversationOf(reply);
}

QCoro::Task<ChatConversation> ChatRepository::createChannel(
    QString name, qint64 workspaceId, std::optional<QString> description, std::optional<bool> commentsEnabled,
    std::optional<api::ChannelVisibility> visibility) {
  auto p = parts_;
  api::CreateChatRequest body{.type = api::ChatType::CHANNEL,
                              .name = std::move(name),
                              .description = std::move(description),
                              .workspaceId = workspaceId,
                              .channelVisibility = visibility,
                              .mandatory = false,
                              .commentsEnabled = commentsEnabled};
  const auto reply = co_await chatCall(p->chats->createChat(std::move(body)));
  co_return conversationOf(reply);
}

QCoro::Task<ChatConversation> ChatRepository::updateChat(qint64 chatId, ChatSettingsChange change) {
  auto p = parts_;
  api::UpdateChatRequest body{std::move(change.name), std::move(change.description),
                              change.historyVisibleToNewMembers, change.membersCanPin};
  const auto reply = co_await chatCall(p->chats->updateChat(chatId, std::move(body)));
  co_return conversationOf(reply);
}

QCoro::Task<> ChatRepository::deleteChat(qint64 chatId) {
  auto p = parts_;
  co_await chatCall(p->chats->deleteChat(chatId));
}

QCoro::Task<ChatMembershipPrefs> ChatRepository::updateMembership(qint64 chatId,
                                                                  ChatMembershipChange change) {
  auto p = parts_;
  api::UpdateChatMembershipRequest body{
      .muted = change.muted, .pinned = change.pinned, .archived = change.archived};
  co_await chatCall(p->chats->updateChatMembership(chatId, std::move(body)));
  co_return ChatMembershipPrefs{};
}

QCoro::Task<ChatConversation> ChatRepository::subscribeChannel(qint64 chatId) {
  auto p = parts_;
  const auto reply = co_await chatCall(p->chats->subscribeChannel(chatId));
  co_return conversationOf(reply);
}

QCoro::Task<ChatConversation> ChatRepository::finalizeChatAvatar(qint64 chatId, qint64 mediaUploadId) {
  auto p = parts_;
  api::MediaUploadFinalizeRequest body{mediaUploadId};
  const auto reply = co_await chatCall(p->chats->finalizeChatAvatar(chatId, std::move(body)));
  co_return conversationOf(reply);
}

QCoro::Task<> ChatRepository::deleteChatAvatar(qint64 chatId) {
  auto p = parts_;
  co_await chatCall(p->chats->deleteChatAvatar(chatId));
}

// --- Participants
// --------------------------------------------------------------------------------------------

QCoro::Task<QList<qint64>> ChatRepository::addParticipants(qint64 chatId, QList<qint64> userIds) {
  auto p = parts_;
  api::AddChatParticipantsRequest body{withoutDuplicates(userIds)};
  const auto reply = co_await chatCall(p->participants->addChatParticipants(chatId, std::move(body)));
  if (!reply.data) throw ChatException::emptyResponse(u"Empty response from addChatParticipants"_s);
  co_return reply.data->data.addedUserIds;
}

QCoro::Task<> ChatRepository::removeParticipant(qint64 chatId, qint64 userId) {
  auto p = parts_;
  co_await chatCall(p->participants->removeChatParticipant(chatId, userId));
}

QCoro::Task<ChatParticipantInfo> ChatRepository::updateRole(qint64 chatId, qint64 userId, GroupRole role) {
  auto p = parts_;
  api::UpdateChatRoleRequest body{apiRoleOf(role)};
  const auto reply =
      co_await chatCall(p->participants->updateChatParticipantRole(chatId, userId, std::move(body)));
  co_return participantOf(reply, u"Empty response from updateChatParticipantRole"_s);
}

QCoro::Task<ChatParticipantInfo> ChatRepository::updateCapabilities(
    qint64 chatId, qint64 userId, std::optional<QSet<QString>> capabilities) {
  auto p = parts_;
  api::UpdateChatParticipantCapabilitiesRequest body;
  if (capabilities) body.capabilities = orderedCapabilities(*capabilities);
  const auto reply =
      co_await chatCall(p->participants->updateChatParticipantCapabilities(chatId, userId, std::move(body)));
  co_return participantOf(reply, u"Empty response from updateChatParticipantCapabilities"_s);
}

// --- Invites
// -------------------------------------------------------------------------------------------------

QCoro::Task<ChatInviteLink> ChatRepository::createInvite(qint64 chatId, qint64 expiresInDays,
                                                         std::optional<qint64> maxUses,
                                                         std::optional<bool> unlimitedUses) {
  auto p = parts_;
  api::CreateChatInviteRequest body;
  body.expiresInDays = expiresInDays;
  if (unlimitedUses != true) body.maxUses = maxUses;
  body.unlimitedUses = unlimitedUses;
  const auto reply = co_await chatCall(p->invites->createChatInvite(chatId, std::move(body)));
  if (!reply.data) throw ChatException::emptyResponse(u"Empty invite response"_s);
  co_return ChatInviteLink{reply.data->data.id, reply.data->data.token};
}

QCoro::Task<QList<ChatInviteSummary>> ChatRepository::listInvites(qint64 chatId) {
  auto p = parts_;
  const auto reply = co_await chatCall(p->invites->listChatInvites(chatId));
  QList<ChatInviteSummary> invites;
  if (!reply.data) co_return invites;
  for (const api::ChatInviteSummaryResponse& s : reply.data->data)
    invites.append(ChatInviteSummary::fromResponse(s));
  co_return invites;
}

QCoro::Task<> ChatRepository::revokeInvite(qint64 chatId, qint64 inviteId) {
  auto p = parts_;
  co_await chatCall(p->invites->revokeChatInvite(chatId, inviteId));
}

QCoro::Task<ChatInvitePreview> ChatRepository::previewInvite(QString token) {
  auto p = parts_;
  const auto reply = co_await chatCall(p->invites->previewChatInvite(std::move(token)));
  if (!reply.data) throw ChatException::emptyResponse(u"Empty invite preview response"_s);
  co_return ChatInvitePreview::fromResponse(reply.data->data);
}

QCoro::Task<InviteAcceptOutcome> ChatRepository::acceptInvite(QString token,
                                                              std::optional<QString> consentHash,
                                                              std::optional<QString> consentVersion) {
  auto p = parts_;
  api::AcceptChatInviteRequest body{std::move(consentVersion), std::move(consentHash)};
  const auto reply = co_await chatCall(p->invites->acceptChatInvite(std::move(token), std::move(body)));
  if (!reply.data) throw ChatException::emptyResponse(u"Empty invite accept response"_s);
  co_return InviteAcceptOutcome{ChatConversation::fromResponse(reply.data->data.chat)};
}

// --- Search, readers, reactors and voters
// -------------------------------------------------------------------

QCoro::Task<MessageSearchPage> ChatRepository::searchChatMessages(qint64 chatId, QString query,
                                                                  std::optional<QString> cursor) {
  auto p = parts_;
  try {
    co_return searchPageOf(
        co_await p->messages->searchChatMessages(chatId, std::move(query), std::move(cursor)));
  } catch (...) {
    co_return MessageSearchPage::failure();
  }
}

QCoro::Task<MessageSearchPage> ChatRepository::searchAllMessages(QString query, std::optional<QString> scope,
                                                                 std::optional<QList<QString>> types) {
  auto p = parts_;
  try {
    co_return searchPageOf(
        co_await p->messages->searchAllMessages(std::move(query), std::move(types), std::move(scope)));
  } catch (...) {
    co_return MessageSearchPage::failure();
  }
}

QCoro::Task<MessageReadersPage> ChatRepository::listMessageReaders(qint64 chatId, qint64 messageId,
                                                                   std::optional<QString> cursor) {
  auto p = parts_;
  const auto reply = co_await chatCall(p->messages->listMessageReaders(chatId, messageId, std::move(cursor)));
  MessageReadersPage page;
  if (!reply.data) co_return page;
  for (const api::MessageReaderResponse& r : reply.data->data)
    page.readers.append(MessageReaderInfo::fromResponse(r));
  page.nextCursor = reply.data->pagination.cursor;
  page.hasMore = reply.data->pagination.hasMore;
  co_return page;
}

QCoro::Task<QList<MessageReactors>> ChatRepository::listMessageReactors(qint64 chatId, qint64 messageId) {
  auto p = parts_;
  const auto reply = co_await chatCall(p->messages->listMessageReactors(chatId, messageId));
  QList<MessageReactors> reactors;
  if (!reply.data) co_return reactors;
  for (const api::MessageReactorsResponse& r : reply.data->data)
    reactors.append(MessageReactors::fromResponse(r));
  co_return reactors;
}

QCoro::Task<QList<PollOptionVoters>> ChatRepository::listPollVoters(qint64 chatId, qint64 messageId) {
  auto p = parts_;
  const auto reply = co_await chatCall(p->messages->listPollVoters(chatId, messageId));
  QList<PollOptionVoters> voters;
  if (!reply.data) co_return voters;
  for (const api::PollOptionVotersResponse& v : reply.data->data)
    voters.append(PollOptionVoters::fromResponse(v));
  co_return voters;
}

}  // namespace halvoren
