#include "app/features/chat/presentation/list_rows/chat_row_content.h"

#include "app/features/chat/domain/chat_list_item_preview.h"
#include "app/features/chat/presentation/list_rows/chat_row_time_label.h"
#include "app/l10n/chat_message_views_strings.h"

#include "app/l10n/received_text.h"

namespace halvoren {

namespace {

QString orIfBlank(const QString& text, const QString& fallback) {
  return text.trimmed().isEmpty() ? fallback : text;
}

ChatRowAvatar chatRowAvatarOf(const ChatListItem& item) {
  if (item.savedSelf()) return ChatRowAvatar::saved;
  if (item.serviceChat()) return ChatRowAvatar::service;
  if (item.platformBroadcast()) return ChatRowAvatar::platformBroadcast;
  if (!item.workspaceNotice()) return ChatRowAvatar::standard;
  return ChatRowAvatar::workspaceNotice;
}

ChatRowPreview chatRowPreviewOf(const ChatListItem& item, const std::optional<QString>& draft,
                                const ChatRowTexts& texts) {
  const QString trimmedDraft = draft.value_or(QString()).trimmed();
  if (!trimmedDraft.isEmpty()) return {ChatRowPreview::Kind::draft, texts.rows.chatRowDraft(), trimmedDraft};
  const std::optional<ChatListPreview> line = buildChatListPreview(texts.messages, item);
  if (!line) return {ChatRowPreview::Kind::empty, QString(), texts.rows.chatRowNoMessages()};
  QString prefix;
  if (!line->isSystem) {
    prefix = item.lastMessageIsMine ? texts.rows.chatRowYou()
                                    : senderPrefixFor(item, item.title()).value_or(QString());
  }
  return {ChatRowPreview::Kind::message, prefix, line->text, line->isSystem};
}

}  // namespace

ChatRowTexts ChatRowTexts::of(const QWidget* widget) {
  return ChatRowTexts{ChatListRowsStrings::of(widget), ChatMessagesStrings::of(widget),
                      ChatMessageViewsStrings::of(widget).messageListYesterday()};
}

ChatRowTexts ChatRowTexts::of(const AppLocalizations& catalogue) {
  return ChatRowTexts{catalogue, catalogue, ChatMessageViewsStrings(catalogue).messageListYesterday()};
}

QString shownPreviewLine(const ChatRowPreview& preview) {
  if (preview.system) return preview.text;
  return namedLine(preview.prefix, preview.text);
}

ChatRowContent chatRowContent(const ChatListItem& item, const std::optional<QString>& draft,
                              const foundation::DateTime& now, const ChatRowTexts& texts) {
  ChatRowContent row;
  row.avatar = chatRowAvatarOf(item);
  // The title tests the notices chat before the announcements chat; the avatar the other way round.
  if (item.savedSelf()) {
    row.title = texts.rows.chatRowSavedMessages();
  } else if (item.serviceChat()) {
    row.title = texts.rows.chatRowServiceTitle();
    row.sealed = true;
  } else if (item.workspaceNotice()) {
    row.title = orIfBlank(item.title(), texts.rows.chatRowNoticesTitle());
    row.sealed = true;
  } else if (item.platformBroadcast()) {
    row.title = orIfBlank(item.title(), texts.rows.chatRowPlatformTitle());
    row.sealed = true;
  } else {
    row.title = orIfBlank(item.title(), texts.rows.chatRowUntitled());
    row.channelMark = item.type() == ChatType::CHANNEL;
  }
  row.mutedMark = item.muted();
  if (item.lastMessageAt) row.time = chatRowTimeLabel(*item.lastMessageAt, now, texts.yesterday);
  row.preview = chatRowPreviewOf(item, draft, texts);
  // The title beside the time reads in the order it was written; a message's sender and words are set apart
  // where the line is joined (shownPreviewLine).
  row.title = withDirectionControlsReplaced(row.title);
  if (row.preview.kind == ChatRowPreview::Kind::draft)
    row.preview.text = withDirectionControlsReplaced(row.preview.text);
  if (item.unreadCount > 0) {
    row.badge = item.unreadCount;
    row.badgeMuted = item.muted();
  } else {
    row.pinMark = item.pinned();
  }
  return row;
}

}  // namespace halvoren
