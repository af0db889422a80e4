#include "app/features/groups/presentation/chats/bind_group_chat_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/groups/application/group_chat_actions.h"
#include "app/features/groups/application/group_chats_provider.h"
#include "app/features/groups/presentation/chats/group_chats_chat_rows.h"
#include "app/features/groups/presentation/chats/group_chats_texts.h"
#include "app/l10n/groups_chats_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kBindArea = u"[GroupChatBind]"_s;
constexpr int kBindColumnWidth = 600;
constexpr double kBindAvatarSize = 40;

}  // namespace

QList<ChatListItem> bindableGroupChats(const QList<ChatListItem>& chats, const QList<GroupChatLink>& links) {
  QSet<qint64> linked;
  for (const GroupChatLink& link : links) {
    if (link.chatId) linked.insert(*link.chatId);
  }
  QList<ChatListItem> eligible;
  for (const ChatListItem& chat : chats) {
    if (chat.type() != ChatType::PERSONAL && !linked.contains(chat.id)) eligible.append(chat);
  }
  return eligible;
}

BindGroupChatScreen::BindGroupChatScreen(foundation::ProviderContainer& container, SmallGroupPtr group,
                                         QWidget* parent)
    : QWidget(parent), scope_(container, this), group_(std::move(group)) {
  setObjectName(u"bind-group-chat-screen"_s);
  const GroupsChatsStrings s = GroupsChatsStrings::of(this);
  QPointer<BindGroupChatScreen> self(this);

  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(s.groupChatsBindTitle());
  bar->topBar()->setOnBack([self] {
    if (self) foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kBindArea);
  });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  area_ = makeTransparentScrollArea(this);
  layout->addWidget(area_, 1);

  scope_.watch(groupChatsChatRowsProvider, [self](const QList<ChatListItem>& rows) {
    if (!self) return;
    self->chats_ = rows;
    self->render();
  });
  scope_.watch(groupChatsProvider(group_->id), [self](const foundation::AsyncValue<QList<GroupChatLink>>& v) {
    if (!self) return;
    const QList<GroupChatLink>* links = v.valueOrNull();
    self->links_ = links ? *links : QList<GroupChatLink>();
    self->render();
  });
  render();
}

BindGroupChatScreen::~BindGroupChatScreen() { lifetime_.end(); }

void BindGroupChatScreen::render() {
  const GroupsChatsStrings s = GroupsChatsStrings::of(this);
  const QList<ChatListItem> eligible = bindableGroupChats(chats_, links_);
  ScrollPage page =
      makeScrollColumn({.maxWidth = kBindColumnWidth, .margins = {16, 16, 16, 24}, .spacing = 12});
  QPointer<BindGroupChatScreen> self(this);
  if (eligible.isEmpty()) {
    auto* empty = new KitLabel(
        s.groupChatsBindEmpty(), TextStyles::callout,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, page.column);
    empty->setObjectName(u"group-chat-bind-empty"_s);
    empty->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    empty->setMaxLines(0);
    page.layout->addStretch(1);
    page.layout->addWidget(empty);
    page.layout->addStretch(2);
  } else {
    QList<QWidget*> rows;
    for (const ChatListItem& chat : eligible) {
      auto* row = new HalvorenFormRow(chat.title());
      row->setObjectName(u"bind-"_s + QString::number(chat.id));
      auto* avatar = new HalvorenAvatar(chat.title(), chat.avatarSeed(), kBindAvatarSize);
      avatar->setAvatarUrl(chat.avatarUrl());
      row->setLeading(avatar);
      row->setChevron(true);
      const qint64 chatId = chat.id;
      row->setOnTap([self, chatId] {
        if (self) foundation::spawn(self->bind(chatId), kBindArea);
      });
      rows.append(row);
    }
    page.layout->addWidget(new HalvorenFormCard(rows, page.column));
    page.layout->addStretch(1);
  }
  // The old page goes later: the change may come while one of its rows handles its tap.
  if (QWidget* old = area_->takeWidget()) {
    old->hide();
    old->setParent(nullptr);
    old->deleteLater();
  }
  setScrollPageWidget(area_, page.page);
}

QCoro::Task<> BindGroupChatScreen::bind(qint64 chatId) {
  auto alive = lifetime_.token();
  const GroupsChatsStrings s = GroupsChatsStrings::of(this);
  QPointer<AppOverlay> overlay(AppOverlay::of(this));
  foundation::ProviderContainer* container = &scope_.container();
  const qint64 groupId = group_->id;
  std::shared_ptr<GroupChatActions> actions = scope_.read(groupChatActionsProvider);
  const std::optional<GroupsException> refused = co_await actions->bindChat(groupId, chatId);
  if (!alive) co_return;
  if (refused) {
    showAppToastVia(overlay, groupChatsBindFailureText(s, *refused), {.kind = FeedbackKind::error});
    co_return;
  }
  co_await BackNavigation::popOrGo(*container, this, AppRoutes::groupDetailPath(groupId));
}

void BindGroupChatScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
