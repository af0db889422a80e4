#include "app/features/chat/domain/chat_list_item_preview.h"

#include "app/features/chat/domain/system_message_texts.h"

namespace halvoren {

namespace {

QString emptyMessageLabel(const ChatMessagesStrings& texts, const std::optional<QString>& type) {
  const QString t = type.value_or(QString());
  if (t == u"IMAGE") return texts.chatListPreviewPhoto();
  if (t == u"VIDEO") return texts.chatListPreviewVideo();
  if (t == u"ALBUM") return texts.chatListPreviewAlbum();
  if (t == u"VOICE") return texts.chatListPreviewVoice();
  if (t == u"FILE") return texts.chatListPreviewFile();
  if (t == u"POLL") return texts.chatListPreviewPoll();
  if (t == u"STICKER") return texts.chatListPreviewSticker();
  if (t == u"LINK") return texts.chatListPreviewLink();
  return texts.chatListPreviewAttachment();
}

}  // namespace

std::optional<ChatListPreview> buildChatListPreview(const ChatMessagesStrings& texts,
                                                    const ChatListItem& item) {
  if (!item.lastMessageAt || !item.lastMessageText) return std::nullopt;
  const QString text = item.lastMessageText->trimmed();
  if (item.lastMessageType == u"SYSTEM" || looksLikeSystemMessageKey(text)) {
    const auto line = localizeSystemMessageKey(texts, text, item.lastMessageSenderName);
    return ChatListPreview{line.value_or(texts.chatListPreviewServiceMessage()), true};
  }
  if (!text.isEmpty()) return ChatListPreview{text, false};
  return ChatListPreview{emptyMessageLabel(texts, item.lastMessageType), false};
}

std::optional<QString> senderPrefixFor(const ChatListItem& item, const QString& title) {
  if (!item.lastMessageSenderName) return std::nullopt;
  const QString name = item.lastMessageSenderName->trimmed();
  if (name.isEmpty() || name == title.trimmed()) return std::nullopt;
  return name;
}

}  // namespace halvoren
