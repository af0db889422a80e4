#include "app/features/chat/presentation/message_menus/message_context_menu.h"

#include "app/core/motion/clock_animation.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/menus/glass_action_menu.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/overlay/menu_keys.h"
#include "app/features/chat/presentation/composer/recent_emojis.h"
#include "app/features/chat/presentation/message_menus/emoji_picker_sheet.h"
#include "app/features/chat/presentation/message_menus/message_context_placement.h"
#include "app/features/chat/presentation/message_menus/reaction_bar.h"

#include "app/core/utils/easing.h"

#include "foundation/async/spawn.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsOpacityEffect>

namespace halvoren {

namespace {

const QString kMenuArea = QStringLiteral("[MessageMenu]");
constexpr double kBackdropDim = 0.18;
// The backdrop is the window's picture shrunk by this factor and drawn back smoothly: a cheap blur.
constexpr int kBackdropBlurFactor = 10;
constexpr foundation::Duration kMenuEntrance{220};

// The menu's route: no dimming of its own (the page draws the backdrop); Escape closes it.
class MessageContextRoute : public ModalRoute {
 public:
  MessageContextRoute(QWidget* content)
      : ModalRoute(
            content, [](QWidget* c, QSize area) { c->setGeometry(QRect(QPoint(), area)); }, false) {
    setClosesOnEscape(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {}
};

// Holds the inert copy, cut at the frame's height.
class PreviewFrame : public QWidget {
 public:
  PreviewFrame(QWidget* preview, QWidget* parent) : QWidget(parent), preview_(preview) {
    if (preview_) {
      preview_->setParent(this);
      preview_->setAttribute(Qt::WA_TransparentForMouseEvents);
      preview_->setFocusPolicy(Qt::NoFocus);
    }
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  void place(QSize previewSize) {
    if (preview_) preview_->setGeometry(QRect(QPoint(), previewSize));
  }

 private:
  QWidget* preview_;
};

QPixmap blurredBackdrop(QWidget* window) {
  if (!window) return {};
  const QPixmap shot = window->grab();
  if (shot.isNull()) return {};
  const QSize small = (shot.size() / kBackdropBlurFactor).expandedTo(QSize(1, 1));
  QPixmap blurred = shot.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .scaled(shot.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  blurred.setDevicePixelRatio(shot.devicePixelRatio());
  return blurred;
}

// The picker counts the pick among the recent emoji itself.
QCoro::Task<> chooseFromPicker(QPointer<MessageContextOverlay> overlay, QPointer<ModalRoute> route,
                               foundation::ProviderContainer* container, QString title,
                               std::function<void(const QString&)> onReact) {
  QPointer<QWidget> context = overlay.data();
  auto picking = showEmojiPickerSheet(context, *container, std::move(title));
  std::optional<QString> emoji = co_await std::move(picking);
  if (!emoji) co_return;
  if (route) route->close();
  if (onReact) onReact(*emoji);
}

}  // namespace

MessageContextOverlay::MessageContextOverlay(MessageContextMenuRequest request, QStringList quickEmojis,
                                             QPixmap backdrop, QWidget* parent)
    : QWidget(parent),
      request_(std::move(request)),
      rows_(messageContextRows(request_.options, ChatMessageMenusStrings::of(parent ? parent : this))),
      backdrop_(std::move(backdrop)),
      previewFrame_(new PreviewFrame(request_.preview, this)),
      menu_(new GlassActionMenu(rows_, QStringLiteral("message-menu"), this)) {
  setObjectName(QStringLiteral("message-context-backdrop"));
  const ChatMessageMenusStrings strings = ChatMessageMenusStrings::of(parent ? parent : this);
  if (request_.options.onReact) {
    bar_ = new ReactionBar(quickEmojis, request_.options.myReactions, strings.messageMenuAddReaction(),
                           strings.messageMenuMore(), this);
    bar_->setOnPick([this](const QString& emoji) { pick(emoji); });
    bar_->setOnMore([this] { chooseMore(); });
  }
  menuKeys_ = new MenuKeys(menu_);
  menu_->setOnChosen([this](const MessageContextAction& action) {
    const std::function<void()> run = action.onSelected;
    if (auto* route = ModalRoute::of(this)) route->close();
    if (run) run();
  });
}

MessageContextOverlay::~MessageContextOverlay() = default;

void MessageContextOverlay::startEntrance() {
  auto* fade = new QGraphicsOpacityEffect(this);
  fade->setOpacity(0);
  setGraphicsEffect(fade);
  entrance_ = std::make_unique<ClockAnimation>(clockOf(this), kMenuEntrance);
  entrance_->setCurves(easeOutCubic, easeOutCubic);
  entrance_->setOnTick([this, fade] { fade->setOpacity(entrance_->curvedValue()); });
  entrance_->setOnStatus([this](ClockAnimation::Status status) {
    // Drawn without the effect once it has faded in.
    if (status == ClockAnimation::Status::completed) setGraphicsEffect(nullptr);
  });
  entrance_->forward();
}

QRect MessageContextOverlay::areaRect() const {
  if (!request_.paneRect) return rect();
  return QRect(mapFromGlobal(request_.paneRect->topLeft()), request_.paneRect->size()).intersected(rect());
}

QRect MessageContextOverlay::compositionRect() const {
  QRect box = menu_->geometry();
  if (bar_) box = box.united(bar_->geometry());
  return box.united(previewFrame_->geometry());
}

void MessageContextOverlay::layOut() {
  const QRect area = areaRect();
  MessageContextGeometry g;
  g.area = QRectF(QRect(mapToGlobal(area.topLeft()), area.size()));
  g.screen = QRectF(QRect(mapToGlobal(QPoint()), size()));
  g.anchor = QRectF(request_.anchor);
  g.rowCount = rows_.count();
  g.hasBothGroups = rows_.hasBothGroups();
  g.hasReactionBar = bar_ != nullptr;
  const MessageContextPlacement at = placeMessageContext(g);
  const int left = area.left() + int(at.left);
  const int right = left + int(at.width);
  const auto alignX = [&](int w) { return request_.outgoing ? right - w : left; };
  double y = area.top() + at.top;
  if (bar_) {
    const QSize hint = bar_->sizeHint();
    const int w = std::min(hint.width(), int(at.width));
    bar_->setGeometry(alignX(w), int(y), w, hint.height());
    y += at.barHeight;
  }
  const int previewWidth = std::min(request_.anchor.width(), int(at.width));
  previewFrame_->setGeometry(alignX(previewWidth), int(y), previewWidth, int(at.previewHeight));
  static_cast<PreviewFrame*>(previewFrame_)->place(request_.anchor.size());
  y += at.previewHeight + kContextGap;
  const int menuWidth = std::min(menu_->sizeHint().width(), int(at.width));
  menu_->setGeometry(alignX(menuWidth), int(y), menuWidth, int(at.menuHeight));
}

void MessageContextOverlay::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOut();
}

void MessageContextOverlay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect area = areaRect();
  p.setClipRect(area);
  if (!backdrop_.isNull())
    p.drawPixmap(
        area, backdrop_,
        QRectF(area.topLeft() * backdrop_.devicePixelRatio(), area.size() * backdrop_.devicePixelRatio())
            .toRect());
  p.fillRect(area, withOpacity(Qt::black, kBackdropDim));
}

void MessageContextOverlay::mousePressEvent(QMouseEvent* event) {
  // Outside the pane a press is absorbed; on the backdrop it closes the menu.
  if (!areaRect().contains(event->position().toPoint())) return;
  if (compositionRect().contains(event->position().toPoint())) return;
  if (auto* route = ModalRoute::of(this)) route->close();
}

void MessageContextOverlay::pick(const QString& emoji) {
  const auto onReact = request_.options.onReact;
  if (!request_.options.myReactions.contains(emoji) && request_.recentEmojis)
    foundation::spawn(request_.recentEmojis->registerEmojiUsage(emoji), kMenuArea);
  if (auto* route = ModalRoute::of(this)) route->close();
  if (onReact) onReact(emoji);
}

void MessageContextOverlay::chooseMore() {
  if (!request_.container) return;
  const QString title = ChatMessageMenusStrings::of(this).messageMenuAllReactions();
  foundation::spawn(
      chooseFromPicker(this, ModalRoute::of(this), request_.container, title, request_.options.onReact),
      kMenuArea);
}

ModalRoute* openMessageContextMenu(QWidget* context, MessageContextMenuRequest request,
                                   QStringList quickEmojis) {
  AppOverlay* overlay = AppOverlay::of(context);
  if (!overlay) {
    delete request.preview;
    return nullptr;
  }
  if (!request.options.onReact) quickEmojis.clear();
  auto* page = new MessageContextOverlay(std::move(request), std::move(quickEmojis),
                                         blurredBackdrop(overlay->window()), overlay->window());
  auto* route = new MessageContextRoute(page);
  route->open(overlay);
  page->menuKeys()->focusOnOpen();
  page->startEntrance();
  return route;
}

QCoro::Task<> showMessageContextMenu(QPointer<QWidget> context, MessageContextMenuRequest request) {
  QStringList quick;
  if (request.options.onReact) {
    if (request.recentEmojis) {
      std::shared_ptr<StoredRecentEmojis> store = request.recentEmojis;
      quick = co_await store->loadQuickReactionEmojis();
    } else {
      quick = quickReactionEmojis({});
    }
  }
  if (!context) {
    delete request.preview;
    co_return;
  }
  ModalRoute* route = openMessageContextMenu(context, std::move(request), std::move(quick));
  if (!route) co_return;
  auto closed = route->result();
  co_await closed;
}

}  // namespace halvoren
