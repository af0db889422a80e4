// Gallery entries of the long lists: the message list with plain rows (senders, days, the unread divider).
#include "tools/gallery/gallery_catalog.h"

#include "app/features/chat/presentation/message_list.h"
#include "app/features/chat/presentation/plain_message_row_builder.h"
#include "app/l10n/chat_message_views_strings.h"
#include "app/l10n/locale_resolution.h"

#include <QtWidgets/QWidget>

namespace halvoren::gallery {

namespace gallery_lists {
namespace {

using namespace Qt::StringLiterals;

ChatMessage galleryMessage(qint64 id, qint64 sender, const QString& name, int day, int minute,
                           const QString& text) {
  ChatMessage m;
  m.id = id;
  m.localId = u"srv-"_s + QString::number(id);
  m.senderId = sender;
  m.senderName = name;
  m.isMine = sender == 1;
  m.sentAt = foundation::DateTime::local(2024, 3, day, 18, minute);
  m.content = TextContent{text};
  return m;
}

QList<ChatMessage> galleryThread() {
  const QList<ChatMessage> chronological{
      galleryMessage(1, 2, u"Anna Petrova"_s, 4, 2, u"Who is bringing the chairs for Sunday?"_s),
      galleryMessage(2, 3, u"Boris Ivanov"_s, 4, 5, u"I can take twenty from the hall."_s),
      galleryMessage(3, 3, u"Boris Ivanov"_s, 4, 6, u"Need a second pair of hands though."_s),
      galleryMessage(4, 1, u"You"_s, 4, 9, u"I'll come at nine."_s),
      galleryMessage(5, 2, u"Anna Petrova"_s, 5, 1, u"Thank you both! Coffee is on me."_s),
      galleryMessage(6, 2, u"Anna Petrova"_s, 5, 2, u"Doors open at 9:30, the service starts at 10."_s),
  };
  return QList<ChatMessage>(chronological.rbegin(), chronological.rend());
}

}  // namespace
}  // namespace gallery_lists

QList<GalleryEntry> listsGalleryEntries() {
  using namespace gallery_lists;
  return {
      {u"message-list"_s,
       {375, 560},
       [](QWidget* stage) {
         auto* list = new MessageList(std::make_shared<PlainMessageRowBuilder>(), stage);
         list->setLabels(std::make_shared<const ChatListLabels>(
                             ChatListLabels::of(lookupAppLocalizations(u"en"_s), u"en"_s)),
                         true, false);
         list->setUnreadCountAtOpen(2);
         list->setMessages(galleryThread());
         list->setGeometry(stage->rect());
       }},
  };
}

}  // namespace halvoren::gallery
