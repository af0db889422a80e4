#include "app/core/teams/chats/team_chat_bind_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kBindColumnWidth = 600;
constexpr double kBindAvatarSize = 40;

}  // namespace

TeamChatBindScreen::TeamChatBindScreen(foundation::ProviderContainer& container, TeamChatBindPort port,
                                       QWidget* parent)
    : QWidget(parent), scope_(container, this), port_(std::move(port)) {
  setObjectName(port_.screenKey);
  QPointer<TeamChatBindScreen> self(this);

  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(port_.texts(this).title);
  bar->topBar()->setOnBack([self] {
    if (self) foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), self->port_.area);
  });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  area_ = makeTransparentScrollArea(this);
  layout->addWidget(area_, 1);

  port_.watch(scope_, [self] {
    if (self) self->render();
  });
  render();
}

TeamChatBindScreen::~TeamChatBindScreen() { lifetime_.end(); }

void TeamChatBindScreen::render() {
  // The watch calls back before the bar's area is made.
  if (!area_) return;
  const QList<TeamChatOffer> offers = port_.offers();
  ScrollPage page =
      makeScrollColumn({.maxWidth = kBindColumnWidth, .margins = {16, 16, 16, 24}, .spacing = 12});
  QPointer<TeamChatBindScreen> self(this);
  if (offers.isEmpty()) {
    auto* empty = new KitLabel(
        port_.texts(this).empty, TextStyles::callout,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, page.column);
    empty->setObjectName(port_.emptyKey);
    empty->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    empty->setMaxLines(0);
    page.layout->addStretch(1);
    page.layout->addWidget(empty);
    page.layout->addStretch(2);
  } else {
    QList<QWidget*> rows;
    for (const TeamChatOffer& chat : offers) {
      auto* row = new HalvorenFormRow(chat.title);
      row->setObjectName(u"bind-"_s + QString::number(chat.id));
      auto* avatar = new HalvorenAvatar(chat.title, chat.avatarSeed, kBindAvatarSize);
      avatar->setAvatarUrl(chat.avatarUrl);
      row->setLeading(avatar);
      row->setChevron(true);
      const qint64 chatId = chat.id;
      row->setOnTap([self, chatId] {
        if (self) foundation::spawn(self->bind(chatId), self->port_.area);
      });
      rows.append(row);
    }
    page.layout->addWidget(new HalvorenFormCard(rows, page.column));
    page.layout->addStretch(1);
  }
  // The old page goes later: the change may come while one of its rows handles its tap.
  replaceScrollPage(area_, page.page);
}

QCoro::Task<> TeamChatBindScreen::bind(qint64 chatId) {
  auto alive = lifetime_.token();
  QPointer<AppOverlay> overlay(AppOverlay::of(this));
  foundation::ProviderContainer* container = &scope_.container();
  // The port outlives this screen's await only as a copy.
  const TeamChatBindPort port = port_;
  auto binding = port.bind(*container, this, chatId);
  const std::optional<QString> refused = co_await binding;
  if (!alive) co_return;
  if (refused) {
    showAppToastVia(overlay, *refused, {.kind = FeedbackKind::error});
    co_return;
  }
  co_await port.leave(*container, this);
}

void TeamChatBindScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
