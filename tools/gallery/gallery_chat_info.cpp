// Gallery entries of a group's and a channel's information over sample data, in English and Russian, at the
// width of a desktop window and of a narrow one: the group screen for an owner, for a guest and with many
// members, the channel screen for its owner and for a subscriber, the subscribers list, the channels to
// join, a participant's capabilities, adding participants and the invite link sheet with active links.
#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_rows.h"
#include "tools/gallery/gallery_catalog.h"
#include "tools/gallery/gallery_helpers.h"

#include "app/core/auth/current_user.h"
#include "app/core/navigation/app_router.h"
#include "app/features/chat/application/conversation/chat_channel_feed.h"
#include "app/features/chat/application/conversation/chat_media_controller.h"
#include "app/features/chat/application/manage/available_channels_controller.h"
#include "app/features/chat/application/manage/channel_info_controller.h"
#include "app/features/chat/application/manage/group_info_controller.h"
#include "app/features/chat/application/manage/participant_capabilities_controller.h"
#include "app/features/chat/data/chat_content_providers.h"
#include "app/features/chat/data/chat_repository_providers.h"
#include "app/features/chat/domain/chat_capabilities.h"
#include "app/features/chat/presentation/channel_info/available_channels_screen.h"
#include "app/features/chat/presentation/channel_info/channel_info_screen.h"
#include "app/features/chat/presentation/channel_info/channel_subscribers_screen.h"
#include "app/features/chat/presentation/folder_views/chat_list_view_sources.h"
#include "app/features/chat/presentation/forward/chat_target_contacts.h"
#include "app/features/chat/presentation/group_info/add_participants_screen.h"
#include "app/features/chat/presentation/group_info/group_info_screen.h"
#include "app/features/chat/presentation/group_info/invite_link_sheet.h"
#include "app/features/chat/presentation/group_info/participant_capabilities_screen.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/stream.h"
#include "foundation/router/router.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>

#include <memory>

namespace halvoren::gallery {

namespace gallery_chat_info {
namespace {

using namespace Qt::StringLiterals;

constexpr qint64 kInfoMe = 7;
constexpr qint64 kInfoChat = 1;

// The content tabs show nothing: the gallery of the message menus shows them full.
class ChatInfoEmptyMediaTab : public ChatMediaController {
 public:
  using ChatMediaController::ChatMediaController;

 protected:
  QCoro::Task<ChatMediaPage> fetchPage(std::optional<QString>) override {
    co_return ChatMediaPage{{}, std::nullopt, false};
  }
  QCoro::Task<QList<ChatMediaItem>> cachedItems() override { co_return QList<ChatMediaItem>(); }
};

class ChatInfoEmptyLinkTab : public ChatLinkController {
 public:
  using ChatLinkController::ChatLinkController;

 protected:
  QCoro::Task<ChatLinkPage> fetchPage(std::optional<QString>) override {
    co_return ChatLinkPage{{}, std::nullopt, false};
  }
  QCoro::Task<QList<ChatLinkItem>> cachedItems() override { co_return QList<ChatLinkItem>(); }
};

class ChatInfoSampleChannels final : public AvailableChannelsController {
 public:
  ChatInfoSampleChannels(foundation::Ref& ref, QList<AvailableChannel> items)
      : AvailableChannelsController(ref), items_(std::move(items)) {}
  QCoro::Task<QList<AvailableChannel>> build() override { co_return items_; }

 private:
  QList<AvailableChannel> items_;
};

ChatParticipantInfo infoPerson(qint64 id, const QString& first, const QString& last, GroupRole role) {
  ChatParticipantInfo p;
  p.id = id;
  p.firstName = first;
  if (!last.isEmpty()) p.lastName = last;
  p.role = role;
  return p;
}

QList<ChatParticipantInfo> infoRoster(const QString& language, GroupRole myRole, int extra) {
  const bool ru = isRussian(language);
  QList<ChatParticipantInfo> roster{
      infoPerson(kInfoMe, ru ? u"Анна"_s : u"Anna"_s, ru ? u"Петрова"_s : u"Petrova"_s, myRole),
      infoPerson(8, ru ? u"Борис"_s : u"Boris"_s, ru ? u"Соколов"_s : u"Sokolov"_s,
                 myRole == GroupRole::owner ? GroupRole::admin : GroupRole::owner),
      infoPerson(9, ru ? u"Вера"_s : u"Vera"_s, ru ? u"Иванова"_s : u"Ivanova"_s, GroupRole::member),
      infoPerson(10, ru ? u"Григорий"_s : u"Gregory"_s, ru ? u"Лебедев"_s : u"Lebedev"_s, GroupRole::member),
      infoPerson(11, ru ? u"Дарья"_s : u"Daria"_s, ru ? u"Орлова"_s : u"Orlova"_s, GroupRole::externalGuest),
  };
  const QStringList first = ru ? QStringList{u"Евгений"_s, u"Жанна"_s,  u"Захар"_s,  u"Ирина"_s,
                                             u"Кирилл"_s,  u"Лариса"_s, u"Михаил"_s, u"Надежда"_s}
                               : QStringList{u"Eugene"_s, u"Jane"_s,    u"Zachary"_s, u"Irene"_s,
                                             u"Cyril"_s,  u"Larissa"_s, u"Michael"_s, u"Nadia"_s};
  for (int i = 0; i < extra; ++i) {
    roster.append(infoPerson(20 + i, first[i % first.size()],
                             (ru ? u"Участник "_s : u"Member "_s) + QString::number(i + 1),
                             GroupRole::member));
  }
  return roster;
}

QList<ChatInviteSummary> infoInvites() {
  QList<ChatInviteSummary> invites;
  ChatInviteSummary first;
  first.id = 31;
  first.maxUses = 10;
  first.usedCount = 3;
  first.expiresAt = foundation::DateTime::local(2026, 12, 26, 18, 0);
  ChatInviteSummary second;
  second.id = 32;
  second.usedCount = 14;
  second.expiresAt = foundation::DateTime::local(2027, 1, 18, 9, 30);
  invites << first << second;
  return invites;
}

GroupInfoState infoGroupState(const QString& language, GroupRole myRole, int extra) {
  const bool ru = isRussian(language);
  ChatConversation chat;
  chat.id = kInfoChat;
  chat.type = api::ChatType::GROUP;
  chat.name = ru ? u"Хор общины"_s : u"Community choir"_s;
  chat.description = ru ? u"Репетиции по четвергам в 18:00, ноты — в закреплённых сообщениях."_s
                        : u"Rehearsals on Thursdays at 6 pm; the scores are in the pinned messages."_s;
  chat.participants = infoRoster(language, myRole, extra);
  chat.historyVisibleToNewMembers = true;
  GroupInfoState state;
  state.conversation = chat;
  state.currentUserId = kInfoMe;
  state.isLoading = false;
  state.invites = infoInvites();
  return state;
}

ChannelInfoState infoChannelState(const QString& language, bool owner) {
  const bool ru = isRussian(language);
  ChatConversation chat;
  chat.id = kInfoChat;
  chat.type = api::ChatType::CHANNEL;
  chat.name = ru ? u"Новости общины"_s : u"Community news"_s;
  chat.description = ru ? u"Объявления, расписание служений и новости о жизни общины."_s
                        : u"Announcements, the service schedule and news of the community."_s;
  chat.subscriberCount = 128;
  chat.channelVisibility = api::ChannelVisibility::BY_INVITE;
  chat.participants = infoRoster(language, owner ? GroupRole::owner : GroupRole::member, owner ? 6 : 0);
  ChannelInfoState state;
  state.conversation = chat;
  state.currentUserId = kInfoMe;
  state.isLoading = false;
  state.canManage = owner;
  state.invites = infoInvites();
  return state;
}

ParticipantCapabilitiesState infoCapabilitiesState(const QString& language) {
  ChatParticipantInfo person = infoRoster(language, GroupRole::owner, 0)[2];
  person.capabilities = {ChatCapability::sendMessage, ChatCapability::sendMedia, ChatCapability::react,
                         ChatCapability::createPoll};
  person.capabilityOverride =
      QSet<QString>{ChatCapability::sendMessage, ChatCapability::react, ChatCapability::pinMessage};
  ParticipantCapabilitiesState state;
  state.participant = person;
  state.working = *person.capabilityOverride;
  state.isLoading = false;
  return state;
}

QList<AvailableChannel> infoAvailable(const QString& language) {
  const bool ru = isRussian(language);
  const auto item = [](qint64 id, QString name, AvailableChatKind kind, bool joined,
                       std::optional<qint64> count, std::optional<QString> description) {
    AvailableChannel c;
    c.id = id;
    c.name = std::move(name);
    c.kind = kind;
    c.selfJoin = true;
    c.joined = joined;
    c.subscriberCount = count;
    c.description = std::move(description);
    return c;
  };
  return {
      item(41, ru ? u"Новости общины"_s : u"Community news"_s, AvailableChatKind::channel, true, 128, {}),
      item(42, ru ? u"Молодёжное служение"_s : u"Youth ministry"_s, AvailableChatKind::chat, false, 34, {}),
      item(43, ru ? u"Молитвенные нужды"_s : u"Prayer requests"_s, AvailableChatKind::channel, false,
           std::nullopt,
           ru ? u"Делитесь нуждами, и мы помолимся вместе"_s
              : u"Share your needs and we will pray together"_s),
      item(44, ru ? u"Волонтёры воскресной школы"_s : u"Sunday school volunteers"_s, AvailableChatKind::chat,
           false, 12, {}),
  };
}

QList<Contact> infoContacts(const QString& language) {
  const bool ru = isRussian(language);
  QList<Contact> contacts;
  const QStringList names = ru ? QStringList{u"Вера Иванова"_s, u"Елена Смирнова"_s,   u"Игорь Кузнецов"_s,
                                             u"Мария Попова"_s, u"Николай Васильев"_s, u"Ольга Новикова"_s}
                               : QStringList{u"Vera Ivanova"_s, u"Helen Smirnova"_s,    u"Igor Kuznetsov"_s,
                                             u"Maria Popova"_s, u"Nicholas Vasiliev"_s, u"Olga Novikova"_s};
  // The first is in the group already (user 9) and is not offered.
  const QList<qint64> users{9, 51, 52, 53, 54, 55};
  for (int i = 0; i < names.size(); ++i) {
    Contact c;
    c.id = i + 1;
    c.userId = users[i];
    c.displayName = names[i];
    contacts << c;
  }
  return contacts;
}

struct ChatInfoSample {
  GroupInfoState group;
  ChannelInfoState channel;
  ParticipantCapabilitiesState capabilities;
};

std::vector<foundation::Override> infoOverrides(const QString& language, const ChatInfoSample& sample) {
  std::vector<foundation::Route> routes;
  for (const auto& p : {u"/home"_s, u"/chat/:chatId"_s}) {
    routes.push_back(foundation::Route::screen(p, [](const foundation::RouteState&) { return new QWidget; }));
  }
  auto router = std::make_shared<foundation::Router>(foundation::Router::Options{
      .routes = std::move(routes), .globalRedirect = {}, .initialLocation = u"/home"_s});
  // A clock nobody advances: the controllers never start their loads, the state they are given stays.
  std::shared_ptr<foundation::Clock> stillClock = std::make_shared<foundation::FakeClock>();
  ChatListItem row;
  row.id = kInfoChat;
  row.editAbout().type = ChatType::GROUP;
  row.editAbout().isGroup = true;
  row.editAbout().title = sample.group.conversation->name.value_or(QString());
  ChatListViewOps ops;
  ops.setMuted = [](qint64, bool) { return galleryDone(ChatMembershipOutcome::success); };
  ops.ensureFoldersSeeded = ops.loadMoreChats = [] { return galleryDone(); };
  ops.hasMoreChats = [] { return false; };
  auto publications = std::make_shared<foundation::StreamController<foundation::CentrifugoPublication>>();
  const QList<AvailableChannel> available = infoAvailable(language);
  return {
      appRouterProvider.overrideWithValue(router),
      foundation::clockProvider.overrideWithValue(stillClock),
      chatRepositoryProvider.overrideWithValue(std::shared_ptr<ChatRepository>()),
      chatContentRepositoryProvider.overrideWithValue(std::shared_ptr<ChatContentRepository>()),
      currentUserIdProvider.overrideWithValue(std::optional<qint64>(kInfoMe)),
      chatListViewRowsProvider.overrideWithValue(foundation::AsyncValue<ChatRows>::data(ChatRows{row})),
      chatListViewOpsProvider.overrideWithValue(ops),
      chatTargetContactsProvider.overrideWithValue(
          foundation::AsyncValue<QList<Contact>>::data(infoContacts(language))),
      chatChannelPublicationsProvider.overrideWith(
          [publications](foundation::Ref&, const qint64&) { return publications->stream(); }),
      chatMediaControllerProvider.overrideWith(
          [](foundation::Ref& ref, const ChatMediaTabKey& key) -> std::shared_ptr<ChatMediaController> {
            return std::make_shared<ChatInfoEmptyMediaTab>(ref, key);
          }),
      chatLinkControllerProvider.overrideWith(
          [](foundation::Ref& ref, const qint64& chatId) -> std::shared_ptr<ChatLinkController> {
            return std::make_shared<ChatInfoEmptyLinkTab>(ref, chatId);
          }),
      groupInfoControllerProvider.overrideWith(
          [group = sample.group](foundation::Ref& ref, const qint64& chatId) {
            auto controller = std::make_shared<GroupInfoController>(ref, chatId);
            controller->setState(group);
            return controller;
          }),
      channelInfoControllerProvider.overrideWith(
          [channel = sample.channel](foundation::Ref& ref, const qint64& chatId) {
            auto controller = std::make_shared<ChannelInfoController>(ref, chatId);
            controller->setState(channel);
            return controller;
          }),
      participantCapabilitiesControllerProvider.overrideWith(
          [capabilities = sample.capabilities](foundation::Ref& ref, const ParticipantKey& key) {
            auto controller = std::make_shared<ParticipantCapabilitiesController>(ref, key);
            controller->setState(capabilities);
            return controller;
          }),
      availableChannelsControllerProvider.overrideWith(
          [available](foundation::Ref& ref) -> std::shared_ptr<AvailableChannelsController> {
            return std::make_shared<ChatInfoSampleChannels>(ref, available);
          }),
  };
}

GalleryContainerHost* infoHostOn(QWidget* stage, const QString& language, const ChatInfoSample& sample) {
  stage->window()->setLocale(QLocale(language));
  auto* host = new GalleryContainerHost(infoOverrides(language, sample), stage);
  host->setLocale(QLocale(language));
  host->setGeometry(stage->rect());
  return host;
}

ChatInfoSample infoSample(const QString& language, GroupRole myRole = GroupRole::owner, int extra = 0,
                          bool channelOwner = true) {
  return {infoGroupState(language, myRole, extra), infoChannelState(language, channelOwner),
          infoCapabilitiesState(language)};
}

// The views a screen replaced while it rendered its state go now, as the event loop would let them.
void infoFlush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

using ScreenMaker = std::function<QWidget*(GalleryContainerHost* host)>;

GalleryEntry infoEntry(const QString& name, const QString& language, QSize size,
                       std::function<ChatInfoSample()> sample, ScreenMaker make) {
  return {name, size, [language, sample, make](QWidget* stage) {
            auto* host = infoHostOn(stage, language, sample());
            QWidget* screen = make(host);
            screen->setGeometry(host->rect());
            infoFlush();
          }};
}

QCoro::Task<bool> infoAnswer() { co_return true; }

GalleryEntry infoInviteEntry(const QString& name, const QString& language, QSize size) {
  return {name, size, [language](QWidget* stage) {
            auto* host = infoHostOn(stage, language, infoSample(language));
            auto* screen = new GroupInfoScreen(host->container(), kInfoChat, host);
            screen->setGeometry(host->rect());
            foundation::ProviderContainer* c = &host->container();
            const QString title = isRussian(language) ? u"Пригласительная ссылка"_s : u"Invite link"_s;
            auto build = [c](QWidget* sheet) -> QWidget* {
              auto* view = new InviteLinkSheetView(*c, sheet);
              ChatInviteLink link;
              link.id = 33;
              link.token = u"hQ3vT9kLm2"_s;
              view->setBody({.kind = InviteSheetKind::group,
                             .invites = infoInvites(),
                             .activeInvite = link,
                             .busy = false,
                             .onCreate = [](qint64, std::optional<qint64>, bool) { return infoAnswer(); },
                             .onRevoke = [](qint64) { return infoAnswer(); }});
              return view;
            };
            foundation::spawn(awaitSheet(showInviteLinkSheet(host, build, title)), u"[Gallery]"_s);
            infoFlush();
          }};
}

}  // namespace
}  // namespace gallery_chat_info

QList<GalleryEntry> chatInfoGalleryEntries() {
  using namespace gallery_chat_info;
  QList<GalleryEntry> entries;
  for (const QString& language : {u"en"_s, u"ru"_s}) {
    for (const auto& [suffix, size] :
         {std::pair{u"wide"_s, QSize(1280, 800)}, std::pair{u"narrow"_s, QSize(700, 800)}}) {
      const QString tail = u"-"_s + suffix + u"-"_s + language;
      entries
          << infoEntry(
                 u"group-info-owner"_s + tail, language, size, [language] { return infoSample(language); },
                 [](GalleryContainerHost* h) { return new GroupInfoScreen(h->container(), kInfoChat, h); })
          << infoEntry(
                 u"group-info-guest"_s + tail, language, size,
                 [language] { return infoSample(language, GroupRole::externalGuest); },
                 [](GalleryContainerHost* h) { return new GroupInfoScreen(h->container(), kInfoChat, h); })
          << infoEntry(
                 u"group-info-large"_s + tail, language, size,
                 [language] { return infoSample(language, GroupRole::owner, 40); },
                 [](GalleryContainerHost* h) { return new GroupInfoScreen(h->container(), kInfoChat, h); })
          << infoEntry(
                 u"channel-info-owner"_s + tail, language, size, [language] { return infoSample(language); },
                 [](GalleryContainerHost* h) { return new ChannelInfoScreen(h->container(), kInfoChat, h); })
          << infoEntry(
                 u"channel-info-subscriber"_s + tail, language, size,
                 [language] { return infoSample(language, GroupRole::owner, 0, false); },
                 [](GalleryContainerHost* h) { return new ChannelInfoScreen(h->container(), kInfoChat, h); })
          << infoEntry(
                 u"channel-subscribers"_s + tail, language, size, [language] { return infoSample(language); },
                 [](GalleryContainerHost* h) {
                   return new ChannelSubscribersScreen(h->container(), kInfoChat, h);
                 })
          << infoEntry(
                 u"available-channels"_s + tail, language, size, [language] { return infoSample(language); },
                 [](GalleryContainerHost* h) { return new AvailableChannelsScreen(h->container(), h); })
          << infoEntry(
                 u"participant-capabilities"_s + tail, language, size,
                 [language] { return infoSample(language); },
                 [](GalleryContainerHost* h) {
                   return new ParticipantCapabilitiesScreen(h->container(), kInfoChat, 9, h);
                 })
          << infoEntry(
                 u"add-participants"_s + tail, language, size, [language] { return infoSample(language); },
                 [](GalleryContainerHost* h) {
                   auto* screen = new AddParticipantsScreen(h->container(), kInfoChat, h);
                   screen->toggle(52);
                   screen->toggle(54);
                   return screen;
                 })
          << infoInviteEntry(u"group-invite-sheet"_s + tail, language, size);
    }
  }
  return entries;
}

}  // namespace halvoren::gallery
