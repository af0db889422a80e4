// Gallery entries of the chats list rows and the folder views over sample data, in English and Russian: the
// rows in every state and their action sheet, the folder bar (full and compact) and its menu, the delete
// confirmation, the add-to-folder and pins sheets, the icon picker and its small views, and the notices
// chat's avatar and footer with the notifications switch and the facepile.
#include "tools/gallery/gallery_catalog.h"
#include "tools/gallery/gallery_helpers.h"

#include "app/core/theme/theme_lookup.h"
#include "app/features/chat/data/chat_draft_providers.h"
#include "app/features/chat/presentation/chat_user_facepile.h"
#include "app/features/chat/presentation/folder_views/chat_add_to_folder_sheet.h"
#include "app/features/chat/presentation/folder_views/chat_folder_dialogs.h"
#include "app/features/chat/presentation/folder_views/chat_folder_icon_sheet.h"
#include "app/features/chat/presentation/folder_views/chat_folder_icon_views.h"
#include "app/features/chat/presentation/folder_views/chat_folder_menu.h"
#include "app/features/chat/presentation/folder_views/chat_folder_pins_sheet.h"
#include "app/features/chat/presentation/folder_views/chat_folders_bar.h"
#include "app/features/chat/presentation/folder_views/chat_list_view_sources.h"
#include "app/features/chat/presentation/list_rows/chat_list_rows_view.h"
#include "app/features/chat/presentation/list_rows/chat_notifications_toggle_card.h"
#include "app/features/chat/presentation/list_rows/chat_row_action_runner.h"
#include "app/features/chat/presentation/list_rows/workspace_notice_avatar.h"
#include "app/features/chat/presentation/list_rows/workspace_notice_footer.h"
#include "app/l10n/chat_folders_strings.h"

#include "app/features/chat/domain/chat_message_people.h"
#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/stream.h"

#include <QtCore/QLocale>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace halvoren::gallery {

namespace gallery_chat_rows {
namespace {

using namespace Qt::StringLiterals;

ChatListItem sampleChat(qint64 id, ChatType type, QString title, QString text, foundation::DateTime at) {
  ChatListItem item;
  item.id = id;
  item.editAbout().type = type;
  item.editAbout().isGroup = type != ChatType::PERSONAL;
  item.editAbout().title = std::move(title);
  item.editAbout().avatarSeed = id;
  item.lastMessageText = std::move(text);
  item.lastMessageType = u"TEXT"_s;
  item.lastMessageAt = at;
  item.editAbout().canDelete = true;
  return item;
}

ChatRows sampleChats(const QString& language) {
  const bool ru = isRussian(language);
  ChatRows rows;
  ChatListItem saved = sampleChat(1, ChatType::PERSONAL, u"Me"_s,
                                  ru ? u"Список покупок на субботу"_s : u"Shopping list for Saturday"_s,
                                  foundation::DateTime::local(2026, 12, 16, 9, 5));
  saved.editAbout().savedSelf = true;
  saved.lastMessageIsMine = true;
  saved.editAbout().pinned = true;
  rows << saved;
  ChatListItem anna = sampleChat(2, ChatType::PERSONAL, ru ? u"Анна Петрова"_s : u"Anna Petrova"_s,
                                 ru ? u"До встречи в семь 🙂"_s : u"See you at seven 🙂"_s,
                                 foundation::DateTime::local(2026, 12, 16, 14, 42));
  anna.editAbout().peerUserId = 102;
  anna.editAbout().avatarSeed = 102;
  anna.unreadCount = 3;
  anna.lastMessageSenderName = anna.title();
  rows << anna;
  ChatListItem choir =
      sampleChat(3, ChatType::GROUP, ru ? u"Хор — воскресная служба"_s : u"Choir — Sunday service"_s,
                 ru ? u"Ноты выложила в папку, посмотрите до репетиции"_s
                    : u"I put the sheet music in the folder, have a look before rehearsal"_s,
                 foundation::DateTime::local(2026, 12, 15, 21, 10));
  choir.lastMessageSenderName = ru ? u"Мария"_s : u"Maria"_s;
  choir.unreadCount = 128;
  choir.editAbout().muted = true;
  rows << choir;
  ChatListItem news = sampleChat(4, ChatType::CHANNEL, ru ? u"Новости общины"_s : u"Community news"_s,
                                 ru ? u"Расписание на праздники"_s : u"The holiday schedule"_s,
                                 foundation::DateTime::local(2026, 3, 7, 12, 0));
  news.unreadCount = 1;
  rows << news;
  ChatListItem youth = sampleChat(5, ChatType::GROUP, ru ? u"Молодёжь"_s : u"Youth group"_s,
                                  ru ? u"Кто везёт гитару?"_s : u"Who brings the guitar?"_s,
                                  foundation::DateTime::local(2026, 11, 28, 18, 30));
  youth.lastMessageIsMine = true;
  youth.editAbout().pinned = true;
  rows << youth;
  ChatListItem drafty =
      sampleChat(6, ChatType::PERSONAL, ru ? u"Пётр Смирнов"_s : u"Peter Smith"_s,
                 ru ? u"Спасибо!"_s : u"Thanks!"_s, foundation::DateTime::local(2024, 3, 7, 8, 15));
  drafty.editAbout().peerUserId = 106;
  drafty.editAbout().avatarSeed = 106;
  rows << drafty;
  ChatListItem service = sampleChat(7, ChatType::PERSONAL, u"support"_s,
                                    ru ? u"Ваше обращение принято"_s : u"We got your request"_s,
                                    foundation::DateTime::local(2026, 12, 10, 10, 0));
  service.editAbout().serviceChat = true;
  service.editAbout().canDelete = false;
  rows << service;
  ChatListItem notices =
      sampleChat(8, ChatType::CHANNEL, QString(),
                 ru ? u"Собрание членов церкви в четверг"_s : u"Members' meeting on Thursday"_s,
                 foundation::DateTime::local(2026, 12, 14, 19, 0));
  notices.editAbout().workspaceNotice = true;
  notices.editAbout().workspaceId = 40;
  notices.editAbout().canDelete = false;
  rows << notices;
  ChatListItem platform = sampleChat(9, ChatType::CHANNEL, QString(),
                                     ru ? u"Папки чатов и новые темы"_s : u"Chat folders and new themes"_s,
                                     foundation::DateTime::local(2026, 12, 1, 9, 0));
  platform.editAbout().platformBroadcast = true;
  platform.editAbout().canDelete = false;
  rows << platform;
  ChatListItem blank = sampleChat(10, ChatType::GROUP, u"  "_s, QString(), kGalleryNow);
  blank.lastMessageText.reset();
  blank.lastMessageAt.reset();
  rows << blank;
  ChatListItem photo = sampleChat(11, ChatType::GROUP, ru ? u"Домашняя группа"_s : u"Home group"_s, QString(),
                                  foundation::DateTime::local(2026, 12, 16, 7, 3));
  photo.lastMessageType = u"IMAGE"_s;
  photo.lastMessageSenderName = ru ? u"Ольга"_s : u"Olga"_s;
  rows << photo;
  return rows;
}

QList<ChatFolderDef> sampleFolders(const QString& language) {
  const bool ru = isRussian(language);
  ChatFolderDef all = builtInAllChatsFolder();
  ChatFolderDef unread;
  unread.id = u"unread"_s;
  unread.kind = ChatFolderKind::systemUnread;
  unread.iconKey = u"bell"_s;
  ChatFolderDef family;
  family.id = u"family"_s;
  family.title = ru ? u"Семья"_s : u"Family"_s;
  family.iconKey = u"house"_s;
  family.alwaysChatIds = {2, 6};
  ChatFolderDef music;
  music.id = u"music"_s;
  music.iconKey = u"musicNotes"_s;
  music.alwaysChatIds = {3};
  music.rules.includeGroups = true;
  ChatFolderDef work;
  work.id = u"serving"_s;
  work.title = ru ? u"Служение"_s : u"Serving"_s;
  work.iconKey = u"church"_s;
  work.rules.includeChannels = true;
  return {all, unread, family, music, work};
}

ChatListViewOps sampleOps() {
  ChatListViewOps ops;
  ops.selectFolder = [](ChatFolderDef) {};
  ops.ensureFoldersSeeded = []() -> QCoro::Task<> { co_return; };
  ops.saveFolder = [](ChatFolderDef) -> QCoro::Task<> { co_return; };
  ops.deleteFolder = [](QString) -> QCoro::Task<> { co_return; };
  ops.setMuted = [](qint64, bool) -> QCoro::Task<ChatMembershipOutcome> {
    co_return ChatMembershipOutcome::success;
  };
  ops.loadMoreChats = []() -> QCoro::Task<> { co_return; };
  ops.hasMoreChats = [] { return true; };
  return ops;
}

std::vector<foundation::Override> sampleOverrides(
    const QString& language, ChatFolderDisplayPrefs prefs = {},
    std::optional<QList<ChatFolderDef>> shownFolders = std::nullopt) {
  const QList<ChatFolderDef> folders = sampleFolders(language);
  const QList<ChatFolderDef> listed = shownFolders.value_or(folders);
  const bool ru = isRussian(language);
  return {
      chatListViewFoldersProvider.overrideWithValue(
          foundation::AsyncValue<QList<ChatFolderDef>>::data(listed)),
      chatListViewSelectedFolderProvider.overrideWithValue(folders[2]),
      chatListViewDisplayProvider.overrideWithValue(prefs),
      chatListViewRowsProvider.overrideWithValue(
          foundation::AsyncValue<ChatRows>::data(sampleChats(language))),
      chatListViewOpsProvider.overrideWithValue(sampleOps()),
      chatDraftsProvider.overrideWith([ru](foundation::Ref&) {
        auto drafts = foundation::StreamController<QHash<qint64, QString>>::single();
        drafts.add({{6, ru ? u"  Напомни про субботу  "_s : u"  Remind me about Saturday  "_s},
                    {5, u"   "_s}});  // only spaces: the last message shows
        return drafts.stream();
      }),
  };
}

ChatRowActions sampleRowActions(bool withPin) {
  ChatRowActions actions;
  actions.onMuteChanged = [](bool) -> QCoro::Task<ChatMembershipOutcome> {
    co_return ChatMembershipOutcome::success;
  };
  actions.onArchivedChanged = [](bool) -> QCoro::Task<ChatMembershipOutcome> {
    co_return ChatMembershipOutcome::success;
  };
  if (withPin) {
    actions.onPinnedChanged = [](bool) -> QCoro::Task<ChatMembershipOutcome> {
      co_return ChatMembershipOutcome::pinLimit;
    };
  }
  actions.onDelete = []() -> QCoro::Task<GroupActionOutcome> { co_return GroupActionOutcome::chatDeleted; };
  return actions;
}

GalleryContainerHost* hostOn(QWidget* stage, const QString& language,
                             std::vector<foundation::Override> overrides) {
  stage->window()->setLocale(QLocale(language));
  auto* host = new GalleryContainerHost(std::move(overrides), stage);
  host->setLocale(QLocale(language));
  host->setGeometry(stage->rect());
  return host;
}

ChatListRowsView* rowsOn(GalleryContainerHost* host, const QString& language) {
  auto* rows = new ChatListRowsView(host->container(), host);
  rows->setItems(sampleChats(language), kGalleryNow);
  rows->setSelectedChat(4);
  rows->setActionsFor([](const ChatListItem&) { return sampleRowActions(true); });
  rows->rows()->setOnlineUsers({102});
  rows->setGeometry(host->rect());
  return rows;
}

GalleryEntry rowsEntry(const QString& name, const QString& language) {
  return {name, {420, 810}, [language](QWidget* stage) {
            auto* host = hostOn(stage, language, sampleOverrides(language));
            rowsOn(host, language);
          }};
}

GalleryEntry rowSheetEntry(const QString& name, const QString& language, qint64 chatId, bool withPin) {
  return {name, {420, 640}, [language, chatId, withPin](QWidget* stage) {
            auto* host = hostOn(stage, language, sampleOverrides(language));
            auto* rows = rowsOn(host, language);
            if (!withPin) rows->setActionsFor([](const ChatListItem&) { return sampleRowActions(false); });
            rows->openSheetFor(chatId);
          }};
}

GalleryEntry barEntry(const QString& name, const QString& language) {
  return {name, {420, 150}, [language](QWidget* stage) {
            auto* column = new QVBoxLayout(stage);
            column->setContentsMargins(8, 12, 8, 12);
            column->setSpacing(16);
            for (bool compact : {false, true}) {
              ChatFolderDisplayPrefs prefs;
              prefs.compactBar = compact;
              auto* host = new GalleryContainerHost(sampleOverrides(language, prefs), stage);
              host->setLocale(QLocale(language));
              auto* hostColumn = new QVBoxLayout(host);
              hostColumn->setContentsMargins(0, 0, 0, 0);
              hostColumn->addWidget(new ChatFoldersBar(host->container(), host));
              column->addWidget(host);
            }
            column->addStretch(1);
          }};
}

GalleryEntry folderMenuEntry(const QString& name, const QString& language, int folderIndex) {
  return {name, {420, 520}, [language, folderIndex](QWidget* stage) {
            auto* host = hostOn(stage, language, sampleOverrides(language));
            auto* bar = new ChatFoldersBar(host->container(), host);
            bar->setGeometry(0, 8, host->width(), bar->sizeHint().height());
            foundation::spawn(
                showChatFolderMenu(&host->container(), host, sampleFolders(language)[folderIndex]),
                u"[Gallery]"_s);
          }};
}

GalleryEntry deleteDialogEntry(const QString& name, const QString& language) {
  return {name, {420, 420}, [language](QWidget* stage) {
            auto* host = hostOn(stage, language, sampleOverrides(language));
            foundation::spawn(confirmChatFolderDelete(host, sampleFolders(language)[3]), u"[Gallery]"_s);
          }};
}

GalleryEntry addToFolderEntry(const QString& name, const QString& language, bool withFolders) {
  return {name, {420, 560}, [language, withFolders](QWidget* stage) {
            auto overrides =
                withFolders ? sampleOverrides(language)
                            : sampleOverrides(language, {}, QList<ChatFolderDef>{builtInAllChatsFolder()});
            auto* host = hostOn(stage, language, std::move(overrides));
            rowsOn(host, language);
            foundation::spawn(
                showChatAddToFolderSheet(&host->container(), host, 2,
                                         isRussian(language) ? u"Анна Петрова"_s : u"Anna Petrova"_s),
                u"[Gallery]"_s);
          }};
}

GalleryEntry pinsEntry(const QString& name, const QString& language, ChatFolderPinList list) {
  return {name, {420, 760}, [language, list](QWidget* stage) {
            auto* host = hostOn(stage, language, sampleOverrides(language));
            foundation::spawn(showChatFolderPinsSheet(&host->container(), host, list, {2, 3, 901, 902}),
                              u"[Gallery]"_s);
          }};
}

GalleryEntry iconSheetEntry(const QString& name, const QString& language) {
  return {name, {420, 620}, [language](QWidget* stage) {
            auto* host = hostOn(stage, language, sampleOverrides(language));
            foundation::spawn(showChatFolderIconSheet(host, u"musicNotes"_s), u"[Gallery]"_s);
          }};
}

GalleryEntry folderPartsEntry(const QString& name, const QString& language) {
  return {name, {420, 260}, [language](QWidget* stage) {
            stage->setLocale(QLocale(language));
            const ChatFoldersStrings s = ChatFoldersStrings::of(stage);
            auto* column = new QVBoxLayout(stage);
            column->setContentsMargins(0, 12, 0, 12);
            column->setSpacing(8);
            column->addWidget(new ChatFolderSectionHeader(s.chatFolderPinsAlwaysTitle(), stage));
            column->addWidget(new ChatFolderIconButton(
                                  u"bookOpen"_s, [] {}, stage),
                              0, Qt::AlignHCenter);
            column->addWidget(
                new ChatFolderCaption(s.chatAddToFolderHint(), ChatFolderCaptionTone::muted, stage));
            column->addWidget(
                new ChatFolderCaption(s.chatFolderPinsAtLimit(), ChatFolderCaptionTone::warning, stage));
            column->addStretch(1);
          }};
}

QList<ChatUserPreview> samplePeople(int count) {
  const QStringList names = {u"Anna"_s, u"Борис"_s, u"Clara"_s, u"Дмитрий"_s, u"Eve"_s};
  QList<ChatUserPreview> people;
  for (int i = 0; i < count; ++i)
    people.append(ChatUserPreview{200 + i, names[i], std::nullopt, std::nullopt, std::nullopt});
  return people;
}

GalleryEntry noticesEntry(const QString& name, const QString& language) {
  return {name, {420, 560}, [language](QWidget* stage) {
            auto* host = hostOn(stage, language, sampleOverrides(language));
            auto* column = new QVBoxLayout(host);
            column->setContentsMargins(0, 12, 0, 12);
            column->setSpacing(12);

            auto* avatars = new QWidget(host);
            auto* avatarRow = new QHBoxLayout(avatars);
            avatarRow->setContentsMargins(16, 0, 16, 0);
            avatarRow->setSpacing(12);
            auto* plate = new WorkspaceNoticeAvatar(52, 20, avatars);
            plate->setWorkspace(std::nullopt);
            avatarRow->addWidget(plate);
            auto* small = new WorkspaceNoticeAvatar(40, 20, avatars);
            small->setWorkspace(NoticeWorkspace{40, u"Grace"_s, u"grace"_s, std::nullopt});
            avatarRow->addWidget(small, 0, Qt::AlignVCenter);
            for (int count : {1, 3, 5}) {
              auto* faces = new ChatUserFacepile(samplePeople(count), colors(host).surface, 20, 3, avatars);
              avatarRow->addWidget(faces, 0, Qt::AlignVCenter);
            }
            avatarRow->addStretch(1);
            column->addWidget(avatars);

            const NoticeWorkspace workspace{40, u"Grace"_s, u"grace"_s, std::nullopt};
            auto* oneTopic = new WorkspaceNoticeFooter(&host->container(), host);
            oneTopic->setWorkspace(workspace);
            oneTopic->setShowcase(NoticeShowcase{
                false, {{3, isRussian(language) ? u"Вопрос о крещении"_s : u"A question about baptism"_s}}});
            column->addWidget(oneTopic);
            auto* general = new WorkspaceNoticeFooter(&host->container(), host);
            general->setWorkspace(workspace);
            general->setShowcase(NoticeShowcase{true, {}});
            column->addWidget(general);
            auto* plain = new WorkspaceNoticeFooter(&host->container(), host);
            plain->setWorkspace(workspace);
            column->addWidget(plain);

            auto* cards = new QWidget(host);
            auto* cardColumn = new QVBoxLayout(cards);
            cardColumn->setContentsMargins(16, 0, 16, 0);
            cardColumn->setSpacing(8);
            cardColumn->addWidget(new ChatNotificationsToggleCard(host->container(), 2, cards));  // not muted
            cardColumn->addWidget(new ChatNotificationsToggleCard(host->container(), 3, cards));  // muted
            column->addWidget(cards);
            column->addStretch(1);
          }};
}

}  // namespace
}  // namespace gallery_chat_rows

QList<GalleryEntry> chatRowsGalleryEntries() {
  using namespace gallery_chat_rows;
  QList<GalleryEntry> entries;
  for (const QString& language : {u"en"_s, u"ru"_s}) {
    entries << rowsEntry(u"chat-rows-"_s + language, language)
            << rowSheetEntry(u"chat-row-sheet-"_s + language, language, 2, true)
            << rowSheetEntry(u"chat-row-sheet-archive-"_s + language, language, 7, false)
            << barEntry(u"chat-folders-bar-"_s + language, language)
            << folderMenuEntry(u"chat-folder-menu-custom-"_s + language, language, 2)
            << folderMenuEntry(u"chat-folder-menu-all-"_s + language, language, 0)
            << deleteDialogEntry(u"chat-folder-delete-"_s + language, language)
            << addToFolderEntry(u"chat-add-to-folder-"_s + language, language, true)
            << addToFolderEntry(u"chat-add-to-folder-empty-"_s + language, language, false)
            << pinsEntry(u"chat-folder-pins-"_s + language, language, ChatFolderPinList::always)
            << iconSheetEntry(u"chat-folder-icons-"_s + language, language)
            << folderPartsEntry(u"chat-folder-parts-"_s + language, language)
            << noticesEntry(u"chat-notices-"_s + language, language);
  }
  entries << pinsEntry(u"chat-folder-pins-never-ru"_s, u"ru"_s, ChatFolderPinList::never);
  return entries;
}

}  // namespace halvoren::gallery
