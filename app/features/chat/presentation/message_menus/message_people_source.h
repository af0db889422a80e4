// MessagePeopleSource: where the reactors, readers and voters sheets read who did something with a message;
// the client's source is the chat repository, tests give a fake.
//
//   auto source = container.read(messagePeopleSourceProvider);
//   QList<MessageReactors> groups = co_await source->listMessageReactors(chatId, messageId);
//
// Each call fails with ChatException as the repository does. UI thread only.
#pragma once

#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/data/chat_repository_providers.h"
#include "app/features/chat/domain/chat_message_people.h"
#include "app/features/chat/domain/chat_search_results.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <memory>
#include <optional>

namespace halvoren {

class MessagePeopleSource {
 public:
  virtual ~MessagePeopleSource() = default;
  virtual QCoro::Task<QList<MessageReactors>> listMessageReactors(qint64 chatId, qint64 messageId) = 0;
  virtual QCoro::Task<MessageReadersPage> listMessageReaders(qint64 chatId, qint64 messageId,
                                                             std::optional<QString> cursor) = 0;
  virtual QCoro::Task<QList<PollOptionVoters>> listPollVoters(qint64 chatId, qint64 messageId) = 0;
};

class RepositoryPeopleSource final : public MessagePeopleSource {
 public:
  explicit RepositoryPeopleSource(std::shared_ptr<ChatRepository> repo) : repo_(std::move(repo)) {}
  QCoro::Task<QList<MessageReactors>> listMessageReactors(qint64 chatId, qint64 messageId) override {
    return repo_->listMessageReactors(chatId, messageId);
  }
  QCoro::Task<MessageReadersPage> listMessageReaders(qint64 chatId, qint64 messageId,
                                                     std::optional<QString> cursor) override {
    return repo_->listMessageReaders(chatId, messageId, std::move(cursor));
  }
  QCoro::Task<QList<PollOptionVoters>> listPollVoters(qint64 chatId, qint64 messageId) override {
    return repo_->listPollVoters(chatId, messageId);
  }

 private:
  std::shared_ptr<ChatRepository> repo_;
};

extern const foundation::Provider<std::shared_ptr<MessagePeopleSource>> messagePeopleSourceProvider;

}  // namespace halvoren
