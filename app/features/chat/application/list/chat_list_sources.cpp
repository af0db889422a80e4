#include "app/features/chat/application/list/chat_list_sources.h"

namespace halvoren {

const foundation::Provider<std::optional<ChatFolderDef>> chatListSelectedFolderProvider =
    foundation::Provider<std::optional<ChatFolderDef>>::keepAlive(
        QStringLiteral("chatListSelectedFolderProvider"),
        [](foundation::Ref&) { return std::optional<ChatFolderDef>(); });

const foundation::Provider<QSet<qint64>> chatListBlockedUserIdsProvider =
    foundation::Provider<QSet<qint64>>::keepAlive(QStringLiteral("chatListBlockedUserIdsProvider"),
                                                  [](foundation::Ref&) { return QSet<qint64>(); });

const foundation::Provider<std::optional<qint64>> chatListActiveWorkspaceIdProvider =
    foundation::Provider<std::optional<qint64>>::keepAlive(
        QStringLiteral("chatListActiveWorkspaceIdProvider"),
        [](foundation::Ref& ref) -> std::optional<qint64> {
          const AuthState state = ref.watch(authStateControllerProvider);
          if (state.kind() != AuthState::Kind::Authenticated) return std::nullopt;
          bool ok = false;
          const qint64 id = state.workspaceId().toLongLong(&ok);
          return ok ? std::optional<qint64>(id) : std::nullopt;
        });

}  // namespace halvoren
