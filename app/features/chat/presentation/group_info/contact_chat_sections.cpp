#include "app/features/chat/presentation/group_info/contact_chat_sections.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/glass/glass_action_tile.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/features/chat/application/list/chat_list_controller.h"
#include "app/features/chat/application/list_views/chat_list_lookups.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/presentation/content_tabs/chat_content_tab_views.h"
#include "app/features/chat/presentation/folder_views/chat_list_view_sources.h"
#include "app/features/chat/presentation/group_info/chat_info_tab_openers.h"
#include "app/features/chat/presentation/open/chat_args_for_row.h"
#include "app/features/chat/presentation/open/chat_opening_ops.h"
#include "app/features/chat/presentation/open/open_chat_thread.h"
#include "app/features/chat/presentation/open/open_personal_chat.h"
#include "app/l10n/contacts_detail_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kContactChatsArea = u"[ContactChats]"_s;
constexpr char32_t kContactGroupsGlyph = 0xE68E;     // users-three
constexpr char32_t kContactMediaGlyph = 0xE2CA;      // image
constexpr char32_t kContactFilesGlyph = 0xE230;      // file
constexpr char32_t kContactLinksGlyph = 0xE2E2;      // link
constexpr char32_t kContactVoiceGlyph = 0xE326;      // microphone
constexpr char32_t kContactBellGlyph = 0xE0CE;       // bell
constexpr char32_t kContactBellSlashGlyph = 0xE0D4;  // bell-slash
constexpr int kCommonGroupAvatar = 40;

const char* const kChatTabNames[] = {"media", "files", "links", "voice"};

QWidget* contactTabNotice(QWidget* content, const QString& key, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(key);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(16, 24, 16, 24);
  layout->addWidget(content, 1, Qt::AlignHCenter);
  return box;
}

}  // namespace

ContactChatTabs::ContactChatTabs(foundation::ProviderContainer& container, Contact contact, QWidget* parent)
    : QWidget(parent), scope_(container, this), chatScope_(container, this), contact_(std::move(contact)) {
  setObjectName(u"contact-chat-tabs"_s);
  const ContactsDetailStrings s = ContactsDetailStrings::of(this);
  QPointer<ContactChatTabs> self(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 16, 0, 0);
  layout->setSpacing(12);
  bar_ = {.segments = {HalvorenSegment{.label = s.contactDetailTabGroups(),
                                       .icon = kContactGroupsGlyph,
                                       .key = u"contact-tab-groups"_s},
                       HalvorenSegment{.label = s.contactDetailTabMedia(),
                                       .icon = kContactMediaGlyph,
                                       .key = u"contact-tab-media"_s},
                       HalvorenSegment{.label = s.contactDetailTabFiles(),
                                       .icon = kContactFilesGlyph,
                                       .key = u"contact-tab-files"_s},
                       HalvorenSegment{.label = s.contactDetailTabLinks(),
                                       .icon = kContactLinksGlyph,
                                       .key = u"contact-tab-links"_s},
                       HalvorenSegment{.label = s.contactDetailTabVoice(),
                                       .icon = kContactVoiceGlyph,
                                       .key = u"contact-tab-voice"_s}},
          .selectedIndex = groups,
          .onChanged =
              [self](int index) {
                if (self) self->select(index);
              },
          .key = u"contact-tabs"_s};
  header_ = new SliverSegmentedBarHeader(this);
  header_->setDelegate(bar_);
  layout->addWidget(header_->pinnedSlot());

  groups_ = new QWidget(this);
  groups_->setObjectName(u"contact-common-groups"_s);
  groupsLayout_ = new QVBoxLayout(groups_);
  groupsLayout_->setContentsMargins(0, 0, 0, 0);
  groupsLayout_->setSpacing(8);
  layout->addWidget(groups_);
  for (int i = 0; i < 4; ++i) {
    auto* holder = new QWidget(this);
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holder->hide();
    chatTabs_[i] = holder;
    layout->addWidget(holder);
  }
  layout->addStretch(1);
  if (contact_.userId) {
    scope_.watch(commonChatsProvider(*contact_.userId),
                 [self](const foundation::AsyncValue<QList<ChatListItem>>& chats) {
                   if (!self) return;
                   const QList<ChatListItem>* list = chats.valueOrNull();
                   self->renderGroups(list ? *list : QList<ChatListItem>());
                 });
  }
  showSelected();
}

void ContactChatTabs::select(int tab) {
  if (tab < groups || tab > voice) return;
  selected_ = tab;
  visited_.insert(tab);
  bar_.selectedIndex = tab;
  header_->setDelegate(bar_);
  if (tab != groups) ensureChatTab(tab - 1);
  showSelected();
}

void ContactChatTabs::showSelected() {
  groups_->setVisible(selected_ == groups);
  for (int i = 0; i < 4; ++i) {
    const bool active = selected_ == i + 1;
    chatTabs_[i]->setVisible(active);
    if (auto* view = chatTabs_[i]->findChild<ChatContentTabView*>()) view->setActive(active);
  }
}

void ContactChatTabs::ensureChatTab(int tab) {
  if (!chatId_ && !chatAsked_) {
    chatAsked_ = true;
    // The first chat tab chosen asks for the personal chat; every chat tab waits for that one answer.
    QPointer<ContactChatTabs> self(this);
    chatScope_.watch(personalChatIdForProvider(contact_.userId),
                     [self](const foundation::AsyncValue<std::optional<qint64>>& id) {
                       if (!self || self->chatId_) return;
                       if (id.hasValue()) {
                         self->chatId_ = *id.valueOrNull();
                       } else if (id.hasError()) {
                         self->chatId_ = std::optional<qint64>();
                       } else {
                         return;
                       }
                       for (int i = 0; i < 4; ++i) {
                         if (self->visited_.contains(i + 1)) self->fillChatTab(i);
                       }
                       self->showSelected();
                     });
  }
  fillChatTab(tab);
}

void ContactChatTabs::fillChatTab(int tab) {
  if (filled_[tab]) return;
  QWidget* holder = chatTabs_[tab];
  auto* holderLayout = static_cast<QVBoxLayout*>(holder->layout());
  while (QLayoutItem* item = holderLayout->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  const QString name = QString::fromLatin1(kChatTabNames[tab]);
  if (!chatId_) {
    auto* spinner = new Spinner(holder);
    spinner->setFixedSize(24, 24);
    holderLayout->addWidget(contactTabNotice(spinner, u"contact-"_s + name + u"-loading"_s, holder));
    return;
  }
  filled_[tab] = true;
  if (!*chatId_) {
    const ContactsDetailStrings s = ContactsDetailStrings::of(this);
    const QString texts[] = {s.contactDetailMediaEmpty(), s.contactDetailFilesEmpty(),
                             s.contactDetailLinksEmpty(), s.contactDetailVoiceEmpty()};
    auto* label = new KitLabel(
        texts[tab], TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelSecondary; },
        holder);
    label->setAlignment(Qt::AlignHCenter);
    label->setMaxLines(0);
    holderLayout->addWidget(contactTabNotice(label, u"contact-"_s + name + u"-empty"_s, holder));
    return;
  }
  const qint64 chatId = **chatId_;
  foundation::ProviderContainer& c = scope_.container();
  QHash<qint64, QString> names;
  if (contact_.userId) names.insert(*contact_.userId, contact_.shownName());
  const ChatContentTabArgs plain{chatId, false, false, {}};
  const ChatContentTabArgs named{chatId, false, false, names};
  ChatContentTabView* view = nullptr;
  switch (tab) {
    case 0:
      view = new ChatMediaTabView(c, plain, chatInfoTabOpeners(&c, chatId), holder);
      break;
    case 1:
      view = new ChatFileTabView(c, named, chatInfoTabOpeners(&c, chatId), holder);
      break;
    case 2:
      view = new ChatLinkTabView(c, plain, {}, holder);
      break;
    default:
      view = new ChatVoiceTabView(c, named, {}, holder);
      break;
  }
  holderLayout->addWidget(view);
  view->attachToScrollArea();
}

void ContactChatTabs::renderGroups(const QList<ChatListItem>& chats) {
  while (QLayoutItem* item = groupsLayout_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  if (chats.isEmpty()) return;
  const ContactsDetailStrings s = ContactsDetailStrings::of(this);
  auto* caption = new KitLabel(
      s.contactDetailTabGroups(), TextStyles::footnoteMedium,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, groups_);
  caption->setContentsMargins(16, 0, 16, 0);
  groupsLayout_->addWidget(caption);
  QPointer<ContactChatTabs> self(this);
  QList<QWidget*> rows;
  for (const ChatListItem& chat : chats) {
    auto* row = new HalvorenFormRow(chat.title());
    row->setObjectName(u"common-group-"_s + QString::number(chat.id));
    auto* avatar = new HalvorenAvatar(chat.title(), chat.avatarSeed(), kCommonGroupAvatar);
    avatar->setAvatarUrl(chat.avatarUrl());
    row->setLeading(avatar);
    row->setChevron(true);
    ChatArgs args;
    args.chatId = chat.id;
    args.title = chat.title();
    args.avatarUrl = chat.avatarUrl();
    args.avatarSeedId = chat.avatarSeed();
    args.unreadCount = chat.unreadCount;
    row->setOnTap([self, args] {
      if (self) foundation::spawn(openChatThread(&self->scope_.container(), self, args), kContactChatsArea);
    });
    rows.append(row);
  }
  groupsLayout_->addWidget(new HalvorenFormCard(rows, groups_));
}

ContactMuteTile::ContactMuteTile(foundation::ProviderContainer& container, Contact contact, QWidget* parent)
    : QWidget(parent), scope_(container, this), contact_(std::move(contact)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  QPointer<ContactMuteTile> self(this);
  scope_.watch(chatListViewRowsProvider, [self](const foundation::AsyncValue<ChatRows>& rows) {
    if (!self) return;
    const std::optional<ChatListItem> chat = existingPersonalChatFor(
        rows.hasValue() ? std::optional<ChatRows>(*rows.valueOrNull()) : std::nullopt, self->contact_.userId);
    self->muted_ = chat && chat->muted();
    self->render();
  });
  render();
}

void ContactMuteTile::render() {
  const ContactsDetailStrings s = ContactsDetailStrings::of(this);
  if (tile_) {
    layout()->removeWidget(tile_);
    tile_->hide();
    tile_->deleteLater();
  }
  tile_ = new GlassActionTile(muted_ ? kContactBellSlashGlyph : kContactBellGlyph,
                              muted_ ? s.contactDetailUnmute() : s.contactDetailMute(), this);
  tile_->setObjectName(u"contact-detail-mute"_s);
  if (contact_.userId && !busy_) {
    QPointer<ContactMuteTile> self(this);
    tile_->setOnTap([self] {
      if (self) foundation::spawn(self->toggle(), kContactChatsArea);
    });
  }
  layout()->addWidget(tile_);
}

QCoro::Task<> ContactMuteTile::toggle() {
  if (!contact_.userId || busy_) co_return;
  const bool wanted = !muted_;
  const QString failedText = ContactsDetailStrings::of(this).contactDetailActionFailed();
  QPointer<AppOverlay> overlay = AppOverlay::of(this);
  QPointer<ContactMuteTile> self(this);
  foundation::ProviderContainer* c = &scope_.container();
  busy_ = true;
  render();
  bool failed = false;
  try {
    const foundation::AsyncValue<ChatRows> rows = c->read(chatListViewRowsProvider);
    std::optional<ChatListItem> listed = existingPersonalChatFor(
        rows.hasValue() ? std::optional<ChatRows>(*rows.valueOrNull()) : std::nullopt, contact_.userId);
    qint64 chatId = 0;
    if (listed) {
      chatId = listed->id;
    } else {
      QCoro::Task<ChatConversation> opening =
          c->read(chatOpeningOpsProvider).openPersonalChat(*contact_.userId);
      chatId = (co_await opening).id;
    }
    QCoro::Task<ChatMembershipOutcome> setting = c->read(chatListViewOpsProvider).setMuted(chatId, wanted);
    const ChatMembershipOutcome outcome = co_await setting;
    if (!listed) {
      QCoro::Task<> refreshing = c->read(chatListControllerProvider.notifier())->silentRefresh();
      co_await refreshing;
    }
    failed = outcome != ChatMembershipOutcome::success;
  } catch (const ChatException&) {
    failed = true;
  }
  if (failed) showAppToastVia(overlay, failedText, {.kind = FeedbackKind::error});
  if (!self) co_return;
  busy_ = false;
  render();
}

}  // namespace halvoren
