#include "app/features/ministries/presentation/chats/bind_ministry_chat_screen.h"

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
#include "app/features/chat/application/list/chat_list_shown_rows.h"
#include "app/features/ministries/application/ministry_chats_provider.h"
#include "app/features/ministries/application/ministry_managers.h"
#include "app/features/ministries/presentation/chats/ministry_chats_texts.h"
#include "app/l10n/ministries_chats_strings.h"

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

const QString kBindMinistryChatArea = u"[MinistryChatBind]"_s;
constexpr int kBindColumnWidth = 600;
constexpr double kBindAvatarSize = 40;

}  // namespace

QList<ChatListItem> bindableMinistryChats(const QList<ChatListItem>& chats,
                                          const QList<MinistryChatLink>& links) {
  QSet<qint64> linked;
  for (const MinistryChatLink& link : links) {
    if (link.chatId) linked.insert(*link.chatId);
  }
  QList<ChatListItem> eligible;
  for (const ChatListItem& chat : chats) {
    if (chat.type() != ChatType::PERSONAL && !linked.contains(chat.id)) eligible.append(chat);
  }
  return eligible;
}

BindMinistryChatScreen::BindMinistryChatScreen(foundation::ProviderContainer& container, MinistryPtr ministry,
                                               QWidget* parent)
    : QWidget(parent), scope_(container, this), ministry_(std::move(ministry)) {
  setObjectName(u"bind-ministry-chat-screen"_s);
  const MinistriesChatsStrings s = MinistriesChatsStrings::of(this);
  QPointer<BindMinistryChatScreen> self(this);

  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(s.ministryChatsBindTitle());
  bar->topBar()->setOnBack([self] {
    if (self) {
      foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kBindMinistryChatArea);
    }
  });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  area_ = makeTransparentScrollArea(this);
  layout->addWidget(area_, 1);

  scope_.watch(chatListShownRowsProvider, [self](const QList<ChatListItem>& rows) {
    if (!self) return;
    self->chats_ = rows;
    self->render();
  });
  scope_.watch(ministryChatsProvider(ministry_->id),
               [self](const foundation::AsyncValue<QList<MinistryChatLink>>& value) {
                 if (!self) return;
                 const QList<MinistryChatLink>* links = value.valueOrNull();
                 self->links_ = links ? *links : QList<MinistryChatLink>();
                 self->render();
               });
  render();
}

BindMinistryChatScreen::~BindMinistryChatScreen() { lifetime_.end(); }

void BindMinistryChatScreen::render() {
  const MinistriesChatsStrings s = MinistriesChatsStrings::of(this);
  const QList<ChatListItem> eligible = bindableMinistryChats(chats_, links_);
  ScrollPage page =
      makeScrollColumn({.maxWidth = kBindColumnWidth, .margins = {16, 16, 16, 24}, .spacing = 12});
  QPointer<BindMinistryChatScreen> self(this);
  if (eligible.isEmpty()) {
    auto* empty = new KitLabel(
        s.ministryChatsBindEmpty(), TextStyles::callout,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, page.column);
    empty->setObjectName(u"ministry-chat-bind-empty"_s);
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
        if (self) foundation::spawn(self->bind(chatId), kBindMinistryChatArea);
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

QCoro::Task<> BindMinistryChatScreen::bind(qint64 chatId) {
  auto alive = lifetime_.token();
  const MinistriesChatsStrings s = MinistriesChatsStrings::of(this);
  QPointer<AppOverlay> overlay(AppOverlay::of(this));
  foundation::ProviderContainer* container = &scope_.container();
  const qint64 ministryId = ministry_->id;
  std::shared_ptr<MinistryChatActions> actions = scope_.read(ministryChatActionsProvider);
  auto binding = actions->bindChat(ministryId, chatId);
  const std::optional<MinistriesException> refused = co_await binding;
  if (!alive) co_return;
  if (refused) {
    showAppToastVia(overlay, ministryChatsBindFailureText(s, *refused), {.kind = FeedbackKind::error});
    co_return;
  }
  co_await BackNavigation::popOrHome(*container, this);
}

void BindMinistryChatScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
