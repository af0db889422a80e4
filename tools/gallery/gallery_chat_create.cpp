// Gallery entries of the channel post composer, the create-channel and create-group forms, the accept-invite
// screen and the chat folder settings screens, over sample data in English and Russian, in their states.
#include "tools/gallery/gallery_catalog.h"
#include "tools/gallery/gallery_helpers.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/features/chat/application/manage/create_channel_controller.h"
#include "app/features/chat/application/manage/create_group_controller.h"
#include "app/features/chat/application/manage/invite_preview_provider.h"
#include "app/features/chat/data/chat_folders_rejected_exception.h"
#include "app/features/chat/data/chat_repository_providers.h"
#include "app/features/chat/presentation/accept_invite/accept_invite_screen.h"
#include "app/features/chat/presentation/create/create_channel_screen.h"
#include "app/features/chat/presentation/create/create_group_screen.h"
#include "app/features/chat/presentation/folder_screens/chat_folder_edit_screen.h"
#include "app/features/chat/presentation/folder_screens/chat_folder_screens_sources.h"
#include "app/features/chat/presentation/folder_screens/chat_folders_screen.h"
#include "app/features/chat/presentation/folder_views/chat_list_view_sources.h"
#include "app/features/chat/presentation/forward/chat_target_contacts.h"
#include "app/features/chat/presentation/post_composer/channel_post_composer_screen.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QBuffer>
#include <QtCore/QLocale>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

#include <memory>

namespace halvoren::gallery {

namespace gallery_chat_create {
namespace {

using namespace Qt::StringLiterals;

QString chatCreateTr(const QString& language, const QString& en, const QString& ru) {
  return isRussian(language) ? ru : en;
}

template <typename Build>
GalleryEntry chatCreateEntry(const QString& name, const QString& language, QSize size,
                             std::function<std::vector<foundation::Override>()> overrides, Build build) {
  return {name + u'-' + language + (size.width() >= 1000 ? u"-wide"_s : QString()), size,
          [language, overrides, build](QWidget* stage) {
            stage->window()->setLocale(QLocale(language));
            auto* host = new GalleryContainerHost(
                overrides ? overrides() : std::vector<foundation::Override>{}, stage);
            host->setLocale(QLocale(language));
            host->setGeometry(stage->rect());
            QWidget* screen = build(host);
            screen->setGeometry(host->rect());
          }};
}

QByteArray chatCreatePicture(QColor from, QColor to, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient gradient(0, 0, size.width(), size.height());
  gradient.setColorAt(0, from);
  gradient.setColorAt(1, to);
  p.fillRect(image.rect(), gradient);
  p.setBrush(QColor(255, 255, 255, 90));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(size.width() * 0.7, size.height() * 0.35), size.width() * 0.14, size.width() * 0.14);
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QList<PendingMedia> chatCreatePhotos(int count) {
  const QList<std::pair<QColor, QColor>> hues = {{QColor(0x3b82f6), QColor(0x22d3ee)},
                                                 {QColor(0xf97316), QColor(0xfacc15)},
                                                 {QColor(0x10b981), QColor(0x84cc16)},
                                                 {QColor(0xa855f7), QColor(0xec4899)}};
  QList<PendingMedia> items;
  for (int i = 0; i < count; ++i) {
    const auto& [from, to] = hues.at(i % hues.size());
    items.append(PendingMedia{.isVideo = false,
                              .path = u"/gallery/photo-%1.png"_s.arg(i),
                              .bytes = chatCreatePicture(from, to, QSize(400, 300)),
                              .width = 400,
                              .height = 300});
  }
  return items;
}

PollDraft chatCreatePoll(const QString& language) {
  return PollDraft{
      .question = chatCreateTr(language, u"When shall we meet for the choir rehearsal?"_s,
                               u"Когда соберёмся на репетицию хора?"_s),
      .options = {chatCreateTr(language, u"Saturday morning"_s, u"В субботу утром"_s),
                  chatCreateTr(language, u"Sunday after the service"_s, u"В воскресенье после службы"_s),
                  chatCreateTr(language, u"Wednesday evening"_s, u"В среду вечером"_s)}};
}

enum class PostState { empty, filled, file, poll, previewPhotos, previewFile, previewPoll };

QWidget* chatCreatePostComposer(GalleryContainerHost* host, const QString& language, PostState state) {
  auto* screen = new ChannelPostComposerScreen(
      host->container(), 5, chatCreateTr(language, u"Parish news"_s, u"Новости прихода"_s), host);
  const QString text = chatCreateTr(language,
                                    u"This Sunday the youth choir sings at the evening service. Come early — "
                                    u"tea and pastries in the hall after."_s,
                                    u"В это воскресенье молодёжный хор поёт на вечерней службе. Приходите "
                                    u"пораньше — после службы чай и выпечка в зале."_s);
  if (state != PostState::empty) screen->text()->setText(text);
  switch (state) {
    case PostState::filled:
    case PostState::previewPhotos:
      screen->addMedia(chatCreatePhotos(state == PostState::filled ? 4 : 3));
      break;
    case PostState::file:
    case PostState::previewFile:
      screen->attachFile({QByteArray(1536 * 1024, 'x'), u"application/pdf"_s,
                          chatCreateTr(language, u"Christmas service schedule 2026.pdf"_s,
                                       u"Расписание рождественских служб 2026.pdf"_s)});
      break;
    case PostState::poll:
    case PostState::previewPoll:
      screen->choosePoll(chatCreatePoll(language));
      break;
    case PostState::empty:
      break;
  }
  if (state == PostState::previewPhotos || state == PostState::previewFile ||
      state == PostState::previewPoll) {
    screen->showPreview();
  }
  return screen;
}

std::vector<foundation::Override> chatCreateFormOverrides(const QString& language) {
  QList<Contact> contacts;
  const QStringList names =
      isRussian(language)
          ? QStringList{u"Анна Белова"_s, u"Борис Громов"_s, u"Вера Дьякова"_s, u"Григорий Ефимов"_s,
                        u"Дарья Жукова"_s}
          : QStringList{u"Anna Bell"_s, u"Boris Grant"_s, u"Vera Doyle"_s, u"Greg Evans"_s, u"Daria Jones"_s};
  for (int i = 0; i < names.size(); ++i) {
    Contact c;
    c.id = i + 1;
    c.userId = 100 + i;
    c.firstName = names.at(i).section(u' ', 0, 0);
    c.lastName = names.at(i).section(u' ', 1);
    contacts.append(c);
  }
  return {
      chatRepositoryProvider.overrideWithValue(std::shared_ptr<ChatRepository>()),
      chatTargetContactsProvider.overrideWithValue(foundation::AsyncValue<QList<Contact>>::data(contacts)),
  };
}

enum class FormState { empty, filled, error };

QWidget* chatCreateChannelForm(GalleryContainerHost* host, const QString& language, FormState state) {
  auto form = host->container().read(createChannelControllerProvider.notifier());
  if (state == FormState::filled) {
    form->onNameChanged(chatCreateTr(language, u"Parish news"_s, u"Новости прихода"_s));
  }
  auto* screen = new CreateChannelScreen(host->container(), host);
  if (state == FormState::error) {
    foundation::spawn(
        form->submit(QString(), QString(),
                     chatCreateTr(language, u"Enter a channel name"_s, u"Введите название канала"_s),
                     QString()),
        u"[Gallery]"_s);
  }
  return screen;
}

QWidget* chatCreateGroupForm(GalleryContainerHost* host, const QString& language, FormState state) {
  auto form = host->container().read(createGroupControllerProvider.notifier());
  if (state == FormState::filled) {
    form->onNameChanged(chatCreateTr(language, u"Youth choir"_s, u"Молодёжный хор"_s));
    form->toggleParticipant(100);
    form->toggleParticipant(102);
  }
  auto* screen = new CreateGroupScreen(host->container(), host);
  if (state == FormState::error) {
    foundation::spawn(
        form->submit(QString(), chatCreateTr(language, u"Enter a group name"_s, u"Введите название группы"_s),
                     QString(), QString()),
        u"[Gallery]"_s);
  }
  return screen;
}

ChatInvitePreview chatCreateInvite(const QString& language,
                                   ChatInviteStatusView status = ChatInviteStatusView::active) {
  ChatInvitePreview p;
  p.status = status;
  p.chatName = chatCreateTr(language, u"Worship team of the region"_s, u"Служение прославления региона"_s);
  p.inviterWorkspaceName = chatCreateTr(language, u"St. Andrew's Church"_s, u"Церковь святого Андрея"_s);
  p.consentVersion = u"2026-03"_s;
  p.consentHash = u"c0ffee"_s;
  p.consentText = chatCreateTr(
      language,
      u"<h3>Personal data processing</h3><p>The host church processes your name, phone number and messages "
      u"in "
      u"this group to organise joint ministry.</p><p>Data are kept while you take part and deleted within 30 "
      u"days after you leave.</p><p>You may withdraw your consent at any time by leaving the group.</p>"_s,
      u"<h3>Обработка персональных данных</h3><p>Принимающая церковь обрабатывает ваше имя, номер телефона и "
      u"сообщения в этой группе для организации совместного служения.</p><p>Данные хранятся, пока вы "
      u"участвуете, "
      u"и удаляются в течение 30 дней после выхода.</p><p>Согласие можно отозвать в любой момент, выйдя из "
      u"группы.</p>"_s);
  return p;
}

std::function<std::vector<foundation::Override>()> chatCreateInviteOverrides(ChatInvitePreview preview,
                                                                             bool signedIn) {
  return [preview, signedIn] {
    return std::vector<foundation::Override>{
        invitePreviewProvider(u"tok"_s).overrideWithValue(preview),
        initialAuthStateProvider.overrideWithValue(signedIn ? AuthState::authenticated(u"1"_s)
                                                            : AuthState::unauthenticated()),
        chatRepositoryProvider.overrideWithValue(std::shared_ptr<ChatRepository>()),
    };
  };
}

ChatFolderDef chatCreateFolder(const QString& id, ChatFolderKind kind, std::optional<QString> title,
                               QString icon, int position) {
  ChatFolderDef f;
  f.id = id;
  f.kind = kind;
  f.title = std::move(title);
  f.iconKey = std::move(icon);
  f.position = position;
  return f;
}

QList<ChatFolderDef> chatCreateFolders(const QString& language) {
  ChatFolderDef family = chatCreateFolder(u"family"_s, ChatFolderKind::custom,
                                          chatCreateTr(language, u"Family"_s, u"Семья"_s), u"heart"_s, 2);
  family.rules.includePersonal = true;
  family.rules.onlyUnread = true;
  family.alwaysChatIds = {1, 2, 3};
  family.neverChatIds = {9};
  return {chatCreateFolder(u"all"_s, ChatFolderKind::systemAll, std::nullopt, u"chatCircle"_s, 0),
          chatCreateFolder(u"unread"_s, ChatFolderKind::systemUnread, std::nullopt, u"envelope"_s, 1), family,
          chatCreateFolder(u"choir"_s, ChatFolderKind::custom, chatCreateTr(language, u"Choir"_s, u"Хор"_s),
                           u"musicNotes"_s, 3),
          chatCreateFolder(u"tasks"_s, ChatFolderKind::custom,
                           chatCreateTr(language, u"Task discussions of the youth ministry"_s,
                                        u"Обсуждения задач молодёжного служения"_s),
                           u"checkSquare"_s, 4)};
}

std::function<std::vector<foundation::Override>()> chatCreateFolderOverrides(const QString& language,
                                                                             bool rejected) {
  return [language, rejected] {
    ChatListViewOps ops;
    ops.ensureFoldersSeeded = []() -> QCoro::Task<> { co_return; };
    ops.selectFolder = [](ChatFolderDef) {};
    ChatFolderScreensOps screenOps;
    ChatFoldersRejection rejection;
    if (rejected)
      rejection =
          std::make_shared<ChatFoldersRejectedException>(u"CHAT_FOLDER.SYSTEM_ALL_REQUIRED"_s, std::nullopt);
    return std::vector<foundation::Override>{
        chatListViewFoldersProvider.overrideWithValue(
            foundation::AsyncValue<QList<ChatFolderDef>>::data(chatCreateFolders(language))),
        chatListViewDisplayProvider.overrideWithValue(ChatFolderDisplayPrefs{
            .compactBar = false, .showUnreadCounters = true, .showUnreadFolder = true}),
        chatListViewSelectedFolderProvider.overrideWithValue(builtInAllChatsFolder()),
        chatListViewOpsProvider.overrideWithValue(ops),
        chatFolderScreensOpsProvider.overrideWithValue(screenOps),
        chatFolderScreensRejectionProvider.overrideWithValue(rejection),
    };
  };
}

}  // namespace
}  // namespace gallery_chat_create

QList<GalleryEntry> chatCreateGalleryEntries() {
  using namespace gallery_chat_create;
  QList<GalleryEntry> entries;
  const QSize narrow{700, 800};
  const QSize wide{1280, 800};
  for (const QString& language : {u"en"_s, u"ru"_s}) {
    const auto post = [&](const QString& name, PostState state, QSize size) {
      entries << chatCreateEntry(name, language, size, {}, [language, state](GalleryContainerHost* host) {
        return chatCreatePostComposer(host, language, state);
      });
    };
    post(u"post-composer-empty"_s, PostState::empty, narrow);
    post(u"post-composer-photos"_s, PostState::filled, narrow);
    post(u"post-composer-photos"_s, PostState::filled, wide);
    post(u"post-composer-file"_s, PostState::file, narrow);
    post(u"post-composer-poll"_s, PostState::poll, narrow);
    post(u"post-preview-photos"_s, PostState::previewPhotos, narrow);
    post(u"post-preview-photos"_s, PostState::previewPhotos, wide);
    post(u"post-preview-file"_s, PostState::previewFile, narrow);
    post(u"post-preview-poll"_s, PostState::previewPoll, narrow);

    const auto formOverrides = [language] { return chatCreateFormOverrides(language); };
    for (const auto& [suffix, state] :
         {std::pair{u"empty"_s, FormState::empty}, std::pair{u"filled"_s, FormState::filled},
          std::pair{u"error"_s, FormState::error}}) {
      entries << chatCreateEntry(u"create-channel-"_s + suffix, language, narrow, formOverrides,
                                 [language, state](GalleryContainerHost* host) {
                                   return chatCreateChannelForm(host, language, state);
                                 });
      entries << chatCreateEntry(u"create-group-"_s + suffix, language, narrow, formOverrides,
                                 [language, state](GalleryContainerHost* host) {
                                   return chatCreateGroupForm(host, language, state);
                                 });
    }
    entries << chatCreateEntry(u"create-group-filled"_s, language, wide, formOverrides,
                               [language](GalleryContainerHost* host) {
                                 return chatCreateGroupForm(host, language, FormState::filled);
                               });

    const auto invite = [&](const QString& name, ChatInvitePreview preview, bool signedIn, bool ticked,
                            QSize size) {
      entries << chatCreateEntry(name, language, size, chatCreateInviteOverrides(preview, signedIn),
                                 [ticked](GalleryContainerHost* host) {
                                   auto* screen = new AcceptInviteScreen(host->container(), u"tok"_s, host);
                                   if (ticked) screen->setConsent(true, true);
                                   return screen;
                                 });
    };
    invite(u"accept-invite-form"_s, chatCreateInvite(language), true, false, narrow);
    invite(u"accept-invite-ticked"_s, chatCreateInvite(language), true, true, narrow);
    invite(u"accept-invite-ticked"_s, chatCreateInvite(language), true, true, wide);
    ChatInvitePreview open = chatCreateInvite(language);
    open.consentRequired = false;
    invite(u"accept-invite-no-consent"_s, open, true, false, narrow);
    invite(u"accept-invite-sign-in"_s, chatCreateInvite(language), false, false, narrow);
    invite(u"accept-invite-expired"_s, chatCreateInvite(language, ChatInviteStatusView::expired), true, false,
           narrow);

    for (const QSize& size : {narrow, wide}) {
      entries << chatCreateEntry(
          u"chat-folders"_s, language, size, chatCreateFolderOverrides(language, false),
          [](GalleryContainerHost* host) { return new ChatFoldersScreen(host->container(), host); });
    }
    entries << chatCreateEntry(
        u"chat-folders-rejected"_s, language, narrow, chatCreateFolderOverrides(language, true),
        [](GalleryContainerHost* host) { return new ChatFoldersScreen(host->container(), host); });
    entries << chatCreateEntry(u"chat-folder-new"_s, language, narrow,
                               chatCreateFolderOverrides(language, false), [](GalleryContainerHost* host) {
                                 return new ChatFolderEditScreen(host->container(), std::nullopt, host);
                               });
    for (const QSize& size : {narrow, wide}) {
      entries << chatCreateEntry(u"chat-folder-edit"_s, language, size,
                                 chatCreateFolderOverrides(language, false), [](GalleryContainerHost* host) {
                                   return new ChatFolderEditScreen(host->container(), u"family"_s, host);
                                 });
    }
    entries << chatCreateEntry(u"chat-folder-edit-error"_s, language, narrow,
                               chatCreateFolderOverrides(language, false), [](GalleryContainerHost* host) {
                                 auto* screen =
                                     new ChatFolderEditScreen(host->container(), u"family"_s, host);
                                 screen->name()->setText(QString(66, u'x'));
                                 return screen;
                               });
  }
  return entries;
}

}  // namespace halvoren::gallery
