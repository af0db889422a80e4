#include "app/features/chat/presentation/channel_info/available_channels_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/chat/application/manage/available_channels_controller.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/presentation/group_info/chat_info_widgets.h"
#include "app/features/chat/presentation/open/open_chat_thread.h"
#include "app/l10n/chat_channel_info_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/di/reload_provider.h"
#include "foundation/router/router.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kAvailableArea = u"[AvailableChannels]"_s;

QCoro::Task<> availableAwaitPush(QCoro::Task<std::any> pushed) { co_await pushed; }
constexpr char32_t kAvailableChatGlyph = 0xE68E;     // users-three
constexpr char32_t kAvailableChannelGlyph = 0xE324;  // megaphone
constexpr double kAvailableAvatar = 44;

// The filled "Join" button; a spinner replaces its label while the row joins.
class JoinButton : public TapTarget {
 public:
  JoinButton(QString label, bool joining, QWidget* parent) : TapTarget(parent), label_(std::move(label)) {
    setFixedSize(sizeHint());
    if (joining) {
      auto* spinner = new Spinner(this);
      spinner->setStyle(Qt::white, 2);
      spinner->setGeometry((width() - 16) / 2, (height() - 16) / 2, 16, 16);
      label_.clear();
    }
  }
  QSize sizeHint() const override {
    return QSize(
        static_cast<int>(std::max(72.0, textWidth(label_, kitFont(this, TextStyles::calloutSemibold)) + 28)),
        32);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = pillPath(QRectF(rect()));
    p.setOpacity(isEnabled() || label_.isEmpty() ? 1.0 : 0.4);
    p.fillPath(shape, colors(this).accent);
    drawText(p, QRectF(rect()), label_, kitFont(this, TextStyles::calloutSemibold), colors(this).onAccent,
             {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
    paintInk(p, shape);
  }

 private:
  QString label_;
};

// One row: photo, bold name, the kind line, and the trailing control.
class AvailableChannelRow : public TapTarget {
 public:
  AvailableChannelRow(const AvailableChannel& item, QString subtitle, QWidget* trailing, QWidget* parent)
      : TapTarget(parent), item_(item), subtitle_(std::move(subtitle)), trailing_(trailing) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    avatar_ = new HalvorenAvatar(item.name, item.id, kAvailableAvatar, this);
    avatar_->setAvatarUrl(item.avatarUrl);
    avatar_->setAttribute(Qt::WA_TransparentForMouseEvents);
    trailing_->setParent(this);
    setAccessibleName(item.name);
  }
  QString subtitle() const { return subtitle_; }
  QSize sizeHint() const override { return QSize(360, 68); }

 protected:
  void resizeEvent(QResizeEvent*) override {
    avatar_->setGeometry(16, (height() - 44) / 2, 44, 44);
    const QSize t = trailing_->sizeHint();
    trailing_->setGeometry(width() - 16 - t.width(), (height() - t.height()) / 2, t.width(), t.height());
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRect(QRectF(rect()));
    if (item_.joined) paintInk(p, shape);  // only a joined row opens anything
    const KitPalette k = kitColors(this);
    const double left = 16 + kAvailableAvatar + 12;
    const double right = trailing_->geometry().left() - 12;
    drawText(p, QRectF(left, 12, right - left, 24), item_.name, kitFont(this, TextStyles::headline),
             k.labelPrimary, {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
    const char32_t glyph =
        item_.kind == AvailableChatKind::chat ? kAvailableChatGlyph : kAvailableChannelGlyph;
    paintIcon(p, QRectF(left, 38, 16, 18), glyph, 14, k.labelSecondary);
    drawText(p, QRectF(left + 20, 36, right - left - 20, 22), subtitle_, kitFont(this, TextStyles::footnote),
             k.labelSecondary, {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
  }

 private:
  AvailableChannel item_;
  QString subtitle_;
  QWidget* trailing_;
  HalvorenAvatar* avatar_;
};

}  // namespace

QString availableChannelDetail(const AvailableChannel& item, const ChatChannelInfoStrings& l10n) {
  if (item.subscriberCount) {
    const qint64 n = *item.subscriberCount;
    // A chat of 0 reads "0 members"; a channel of 0 "No subscribers".
    return item.kind == AvailableChatKind::chat ? ChatChannelInfoStrings(l10n).availableChannelsMembers(n)
                                                : ChatChannelInfoStrings(l10n).chatChannelSubscribersCount(n);
  }
  return item.description.value_or(QString()).trimmed();
}

AvailableChannelsScreen::AvailableChannelsScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"available-channels"_s);
  const ChatChannelInfoStrings s = ChatChannelInfoStrings::of(this);
  QPointer<AvailableChannelsScreen> self(this);
  auto* appBar = new HalvorenAppBar(this);
  appBar->topBar()->setTitle(s.availableChannelsTitle());
  appBar->topBar()->setOnBack([self] {
    if (self) foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kAvailableArea);
  });
  stack_ = new QStackedWidget(this);
  loading_ = infoSpinner(u"available-channels-loading"_s, stack_);
  error_ = infoMessage(s.availableChannelsLoadFailed(), u"available-channels-error"_s, QString(), {}, stack_);
  empty_ = infoMessage(s.availableChannelsEmpty(), u"available-channels-empty"_s, QString(), {}, stack_);
  list_ = makeTransparentScrollArea(stack_);
  // Only a list on screen can be pulled: the provider loaded again, the indicator waiting for it.
  listPull_ = new PullToRefresh(stack_);
  listPull_->setBody(list_);
  listPull_->setShortcutScope(this);
  foundation::ProviderContainer* c = &container;
  listPull_->setOnRefresh([c] { return foundation::reloadProvider(c, availableChannelsControllerProvider); });
  for (QWidget* w : {loading_, error_, empty_, static_cast<QWidget*>(listPull_)}) stack_->addWidget(w);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar);
  layout->addWidget(stack_, 1);
  scope_.watch(availableChannelsControllerProvider, [self](const auto&) {
    if (self) self->render();
  });
}

void AvailableChannelsScreen::render() {
  const foundation::AsyncValue<QList<AvailableChannel>> value =
      scope_.read(availableChannelsControllerProvider);
  const QList<AvailableChannel>* items = value.valueOrNull();
  if (!items) {
    stack_->setCurrentWidget(value.hasError() && !value.isLoading() ? error_ : loading_);
    return;
  }
  if (items->isEmpty()) {
    stack_->setCurrentWidget(empty_);
    return;
  }
  const ChatChannelInfoStrings s = ChatChannelInfoStrings::of(this);
  QPointer<AvailableChannelsScreen> self(this);
  const int scroll = list_->verticalScrollBar()->value();
  const ScrollPage body = makeScrollColumn({.maxWidth = 680, .margins = {16, 12, 16, 24}});
  QWidget* column = body.column;
  QVBoxLayout* columnLayout = body.layout;
  QList<QWidget*> rows;
  for (const AvailableChannel& item : *items) {
    const QString kind = item.kind == AvailableChatKind::chat ? s.availableChannelsKindChat()
                                                              : s.availableChannelsKindChannel();
    const QString detail = availableChannelDetail(item, ChatChannelInfoStrings::of(this));
    const QString subtitle = detail.isEmpty() ? kind : kind + u" · "_s + detail;
    const QString key = u"available-channel-"_s + QString::number(item.id);
    const qint64 id = item.id;
    QWidget* trailing = nullptr;
    if (item.joined) {
      auto* member = infoText(s.availableChannelsJoined(), true, nullptr);
      member->setMaxLines(1);
      member->setObjectName(key + u"-joined"_s);
      trailing = member;
    } else {
      auto* button = new JoinButton(s.availableChannelsJoin(), joining_.contains(id), nullptr);
      button->setObjectName(key + u"-join"_s);
      button->setOnTap([self, id] {
        if (self) foundation::spawn(self->join(id), kAvailableArea);
      });
      trailing = button;
    }
    auto* row = new AvailableChannelRow(item, subtitle, trailing, column);
    row->setObjectName(key);
    if (!item.joined) {
      // Only the Join button acts; the row stays enabled so that the button inside it does too.
      row->setEnabled(true);
    } else {
      row->setOnTap([self, id] {
        if (self) {
          foundation::spawn(
              openChatThread(&self->scope_.container(), self, ChatArgs{.chatId = id}, ChatOpenMode::push),
              kAvailableArea);
        }
      });
    }
    rows.append(row);
  }
  auto* card = new HalvorenFormCard(rows, column);
  card->setDividerIndent(72, 16);
  columnLayout->addWidget(card);
  columnLayout->addStretch(1);
  // A Join pressed by keyboard builds the list again from inside its handler: the old page goes later,
  // and the keyboard stays on that row's button.
  replaceScrollPage(list_, body.page);
  list_->verticalScrollBar()->setValue(scroll);
  stack_->setCurrentWidget(listPull_);
}

QCoro::Task<> AvailableChannelsScreen::join(qint64 chatId) {
  if (joining_.contains(chatId)) co_return;
  joining_.insert(chatId);
  render();
  QPointer<AvailableChannelsScreen> self(this);
  const QPointer<AppOverlay> overlay = AppOverlay::of(this);
  const ChatChannelInfoStrings s = ChatChannelInfoStrings::of(this);
  foundation::ProviderContainer* container = &scope_.container();
  std::shared_ptr<AvailableChannelsController> controller =
      container->read(availableChannelsControllerProvider.notifier());
  std::optional<qint64> joined;
  std::optional<QString> refusal;
  bool reload = false;
  try {
    auto joining = controller->join(chatId);
    joined = co_await joining;
  } catch (const ChatException& e) {
    switch (e.reason()) {
      case ChatErrorReason::channelNotEligible:
        refusal = s.availableChannelsNotEligible();
        reload = true;
        break;
      case ChatErrorReason::channelNotSubscribable:
        refusal = s.availableChannelsNotSubscribable();
        reload = true;
        break;
      case ChatErrorReason::participantNotEligible:
        refusal = s.availableChannelsChatNotEligible();
        reload = true;
        break;
      default:
        refusal =
            e.message() && !e.message()->trimmed().isEmpty() ? *e.message() : s.availableChannelsJoinFailed();
        break;
    }
  } catch (const std::exception& e) {
    // Not a refusal the row can explain: clear the flag and let it be printed.
    if (self) {
      self->joining_.remove(chatId);
      self->render();
    }
    throw;
  }
  controller.reset();
  if (joined) {
    if (self) {
      self->joining_.remove(chatId);
      self->render();
      foundation::spawn(openChatThread(container, self, ChatArgs{.chatId = *joined}, ChatOpenMode::push),
                        kAvailableArea);
    } else {
      // The row is gone: open the chat on the router instead.
      foundation::spawn(
          availableAwaitPush(container->read(appRouterProvider)->push(AppRoutes::chatPath(*joined))),
          kAvailableArea);
    }
    co_return;
  }
  if (!self) co_return;
  showAppToastVia(overlay.data(), refusal.value_or(s.availableChannelsJoinFailed()),
                  {.kind = FeedbackKind::error});
  self->joining_.remove(chatId);
  if (reload) container->invalidate(availableChannelsControllerProvider);
  self->render();
}

void AvailableChannelsScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
