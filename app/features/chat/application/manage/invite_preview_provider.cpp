#include "app/features/chat/application/manage/invite_preview_provider.h"

#include "app/features/chat/data/chat_repository_providers.h"

namespace halvoren {

QCoro::Task<ChatInvitePreview> loadInvitePreview(foundation::Ref ref, QString token) {
  auto repo = ref.watch(chatRepositoryProvider);
  co_return co_await repo->previewInvite(std::move(token));
}

const foundation::FutureFamily<ChatInvitePreview, QString> invitePreviewProvider =
    foundation::FutureFamily<ChatInvitePreview, QString>::autoDispose(QStringLiteral("invitePreviewProvider"),
                                                                      loadInvitePreview);

}  // namespace halvoren
