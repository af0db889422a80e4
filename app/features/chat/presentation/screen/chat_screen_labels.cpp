#include "app/features/chat/presentation/screen/chat_screen_labels.h"

namespace halvoren {

std::shared_ptr<const ChatListLabels> ChatScreenLabels::of(const AppLocalizations& catalogue,
                                                           const QString& localeName) {
  for (const Built& b : built_) {
    if (b.catalogue == &catalogue && b.localeName == localeName) return b.labels;
  }
  auto labels = std::make_shared<const ChatListLabels>(ChatListLabels::of(catalogue, localeName));
  built_.append({&catalogue, localeName, labels});
  return labels;
}

const foundation::Provider<std::shared_ptr<ChatScreenLabels>> chatScreenLabelsProvider =
    foundation::Provider<std::shared_ptr<ChatScreenLabels>>::keepAlive(
        QStringLiteral("chatScreenLabelsProvider"),
        [](foundation::Ref&) { return std::make_shared<ChatScreenLabels>(); });

}  // namespace halvoren
