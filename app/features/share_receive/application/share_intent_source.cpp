#include "app/features/share_receive/application/share_intent_source.h"

namespace halvoren {

QCoro::Task<QList<RawShareEntry>> NoopShareIntentSource::consumeInitial() {
  co_return QList<RawShareEntry>{};
}

const foundation::Provider<std::shared_ptr<ShareIntentSource>> shareIntentSourceProvider =
    foundation::Provider<std::shared_ptr<ShareIntentSource>>::keepAlive(
        QStringLiteral("shareIntentSourceProvider"),
        [](foundation::Ref&) -> std::shared_ptr<ShareIntentSource> {
          return std::make_shared<NoopShareIntentSource>();
        });

}  // namespace halvoren
