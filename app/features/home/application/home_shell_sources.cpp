#include "app/features/home/application/home_shell_sources.h"

namespace halvoren {

const foundation::Provider<bool> homeChatListHasPeerChatsProvider = foundation::Provider<bool>::keepAlive(
    QStringLiteral("homeChatListHasPeerChatsProvider"), [](foundation::Ref&) { return false; });

const foundation::Provider<qint64> homeChatsBadgeProvider = foundation::Provider<qint64>::keepAlive(
    QStringLiteral("homeChatsBadgeProvider"), [](foundation::Ref&) { return qint64(0); });

const foundation::Provider<std::exception_ptr> homeChatListErrorProvider =
    foundation::Provider<std::exception_ptr>::keepAlive(QStringLiteral("homeChatListErrorProvider"),
                                                        [](foundation::Ref&) { return std::exception_ptr(); })
        .alwaysNotify();

const foundation::Provider<std::exception_ptr> homeContactsListErrorProvider =
    foundation::Provider<std::exception_ptr>::keepAlive(QStringLiteral("homeContactsListErrorProvider"),
                                                        [](foundation::Ref&) { return std::exception_ptr(); })
        .alwaysNotify();

const foundation::Provider<int> homeGroupsBadgeCountProvider = foundation::Provider<int>::keepAlive(
    QStringLiteral("homeGroupsBadgeCountProvider"), [](foundation::Ref&) { return 0; });

const foundation::Provider<int> homeMinistriesBadgeCountProvider = foundation::Provider<int>::keepAlive(
    QStringLiteral("homeMinistriesBadgeCountProvider"), [](foundation::Ref&) { return 0; });

const foundation::Provider<int> homeTasksAttentionCountProvider = foundation::Provider<int>::keepAlive(
    QStringLiteral("homeTasksAttentionCountProvider"), [](foundation::Ref&) { return 0; });

}  // namespace halvoren
