#include "app/features/chat/application/media_viewer_providers.h"

namespace halvoren {

const foundation::Provider<foundation::VideoPlayerFactory> videoPlayerFactoryProvider =
    foundation::Provider<foundation::VideoPlayerFactory>::keepAlive(
        QStringLiteral("videoPlayerFactoryProvider"),
        [](foundation::Ref&) { return foundation::VideoPlayerFactory(); });

}  // namespace halvoren
