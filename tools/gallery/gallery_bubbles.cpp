// Gallery entries of the message bubbles: every content kind, headers, reactions, ticks and the channel post
// footer, in English and Russian.
#include "tools/gallery/gallery_catalog.h"

#include "app/features/chat/presentation/bubble_message_row_builder.h"
#include "app/features/chat/presentation/chat_wallpaper_fill.h"
#include "app/features/chat/presentation/message_list.h"
#include "app/l10n/locale_resolution.h"

#include <QtWidgets/QWidget>

namespace halvoren::gallery {

namespace gallery_bubbles {
namespace {

using namespace Qt::StringLiterals;

struct Lang {
  QString code;
  bool ru = false;
  QString pick(const QString& en, const QString& russian) const { return ru ? russian : en; }
};

class Thread {
 public:
  explicit Thread(Lang lang) : lang_(std::move(lang)) {}

  ChatMessage& add(qint64 sender, MessageContent content) {
    ChatMessage m;
    m.id = ++id_;
    m.localId = u"srv-"_s + QString::number(m.id.value());
    m.senderId = sender;
    m.senderName = sender == 2 ? lang_.pick(u"Anna Petrova"_s, u"Анна Петрова"_s)
                               : lang_.pick(u"Boris Ivanov"_s, u"Борис Иванов"_s);
    m.isMine = sender == 1;
    m.sentAt = foundation::DateTime::local(2024, 3, 5, 9, int(id_));
    m.content = std::move(content);
    chronological_.append(m);
    return chronological_.last();
  }

  QList<ChatMessage> newestFirst() const { return {chronological_.rbegin(), chronological_.rend()}; }
  const Lang& lang() const { return lang_; }

 private:
  Lang lang_;
  qint64 id_ = 0;
  QList<ChatMessage> chronological_;
};

ChatAttachment picture(qint64 id, const char16_t* kind, qint64 width, qint64 height) {
  ChatAttachment a;
  a.mediaUploadId = id;
  a.kind = QString::fromUtf16(kind);
  a.width = width;
  a.height = height;
  return a;
}

QList<ChatMessage> textThread(const Lang& lang) {
  Thread t(lang);
  t.add(2, TextContent{lang.pick(u"Who is bringing the chairs for Sunday? @boris can you help?"_s,
                                 u"Кто принесёт стулья к воскресенью? @boris, поможешь?"_s)});
  auto& reply =
      t.add(3, TextContent{lang.pick(u"Sure, twenty from the hall 👍"_s, u"Конечно, двадцать из зала 👍"_s)});
  reply.replyTo = ReplyInfo{1,
                            2,
                            t.lang().pick(u"Anna Petrova"_s, u"Анна Петрова"_s),
                            u"TEXT"_s,
                            lang.pick(u"Who is bringing the chairs?"_s, u"Кто принесёт стулья?"_s),
                            std::nullopt};
  reply.reactions = {MessageReaction{u"🙏"_s, 2, true, {}}, MessageReaction{u"❤️"_s, 1, false, {}}};
  auto& forwarded =
      t.add(3, TextContent{lang.pick(u"Rehearsal moved to 18:30, details at https://example.org/plan"_s,
                                     u"Репетиция в 18:30, подробности: https://example.org/plan"_s)});
  forwarded.forwardedFrom = ForwardedFromInfo{lang.pick(u"Choir"_s, u"Хор"_s), std::nullopt};
  auto& read = t.add(1, TextContent{lang.pick(u"I'll come at nine."_s, u"Я приду к девяти."_s)});
  read.status = MessageDeliveryStatus::read;
  read.editedAt = read.sentAt;
  t.add(1, TextContent{u"🎉🎉"_s}).status = MessageDeliveryStatus::sent;
  auto& sending = t.add(1, TextContent{lang.pick(u"Bringing coffee too"_s, u"Возьму и кофе"_s)});
  sending.status = MessageDeliveryStatus::sending;
  sending.id.reset();
  auto& failed = t.add(1, TextContent{lang.pick(u"And cups"_s, u"И стаканы"_s)});
  failed.status = MessageDeliveryStatus::failed;
  return t.newestFirst();
}

QList<ChatMessage> attachmentThread(const Lang& lang) {
  Thread t(lang);
  t.add(2, FileContent{u"Service order.pdf"_s, 1536000, u"application/pdf"_s,
                       lang.pick(u"The order for Sunday"_s, u"Порядок служения"_s)});
  t.add(1,
        LinkContent{u"https://example.org/choir"_s, lang.pick(u"Our page"_s, u"Наша страница"_s),
                    lang.pick(u"Parish choir"_s, u"Приходской хор"_s),
                    lang.pick(u"Rehearsals every Thursday"_s, u"Репетиции по четвергам"_s), u"example.org"_s})
      .status = MessageDeliveryStatus::read;
  t.add(2, VoiceContent{42000, {3, 8, 20, 30, 12, 5, 18, 25, 9, 2, 14, 28, 31, 22, 6, 4, 19, 27, 11, 7}});
  t.add(3, ContactSharedContent{5, u"Maria"_s, u"K"_s, u"maria_k"_s, std::nullopt});
  return t.newestFirst();
}

QList<ChatMessage> mediaThread(const Lang& lang) {
  Thread t(lang);
  t.add(2, ImageContent{}).attachments = {picture(11, chat_media_kind::image, 1200, 800)};
  auto& album = t.add(3, AlbumContent{lang.pick(u"Saturday's clean-up"_s, u"Субботник"_s)});
  album.attachments = {picture(12, chat_media_kind::image, 800, 800),
                       picture(13, chat_media_kind::image, 600, 900),
                       picture(14, chat_media_kind::image, 1200, 800)};
  auto& video = t.add(1, VideoContent{QString(), 83000, 1280, 720});
  video.attachments = {picture(15, chat_media_kind::video, 1280, 720)};
  video.status = MessageDeliveryStatus::read;
  return t.newestFirst();
}

QList<ChatMessage> pollThread(const Lang& lang) {
  Thread t(lang);
  PollContent open{lang.pick(u"Picnic date?"_s, u"Когда пикник?"_s),
                   {PollOption{1, lang.pick(u"Saturday"_s, u"Суббота"_s), 0, {}},
                    PollOption{2, lang.pick(u"Sunday"_s, u"Воскресенье"_s), 0, {}}},
                   true,
                   false,
                   false,
                   {},
                   0};
  t.add(2, open);
  PollContent voted{lang.pick(u"Hymn for the closing?"_s, u"Гимн в конце?"_s),
                    {PollOption{1, u"Amazing Grace"_s, 3, {}},
                     PollOption{2, lang.pick(u"Be Thou My Vision"_s, u"Будь мне видением"_s), 1, {}}},
                    false,
                    false,
                    false,
                    {1},
                    4};
  t.add(3, voted);
  SystemContent system;
  system.text = lang.pick(u"Anna pinned a message"_s, u"Анна закрепила сообщение"_s);
  t.add(2, system);
  auto& deleted = t.add(3, ImageContent{lang.pick(u"Old photo"_s, u"Старое фото"_s)});
  auto gone = picture(16, chat_media_kind::image, 100, 100);
  gone.deleted = true;
  deleted.attachments = {gone};
  t.add(2, UnsupportedContent{u"STICKER"_s});
  return t.newestFirst();
}

QList<ChatMessage> channelThread(const Lang& lang) {
  Thread t(lang);
  auto& post = t.add(2, TextContent{lang.pick(u"Sunday service starts at 10. Everyone is welcome!"_s,
                                              u"Воскресное служение начнётся в 10. Ждём всех!"_s)});
  post.discussionRootMessageId = 1;
  post.commentCount = 5;
  post.readCount = 128;
  post.recentCommenters = QList<ChatUserPreview>{
      {4, u"Ivan"_s, u"P"_s, {}, {}}, {5, u"Olga"_s, {}, {}, {}}, {6, u"Petr"_s, {}, {}, {}}};
  auto& empty =
      t.add(1, TextContent{lang.pick(u"Parking is free today."_s, u"Парковка сегодня бесплатная."_s)});
  empty.discussionRootMessageId = 2;
  empty.commentCount = 0;
  empty.readCount = 40;
  return t.newestFirst();
}

GalleryEntry bubblesEntry(const QString& name, const Lang& lang, bool isGroup, bool isChannel, QSize size,
                          QList<ChatMessage> (*thread)(const Lang&)) {
  return {name + u'-' + lang.code, size, [lang, isGroup, isChannel, thread](QWidget* stage) {
            auto* wallpaper = new ChatWallpaperFill(
                isChannel ? ChatWallpaperSurface::channel : ChatWallpaperSurface::conversation, stage);
            wallpaper->setGeometry(stage->rect());
            auto* list = new MessageList(std::make_shared<BubbleMessageRowBuilder>(), stage);
            list->setLabels(std::make_shared<const ChatListLabels>(
                                ChatListLabels::of(lookupAppLocalizations(lang.code), lang.code)),
                            isGroup, isChannel);
            list->setMentionNames({{u"boris"_s, lang.pick(u"Boris Ivanov"_s, u"Борис Иванов"_s)}});
            list->setMessages(thread(lang));
            list->setGeometry(stage->rect());
          }};
}

// Every wallpaper side by side: the five patterns, a solid swatch, and the default of each surface.
GalleryEntry wallpapersEntry() {
  return {u"chat-wallpapers"_s, {7 * 150, 260}, [](QWidget* stage) {
            struct Tile {
              ChatWallpaperChoice choice;
              ChatWallpaperSurface surface;
            };
            const QList<Tile> tiles{
                {{ChatBackgroundKind::image, {}, u"pattern:dots"_s}, ChatWallpaperSurface::conversation},
                {{ChatBackgroundKind::image, {}, u"pattern:diagonal"_s}, ChatWallpaperSurface::conversation},
                {{ChatBackgroundKind::image, {}, u"pattern:glow"_s}, ChatWallpaperSurface::conversation},
                {{ChatBackgroundKind::image, {}, u"pattern:doodle"_s}, ChatWallpaperSurface::conversation},
                {{ChatBackgroundKind::image, {}, u"pattern:rings"_s}, ChatWallpaperSurface::conversation},
                {{ChatBackgroundKind::solidColor, 0xFF4890BF, {}}, ChatWallpaperSurface::conversation},
                {{ChatBackgroundKind::defaultWallpaper, {}, {}}, ChatWallpaperSurface::channel},
            };
            for (int i = 0; i < tiles.size(); ++i) {
              auto* fill = new ChatWallpaperFill(tiles[i].surface, stage);
              fill->setChoice(tiles[i].choice);
              fill->setGeometry(i * 150, 0, 146, 260);
            }
          }};
}

// A message reached by a jump, in its flash.
GalleryEntry jumpEntry(const Lang& lang) {
  return {u"message-list-jump-"_s + lang.code, {420, 420}, [lang](QWidget* stage) {
            auto* wallpaper = new ChatWallpaperFill(ChatWallpaperSurface::conversation, stage);
            wallpaper->setGeometry(stage->rect());
            auto* list = new MessageList(std::make_shared<BubbleMessageRowBuilder>(), stage);
            list->setLabels(std::make_shared<const ChatListLabels>(
                                ChatListLabels::of(lookupAppLocalizations(lang.code), lang.code)),
                            true, false);
            list->setMessages(textThread(lang));
            list->setGeometry(stage->rect());
            list->model().setHighlight(u"msg-srv-2"_s, 1);
          }};
}

}  // namespace
}  // namespace gallery_bubbles

QList<GalleryEntry> bubblesGalleryEntries() {
  using namespace gallery_bubbles;
  QList<GalleryEntry> entries;
  for (const Lang& lang : {Lang{u"en"_s, false}, Lang{u"ru"_s, true}}) {
    entries.append(bubblesEntry(u"bubbles-text"_s, lang, true, false, {420, 760}, textThread));
    entries.append(bubblesEntry(u"bubbles-attachments"_s, lang, true, false, {420, 560}, attachmentThread));
    entries.append(bubblesEntry(u"bubbles-media"_s, lang, true, false, {420, 900}, mediaThread));
    entries.append(bubblesEntry(u"bubbles-poll"_s, lang, true, false, {420, 900}, pollThread));
    entries.append(bubblesEntry(u"bubbles-channel"_s, lang, false, true, {420, 420}, channelThread));
    entries.append(jumpEntry(lang));
  }
  entries.append(wallpapersEntry());
  return entries;
}

}  // namespace halvoren::gallery
