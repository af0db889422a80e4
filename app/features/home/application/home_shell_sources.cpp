#include "app/features/home/application/home_shell_sources.h"

namespace halvoren {

const foundation::Provider<bool> homeChatListHasPeerChatsProvider = foundation::Provider<bool>::keepAlive(
    QStringLiteral("homeChatListHasPeerChatsProvider"), [](foundation::Ref&) { return false; });

const foundation::Provider<HomeBadgeCount> homeChatsBadgeProvider =
    foundation::Provider<HomeBadgeCount>::keepAlive(QStringLiteral("homeChatsBadgeProvider"),
                                                    [](foundation::Ref&) { return HomeBadgeCount{}; });

const foundation::Provider<std::exception_ptr> homeChatListErrorProvider =
    foundation::Provider<std::exception_ptr>::keepAlive(QStringLiteral("homeChatListErrorProvider"),
                                                        [](foundation::Ref&) { return std::exception_ptr(); })
        .alwaysNotify();

const foundation::Provider<std::exception_ptr> homeContactsListErrorProvider =
    foundation::Provider<std::exception_ptr>::keepAlive(QStringLiteral("homeContactsListErrorProvider"),
                                                        [](foundation::Ref&) { return std::exception_ptr(); })
        .alwaysNotify();

const foundation::Provider<HomeBadgeCount> homeGroupsBadgeCountProvider =
    foundation::Provider<HomeBadgeCount>::keepAlive(QStringLiteral("homeGroupsBadgeCountProvider"),
                                                    [](foundation::Ref&) { return HomeBadgeCount{}; });

const foundation::Provider<HomeBadgeCount> homeMinistriesBadgeCountProvider =
    foundation::Provider<HomeBadgeCount>::keepAlive(QStringLiteral("homeMinistriesBadgeCountProvider"),
                                                    [](foundation::Ref&) { return HomeBadgeCount{}; });

const foundation::Provider<HomeBadgeCount> homeTasksAttentionCountProvider =
    foundation::Provider<HomeBadgeCount>::keepAlive(QStringLiteral("homeTasksAttentionCountProvider"),
                                                    [](foundation::Ref&) { return HomeBadgeCount{}; });

}  // namespace halvoren
