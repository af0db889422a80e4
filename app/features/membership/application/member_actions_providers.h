// The repositories of what members do about one another: blocking users and reporting chat messages. Both are
// built on the shared API client (and rebuilt with it) and dropped when nothing holds them.
//
//   auto blocks = ref.read(blockedUsersRepositoryProvider);
//   co_await ref.read(messageReportRepositoryProvider)->report(chatId, messageId, u"SPAM"_s);
//
// UI thread only.
#pragma once

#include "app/features/membership/data/blocked_users_repository.h"
#include "app/features/membership/data/message_report_repository.h"

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<BlockedUsersRepository>> blockedUsersRepositoryProvider;
extern const foundation::Provider<std::shared_ptr<MessageReportRepository>> messageReportRepositoryProvider;

}  // namespace halvoren
