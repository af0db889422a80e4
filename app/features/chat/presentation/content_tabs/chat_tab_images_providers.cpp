#include "app/features/chat/presentation/content_tabs/chat_tab_images_providers.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<BubbleImageSource>> chatTabImagesProvider =
    foundation::Provider<std::shared_ptr<BubbleImageSource>>::keepAlive(
        QStringLiteral("chatTabImagesProvider"),
        [](foundation::Ref&) { return std::shared_ptr<BubbleImageSource>(); });

}  // namespace halvoren
