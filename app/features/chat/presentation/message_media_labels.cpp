#include "app/features/chat/presentation/message_media_labels.h"

#include "app/l10n/chat_message_views_strings.h"

namespace halvoren {

MessageMediaLabels MessageMediaLabels::of(const ChatMessageViewsStrings& strings) {
  return {strings.messageMediaVoiceMessage(), strings.messageMediaFile(),
          strings.messageMediaBytes(),        strings.messageMediaKilobytes(),
          strings.messageMediaMegabytes(),    strings.messageMediaGigabytes(),
          strings.messageMediaTapToOpenLink()};
}

}  // namespace halvoren
