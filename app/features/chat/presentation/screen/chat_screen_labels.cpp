#include "app/features/chat/presentation/screen/chat_screen_labels.h"

namespace halvoren {

std::shared_ptr<const ChatListLabels> ChatScreenLabels::of(const ChatListTexts& texts,
                                                           const QString& localeName) {
  // One catalogue per language: its language tells one from another.
  const QString& textsLanguage = texts.views.localeName();
  for (const Built& b : built_) {
    if (b.textsLanguage == textsLanguage && b.localeName == localeName) return b.labels;
  }
  auto labels = std::make_shared<const ChatListLabels>(ChatListLabels::of(texts, localeName));
  built_.append({textsLanguage, localeName, labels});
  return labels;
}

const foundation::Provider<std::shared_ptr<ChatScreenLabels>> chatScreenLabelsProvider =
    foundation::Provider<std::shared_ptr<ChatScreenLabels>>::keepAlive(
        QStringLiteral("chatScreenLabelsProvider"),
        [](foundation::Ref&) { return std::make_shared<ChatScreenLabels>(); });

}  // namespace halvoren
