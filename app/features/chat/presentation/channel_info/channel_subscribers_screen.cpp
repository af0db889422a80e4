#include "app/features/chat/presentation/channel_info/channel_subscribers_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/chat/application/manage/channel_info_controller.h"
#include "app/features/chat/presentation/group_info/chat_info_widgets.h"
#include "app/features/chat/presentation/group_info/group_participant_row.h"
#include "app/l10n/chat_channel_info_strings.h"
#include "app/l10n/chat_group_info_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kSubscribersArea = u"[ChannelInfo]"_s;

int subscriberRoleRank(GroupRole role) {
  switch (role) {
    case GroupRole::owner:
      return 0;
    case GroupRole::admin:
      return 1;
    case GroupRole::member:
      return 2;
    case GroupRole::externalGuest:
      return 3;
  }
  return 2;
}

}  // namespace

QList<ChatParticipantInfo> channelSubscribersOrder(QList<ChatParticipantInfo> roster) {
  std::stable_sort(roster.begin(), roster.end(),
                   [](const ChatParticipantInfo& a, const ChatParticipantInfo& b) {
                     const int ra = subscriberRoleRank(a.role);
                     const int rb = subscriberRoleRank(b.role);
                     if (ra != rb) return ra < rb;
                     return a.displayName().toLower() < b.displayName().toLower();
                   });
  return roster;
}

ChannelSubscribersScreen::ChannelSubscribersScreen(foundation::ProviderContainer& container, qint64 chatId,
                                                   QWidget* parent)
    : QWidget(parent), scope_(container, this), chatId_(chatId) {
  setObjectName(u"channel-subscribers"_s);
  const ChatChannelInfoStrings s = ChatChannelInfoStrings::of(this);
  QPointer<ChannelSubscribersScreen> self(this);
  auto* appBar = new HalvorenAppBar(this);
  appBar->topBar()->setTitle(s.channelInfoSubscribers());
  appBar->topBar()->setOnBack([self, chatId] {
    if (self) {
      foundation::spawn(BackNavigation::popOrGo(self->scope_.container(), self, AppRoutes::chatPath(chatId)),
                        kSubscribersArea);
    }
  });
  stack_ = new QStackedWidget(this);
  loading_ = infoSpinner(u"channel-subscribers-loading"_s, stack_);
  error_ = infoMessage(
      s.channelInfoLoadFailed(), u"channel-subscribers-error"_s,
      ChatGroupInfoStrings::of(this).chatInfoRetry(),
      [self] {
        if (!self) return;
        auto controller =
            self->scope_.container().read(channelInfoControllerProvider(self->chatId_).notifier());
        foundation::spawn(controller->refresh(), kSubscribersArea);
      },
      stack_);
  list_ = makeTransparentScrollArea(stack_);
  stack_->addWidget(loading_);
  stack_->addWidget(error_);
  stack_->addWidget(list_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar);
  layout->addWidget(stack_, 1);
  scope_.watch(channelInfoControllerProvider(chatId_), [self](const ChannelInfoState&) {
    if (self) self->render();
  });
}

void ChannelSubscribersScreen::render() {
  const ChannelInfoState state = scope_.read(channelInfoControllerProvider(chatId_));
  if (!state.conversation) {
    stack_->setCurrentWidget(state.isLoading ? loading_ : error_);
    return;
  }
  const ChatGroupInfoStrings roles = ChatGroupInfoStrings::of(this);
  QPointer<ChannelSubscribersScreen> self(this);
  const int scroll = list_->verticalScrollBar()->value();
  const ScrollPage body = makeScrollColumn({.maxWidth = 680, .margins = {16, 12, 16, 24}});
  QWidget* column = body.column;
  QVBoxLayout* columnLayout = body.layout;
  QList<QWidget*> rows;
  const QList<ChatParticipantInfo> ordered = channelSubscribersOrder(state.conversation->participants);
  for (qsizetype i = 0; i < ordered.size(); ++i) {
    const ChatParticipantInfo& p = ordered[i];
    const qint64 userId = p.id;
    const qint64 chatId = chatId_;
    auto onTap = [self, chatId, userId] {
      if (self) {
        foundation::spawn(adaptivePush(self->scope_.container(), self,
                                       AppRoutes::participantCapabilitiesPath(chatId, userId)),
                          kSubscribersArea);
      }
    };
    auto* row = new GroupParticipantRow(p, chatRoleLabel(p.role, roles), p.role != GroupRole::member, onTap,
                                        i > 0, column);
    row->setObjectName(u"group-participant-"_s + QString::number(p.id));
    rows.append(row);
  }
  auto* card = new HalvorenFormCard(rows, column);
  // The rows draw their own dividers.
  card->setDividerColor(QColor(Qt::transparent));
  columnLayout->addWidget(card);
  columnLayout->addStretch(1);
  replaceScrollPage(list_, body.page);
  list_->verticalScrollBar()->setValue(scroll);
  stack_->setCurrentWidget(list_);
}

void ChannelSubscribersScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
