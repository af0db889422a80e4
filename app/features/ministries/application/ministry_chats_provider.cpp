#include "app/features/ministries/application/ministry_chats_provider.h"

#include "app/features/ministries/data/ministries_repository.h"

namespace halvoren {

using namespace Qt::StringLiterals;

// Watched: a new repository (a new HTTP client or database) loads the chats again.
MinistryChats::MinistryChats(foundation::Ref& ref, const qint64& ministryId)
    : TeamChatsNotifier(ref, ministryId, ref.watch(ministryChatsFetchProvider), u"[MinistryChats]"_s) {}

const foundation::Provider<MinistryChatsFetch> ministryChatsFetchProvider =
    foundation::Provider<MinistryChatsFetch>::autoDispose(
        u"ministryChatsFetchProvider"_s, [](foundation::Ref& ref) {
          std::shared_ptr<MinistriesRepository> repository = ref.watch(ministriesRepositoryProvider);
          return MinistryChatsFetch(
              [repository](qint64 ministryId) { return repository->listChats(ministryId); });
        });

const foundation::AsyncNotifierFamily<MinistryChats, qint64> ministryChatsProvider =
    foundation::AsyncNotifierFamily<MinistryChats, qint64>::autoDispose(u"ministryChatsProvider"_s);

}  // namespace halvoren
