// Gallery entries of the chats tab over sample data, in English and Russian: the tab with its entries, the
// two-pane pane with a chat open beside the list (and the narrow pane), the compose-message sheet, the chat
// target sheet of forwarding and the archive.
#include "tools/gallery/gallery_catalog.h"
#include "tools/gallery/gallery_helpers.h"

#include "app/core/appearance/appearance_providers.h"
#include "app/core/appearance/kv_string_writer.h"
#include "app/core/navigation/app_router.h"
#include "app/features/chat/data/chat_draft_providers.h"
#include "app/features/chat/presentation/archive/archive_sources.h"
#include "app/features/chat/presentation/archive/chat_archive_screen.h"
#include "app/features/chat/presentation/chat_background.h"
#include "app/features/chat/presentation/composer/chat_app_bar.h"
#include "app/features/chat/presentation/composer/chat_empty_state.h"
#include "app/features/chat/presentation/folder_views/chat_list_view_sources.h"
#include "app/features/chat/presentation/forward/chat_target_contacts.h"
#include "app/features/chat/presentation/forward/forward_target_sheet.h"
#include "app/features/chat/presentation/open/chat_opening_ops.h"
#include "app/features/chat/presentation/open/chat_scope_sources.h"
#include "app/features/chat/presentation/open/chat_screen_builder.h"
#include "app/features/chat/presentation/tab/chat_master_detail_pane.h"
#include "app/features/chat/presentation/tab/chats_screen.h"
#include "app/features/chat/presentation/tab/chats_tab_sources.h"
#include "app/features/chat/presentation/tab/compose_message_sheet.h"
#include "app/features/home/domain/workspace_membership.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/stream.h"
#include "foundation/router/router.h"

#include <QtCore/QLocale>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace halvoren::gallery {

namespace gallery_chats_tab {
namespace {

using namespace Qt::StringLiterals;

class ChatsTabGalleryKv final : public KvStringWriter {
 public:
  QCoro::Task<> setString(QString, QString) override { co_return; }
  QCoro::Task<> remove(QString) override { co_return; }
};

ChatListItem chatsTabSample(qint64 id, ChatType type, QString title, QString text, int hour,
                            qint64 unread = 0) {
  ChatListItem item;
  item.id = id;
  item.editAbout().type = type;
  item.editAbout().isGroup = type != ChatType::PERSONAL;
  item.editAbout().title = std::move(title);
  item.editAbout().avatarSeed = id;
  item.lastMessageText = std::move(text);
  item.lastMessageType = u"TEXT"_s;
  item.lastMessageAt = foundation::DateTime::local(2026, 12, 16, hour, 10);
  item.unreadCount = unread;
  item.editAbout().canDelete = true;
  if (type == ChatType::PERSONAL) item.editAbout().peerUserId = 100 + id;
  return item;
}

ChatRows chatsTabSamples(const QString& language) {
  const bool ru = isRussian(language);
  ChatRows rows;
  ChatListItem saved = chatsTabSample(1, ChatType::PERSONAL, u"Me"_s,
                                      ru ? u"Список на субботу"_s : u"List for Saturday"_s, 14);
  saved.editAbout().savedSelf = true;
  saved.editAbout().peerUserId.reset();
  saved.editAbout().pinned = true;
  rows << saved
       << chatsTabSample(2, ChatType::PERSONAL, ru ? u"Анна Петрова"_s : u"Anna Petrova"_s,
                         ru ? u"До встречи в воскресенье!"_s : u"See you on Sunday!"_s, 13, 2)
       << chatsTabSample(3, ChatType::GROUP, ru ? u"Хор"_s : u"Choir"_s,
                         ru ? u"Репетиция в 18:00"_s : u"Rehearsal at 6 pm"_s, 12, 5)
       << chatsTabSample(4, ChatType::CHANNEL, ru ? u"Новости общины"_s : u"Community news"_s,
                         ru ? u"Расписание на неделю"_s : u"This week's schedule"_s, 11)
       << chatsTabSample(5, ChatType::PERSONAL, ru ? u"Борис Соколов"_s : u"Boris Sokolov"_s,
                         ru ? u"Спасибо!"_s : u"Thank you!"_s, 10)
       << chatsTabSample(6, ChatType::GROUP, ru ? u"Молодёжь"_s : u"Youth group"_s,
                         ru ? u"Кто едет в лагерь?"_s : u"Who is going to the camp?"_s, 9);
  return rows;
}

QList<Contact> chatsTabContacts(const QString& language) {
  const bool ru = isRussian(language);
  QList<Contact> contacts;
  int n = 0;
  for (const QString& name : ru ? QStringList{u"Вера Иванова"_s, u"Григорий Лебедев"_s, u"Дарья Орлова"_s}
                                : QStringList{u"Vera Ivanova"_s, u"Gregory Lebedev"_s, u"Daria Orlova"_s}) {
    Contact c;
    c.id = ++n;
    c.userId = 900 + n;
    c.displayName = name;
    contacts << c;
  }
  return contacts;
}

QCoro::Task<GroupActionOutcome> chatsTabDeleted() { co_return GroupActionOutcome::chatDeleted; }

ChatsTabOps chatsTabSampleOps() {
  ChatsTabOps o;
  o.refresh = o.silentRefresh = o.loadMore = o.searchFurther =
      o.refreshArchive = [] { return galleryDone(); };
  o.noteSearchActive = [](bool) {};
  o.noteRowCapacity = [](int) {};
  o.setMuted = o.setPinned = [](qint64, bool) { return galleryDone(ChatMembershipOutcome::success); };
  o.archive = [](qint64) { return galleryDone(ChatMembershipOutcome::success); };
  o.deleteChat = [](qint64) { return chatsTabDeleted(); };
  return o;
}

// A stand-in for the chat screen, which its own area supplies: the wallpaper, the bar and the greeting.
QWidget* chatsTabChatStandIn(foundation::ProviderContainer& container, const ChatArgs& args,
                             QWidget* parent) {
  auto* background = new ChatBackground(container, ChatWallpaperSurface::conversation, parent);
  auto* column = new QWidget(background);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new ChatAppBar(column);
  bar->setTitle(args.title.value_or(QString()));
  bar->setOnBack([] {}, u"Back"_s);
  layout->addWidget(bar);
  const bool ru = parent && parent->locale().language() == QLocale::Russian;
  layout->addWidget(new ChatEmptyState(ru ? u"Пока нет сообщений"_s : u"No messages here yet"_s,
                                       ru ? u"Напишите первым"_s : u"Say hello"_s, column),
                    1);
  background->setContent(column);
  return background;
}

std::vector<foundation::Override> chatsTabOverrides(const QString& language, bool emptyArchive = false) {
  std::vector<foundation::Route> routes;
  for (const auto& p : {u"/home"_s, u"/chat/:chatId"_s}) {
    routes.push_back(foundation::Route::screen(p, [](const foundation::RouteState&) { return new QWidget; }));
  }
  auto router = std::make_shared<foundation::Router>(foundation::Router::Options{
      .routes = std::move(routes), .globalRedirect = {}, .initialLocation = u"/home"_s});
  const ChatRows rows = chatsTabSamples(language);
  QList<ChatListItem> archived = {rows[4], rows[5]};
  if (emptyArchive) archived.clear();
  return {
      appRouterProvider.overrideWithValue(router),
      appearanceKvWriterProvider.overrideWithValue(std::shared_ptr<KvStringWriter>(new ChatsTabGalleryKv)),
      chatListViewRowsProvider.overrideWithValue(foundation::AsyncValue<ChatRows>::data(rows)),
      chatListViewFoldersProvider.overrideWithValue(
          foundation::AsyncValue<QList<ChatFolderDef>>::data({builtInAllChatsFolder()})),
      chatListViewSelectedFolderProvider.overrideWithValue(builtInAllChatsFolder()),
      chatListViewDisplayProvider.overrideWithValue(ChatFolderDisplayPrefs{}),
      chatDraftsProvider.overrideWith([](foundation::Ref&) {
        auto drafts = foundation::StreamController<QHash<qint64, QString>>::single();
        drafts.add({});
        return drafts.stream();
      }),
      chatsTabArchivedCountProvider.overrideWithValue(3),
      chatsTabIntroRequestsCountProvider.overrideWithValue(2),
      chatsScopeFilterAvailableProvider.overrideWithValue(true),
      chatsScopeProvider.overrideWithValue(emptyArchive ? ListScope::activeWorkspace : ListScope::all),
      chatsTabOpsProvider.overrideWithValue(chatsTabSampleOps()),
      chatTargetContactsProvider.overrideWithValue(
          foundation::AsyncValue<QList<Contact>>::data(chatsTabContacts(language))),
      isGuestInActiveWorkspaceProvider.overrideWithValue(false),
      archivedChatsViewProvider.overrideWithValue(
          foundation::AsyncValue<QList<ChatListItem>>::data(archived)),
      chatScreenBuilderProvider.overrideWithValue(
          ChatScreenBuilder([](foundation::ProviderContainer& c, const ChatArgs& args, std::function<void()>,
                               QWidget* parent) { return chatsTabChatStandIn(c, args, parent); })),
  };
}

GalleryContainerHost* chatsTabHostOn(QWidget* stage, const QString& language,
                                     std::vector<foundation::Override> overrides) {
  stage->window()->setLocale(QLocale(language));
  auto* host = new GalleryContainerHost(std::move(overrides), stage);
  host->setLocale(QLocale(language));
  host->setGeometry(stage->rect());
  return host;
}

GalleryEntry chatsTabEntry(const QString& language) {
  return {u"chats-tab-"_s + language, {420, 810}, [language](QWidget* stage) {
            auto* host = chatsTabHostOn(stage, language, chatsTabOverrides(language));
            auto* chats = new ChatsScreen(host->container(), host);
            chats->setGeometry(host->rect());
          }};
}

GalleryEntry chatsPaneEntry(const QString& name, const QString& language, QSize size, bool selected) {
  return {name, size, [language, selected](QWidget* stage) {
            auto* host = chatsTabHostOn(stage, language, chatsTabOverrides(language));
            auto* pane = new ChatMasterDetailPane(host->container(), host);
            pane->setGeometry(host->rect());
            HomePaneInputs inputs;
            inputs.active = true;
            pane->applyInputs(inputs);
            if (selected) {
              const ChatListItem choir = chatsTabSamples(language)[2];
              pane->select(
                  ChatArgs{.chatId = choir.id, .title = choir.title(), .avatarSeedId = choir.avatarSeed()});
            }
          }};
}

GalleryEntry chatsComposeEntry(const QString& language) {
  return {u"chats-compose-"_s + language, {420, 810}, [language](QWidget* stage) {
            auto* host = chatsTabHostOn(stage, language, chatsTabOverrides(language));
            foundation::spawn(awaitSheet(showComposeMessageSheet(host, &host->container(), [] {})),
                              u"[Gallery]"_s);
          }};
}

GalleryEntry chatsForwardEntry(const QString& language) {
  return {u"chats-forward-"_s + language, {420, 810}, [language](QWidget* stage) {
            auto* host = chatsTabHostOn(stage, language, chatsTabOverrides(language));
            foundation::spawn(
                awaitSheet(showForwardTargetSheet(host, &host->container(), {.excludeChatId = 2})),
                u"[Gallery]"_s);
          }};
}

GalleryEntry chatsArchiveEntry(const QString& name, const QString& language, bool empty) {
  return {name, {420, 640}, [language, empty](QWidget* stage) {
            auto* host = chatsTabHostOn(stage, language, chatsTabOverrides(language, empty));
            auto* archive = new ChatArchiveScreen(host->container(), host);
            archive->setGeometry(host->rect());
          }};
}

}  // namespace
}  // namespace gallery_chats_tab

QList<GalleryEntry> chatsTabGalleryEntries() {
  using namespace gallery_chats_tab;
  QList<GalleryEntry> entries;
  for (const QString& language : {u"en"_s, u"ru"_s}) {
    entries << chatsTabEntry(language)
            << chatsPaneEntry(u"chats-pane-"_s + language, language, {1280, 800}, true)
            << chatsPaneEntry(u"chats-pane-empty-"_s + language, language, {1280, 800}, false)
            << chatsPaneEntry(u"chats-pane-narrow-"_s + language, language, {700, 800}, false)
            << chatsComposeEntry(language) << chatsForwardEntry(language)
            << chatsArchiveEntry(u"chats-archive-"_s + language, language, false)
            << chatsArchiveEntry(u"chats-archive-empty-"_s + language, language, true);
  }
  return entries;
}

}  // namespace halvoren::gallery
