#include "app/features/chat/presentation/list_rows/chat_notifications_toggle_card.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/domain/chat_rows.h"
#include "app/features/chat/presentation/folder_views/chat_list_view_sources.h"
#include "app/features/chat/presentation/list_rows/chat_row_actions.h"
#include "app/features/chat/presentation/list_rows/chat_row_glyphs.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

constexpr double kToggleIconSize = 20;

// The row's leading glyph: notifications, or notifications off while muted.
class NotificationsGlyph : public QWidget {
 public:
  explicit NotificationsGlyph(QWidget* parent) : QWidget(parent) { setFixedSize(sizeHint()); }
  QSize sizeHint() const override { return QSize(28, 28); }
  void setMuted(bool muted) {
    muted_ = muted;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintIcon(p, QRectF(rect()), muted_ ? ChatRowGlyphs::bellSlash : ChatRowGlyphs::bell, kToggleIconSize,
              kitColors(this).labelSecondary);
  }

 private:
  bool muted_ = false;
};

QCoro::Task<> setChatMutedFromCard(ChatListViewOps ops, QPointer<QWidget> context, qint64 chatId,
                                   bool muted) {
  const QPointer<AppOverlay> overlay = AppOverlay::of(context);
  const ChatListRowsStrings strings = ChatListRowsStrings::of(context);
  ChatMembershipOutcome outcome = ChatMembershipOutcome::failure;
  try {
    auto running = ops.setMuted(chatId, muted);
    outcome = co_await running;
  } catch (const ChatException&) {
    outcome = ChatMembershipOutcome::failure;
  }
  if (auto text = chatMembershipFailureText(outcome, strings)) {
    showAppToastVia(overlay.data(), *text, {.kind = FeedbackKind::error});
  }
}

}  // namespace

ChatNotificationsToggleCard::ChatNotificationsToggleCard(foundation::ProviderContainer& container,
                                                         qint64 chatId, QWidget* parent)
    : QWidget(parent), scope_(container, this), chatId_(chatId) {
  row_ = new HalvorenFormRow(ChatListRowsStrings::of(this).chatInfoNotifications(), this);
  row_->setObjectName(QStringLiteral("chat-info-notifications"));
  icon_ = new NotificationsGlyph(row_);
  row_->setLeading(icon_);
  switch_ = new HalvorenSwitch(row_);
  switch_->setObjectName(QStringLiteral("chat-info-notifications-switch"));
  switch_->setAccessibleName(ChatListRowsStrings::of(this).chatInfoNotifications());
  switch_->setOnChanged([this](bool on) { turn(on); });
  // The whole row flips the switch (a row without a callback would be drawn disabled, and its switch with
  // it).
  row_->setOnTap([this] { turn(!switch_->isOn()); });
  row_->setValueWidget(switch_);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new HalvorenFormCard({row_}, this));
  scope_.watch(chatListViewRowsProvider, [this](const foundation::AsyncValue<ChatRows>& value) {
    bool muted = false;
    if (const auto* rows = value.valueOrNull()) {
      for (const ChatListItem& row : *rows) {
        if (row.id == chatId_) muted = row.muted();
      }
    }
    showMuted(muted);
  });
}

void ChatNotificationsToggleCard::showMuted(bool muted) {
  muted_ = muted;
  static_cast<NotificationsGlyph*>(icon_)->setMuted(muted);
  switch_->setOn(!muted);
}

void ChatNotificationsToggleCard::turn(bool on) {
  foundation::spawn(setChatMutedFromCard(scope_.read(chatListViewOpsProvider), this, chatId_, !on),
                    QStringLiteral("[ChatInfo]"));
}

}  // namespace halvoren
