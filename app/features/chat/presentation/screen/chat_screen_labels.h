// ChatScreenLabels: the message list's texts (ChatListLabels) of each language a chat screen was opened in,
// built once per language of the texts and locale and shared by every chat screen of the container. Building them makes
// the ICU date formats, which cost more than the rest of a screen's construction.
//
//   labels_ = container.read(chatScreenLabelsProvider)->of(ChatListTexts::of(this), locale().name());
//
// The labels are immutable, so screens showing the same language hold the same record. UI thread only.
#pragma once

#include "app/features/chat/presentation/chat_list_labels.h"

#include "foundation/di/provider.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

namespace halvoren {

class ChatScreenLabels {
 public:
  std::shared_ptr<const ChatListLabels> of(const ChatListTexts& texts, const QString& localeName);

 private:
  struct Built {
    QString textsLanguage;
    QString localeName;
    std::shared_ptr<const ChatListLabels> labels;
  };
  QList<Built> built_;
};

extern const foundation::Provider<std::shared_ptr<ChatScreenLabels>> chatScreenLabelsProvider;

}  // namespace halvoren
