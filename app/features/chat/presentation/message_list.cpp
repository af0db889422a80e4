#include "app/features/chat/presentation/message_list.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/ui/common/accessible_announcer.h"
#include "app/core/ui/common/accessible_control.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/list/list_key_focus.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/domain/first_unread_message.h"
#include "app/features/chat/presentation/jump_progress_pill.h"
#include "app/features/chat/presentation/scroll_to_bottom_fab.h"
#include "app/l10n/chat_screen_strings.h"
#include "app/l10n/received_text.h"
#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/ports/url_launcher.h"

#include <QtCore/QUrl>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

namespace halvoren {

namespace {

constexpr double kSidePadding = 16;
constexpr double kEdgePadding = 8;
constexpr double kButtonRight = 16;
constexpr double kButtonAboveInset = 12;
constexpr foundation::Duration kToBottom{280};
constexpr foundation::Duration kToMessage{250};
constexpr double kMessageAlignment = 0.3;  // from the bottom edge of the view toward its top
constexpr double kUnreadAlignment = 0.85;
// The share of a row (or of the room between the bars, for a taller row) on screen that makes it seen.
constexpr double kSeenShare = 0.5;
// The flash of a row reached by a jump: the tint comes in over 200 ms, stays 1.2 s, goes over 600 ms, and the
// row loses its box 650 ms after the tint began to go.
constexpr foundation::Duration kHighlightIn{200};
constexpr foundation::Duration kHighlightOut{600};
constexpr foundation::Duration kHighlightHold{1200};
constexpr foundation::Duration kHighlightRemove{650};

// The message row nearest the top of the view, and where its top edge stands in the viewport.
struct RowOnScreen {
  QString key;
  double top = 0;
  double height = 0;
};

std::optional<RowOnScreen> messageAtTop(VirtualListView& view) {
  for (const QString& key : view.visibleKeys()) {
    if (!key.startsWith(QStringLiteral("msg-"))) continue;
    if (const auto box = view.rowRect(key)) return RowOnScreen{key, box->top(), box->height()};
  }
  return std::nullopt;
}

// The part a click on the first picture of a photo, an album or a video answers.
const QString kFirstPicturePart = QStringLiteral("media:0");

// Whether the message shows a picture the viewer opens: one sent to the server and not deleted since.
bool opensInViewer(const ChatMessage& message) {
  if (!message.id) return false;
  const bool pictures = std::holds_alternative<ImageContent>(message.content) ||
                        std::holds_alternative<AlbumContent>(message.content) ||
                        std::holds_alternative<VideoContent>(message.content);
  return pictures &&
         std::any_of(message.attachments.cbegin(), message.attachments.cend(), [](const ChatAttachment& a) {
           return !a.deleted && (a.kind == chat_media_kind::image || a.kind == chat_media_kind::video);
         });
}

}  // namespace

MessageList::MessageList(std::shared_ptr<MessageRowBuilder> builder, QWidget* parent)
    : QWidget(parent),
      model_(std::move(builder)),
      view_(new VirtualListView(this)),
      fab_(new ScrollToBottomFab(this)),
      pill_(new JumpProgressPill(this)),
      highlight_(clockOf(this), kHighlightIn, kHighlightOut) {
  setObjectName(QStringLiteral("message-list"));
  view_->setObjectName(QStringLiteral("message-list-view"));
  view_->setReversed(true);
  view_->setModel(&model_);
  setInsets(0, 0);
  connect(view_, &VirtualListView::scrolled, this, &MessageList::onScrolled);
  // Older messages are asked for when the person moves the list near its top, also where a wheel turn, a key
  // or a drag at the top moves nothing; rows coming or going there (a failed page's loading row) ask nothing,
  // so a refusing server is not asked in a loop.
  connect(view_, &VirtualListView::movedByUser, this, [this] {
    if (MessageListScrollTracker::wantsOlder(view_->scrollOffset(), view_->maxScrollOffset()))
      emit loadMoreRequested();
  });
  connect(fab_, &ScrollToBottomFab::pressed, this, &MessageList::jumpToBottom);
  connect(view_, &VirtualListView::rowClicked, this, &MessageList::onRowClicked);
  connect(view_, &VirtualListView::layoutDone, this, &MessageList::onLayoutDone);
  connect(view_, &VirtualListView::rowContextMenuRequested, this,
          [this](const QString& key, const QString& part, QPoint) { emit actionsRequested(key, part); });
  // The keyboard walks the messages (the day labels and dividers are passed by); Return opens a photo, an
  // album or a video in the viewer at its first picture, as a click on that picture does, and on any other
  // message opens its menu, which the context-menu key and Shift+F10 open on every message; the row it is on
  // shows the jump highlight.
  new ListKeyFocus(
      view_,
      {.takesFocus = [this](int i) { return model_.items()[i].kind == MessageDisplayItem::Kind::message; },
       .changed =
           [this](const QString& key) {
             model_.setHighlight(key.isEmpty() ? std::nullopt : std::optional<QString>(key),
                                 key.isEmpty() ? 0.0 : 1.0);
             view_->viewport()->update();
           },
       .activate =
           [this](const QString& key) {
             const std::optional<int> index = model_.indexOfKey(key);
             const ChatMessage* message = index ? model_.items()[*index].message : nullptr;
             if (message && opensInViewer(*message)) {
               emit partTapped(key, kFirstPicturePart);
               return;
             }
             emit actionsRequested(key, {});
           },
       .menu = [this](const QString& key) { emit actionsRequested(key, {}); }});
  pill_->hide();
  highlight_.setCurves(easeOutCubic, easeOutCubic);
  highlight_.setOnTick([this] {
    model_.setHighlight(model_.highlightedKey(), highlight_.curvedValue());
    view_->viewport()->update();
  });
}

void MessageList::setMentionNames(QHash<QString, QString> names) {
  auto context = model_.context();
  context.mentionNames = std::make_shared<const QHash<QString, QString>>(std::move(names));
  model_.setContext(std::move(context));
}

void MessageList::setUrlLauncher(std::shared_ptr<foundation::UrlLauncher> launcher) {
  launcher_ = std::move(launcher);
}

void MessageList::setClipboard(std::shared_ptr<foundation::Clipboard> clipboard) {
  view_->setClipboard(std::move(clipboard));
}

void MessageList::onRowClicked(const QString& key, const QString& part) {
  if (part.isEmpty()) return;
  static const QString kLink = QStringLiteral("link:");
  if (part.startsWith(kLink) && launcher_) launcher_->launch(QUrl(part.mid(kLink.size())));
  emit partTapped(key, part);
}

std::optional<QRect> MessageList::itemViewportRect(const QString& rowKey) {
  const auto row = view_->rowRect(rowKey);
  if (!row) return std::nullopt;
  return row->toAlignedRect().intersected(view_->viewport()->rect());
}

std::optional<QRect> MessageList::itemGlobalRect(const QString& rowKey) {
  const auto box = itemViewportRect(rowKey);
  if (!box || box->isEmpty()) return std::nullopt;
  return QRect(view_->viewport()->mapToGlobal(box->topLeft()), box->size());
}

QPixmap MessageList::grabItem(const QString& rowKey) {
  // Painted on its own, without the wallpaper behind it, so that the copy keeps the bubble's round corners
  // and stands within the row as the bubble does.
  const auto box = itemViewportRect(rowKey);
  const auto row = view_->rowRect(rowKey);
  const auto index = model_.indexOfKey(rowKey);
  if (!box || box->isEmpty() || !row || !index) return {};
  const qreal ratio = view_->devicePixelRatioF();
  QPixmap picture(box->size() * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(-QPointF(box->topLeft()));
  // A row of its own: the copy shows the pills' counts where the row shows faces.
  const std::unique_ptr<ListRowElement> copy = model_.buildInertCopy(*index);
  copy->measure(row->width(), view_);
  copy->paint(painter, ListRowPaint{*row, view_, std::nullopt});
  return picture;
}

void MessageList::setLabels(std::shared_ptr<const ChatListLabels> labels, bool isGroup, bool isChannel) {
  fab_->setLabel(labels ? labels->scrollToLatest : QString());
  pill_->setLabel(labels ? labels->jumpSearching : QString());
  auto context = model_.context();
  context.labels = std::move(labels);
  context.isGroup = isGroup;
  context.isChannel = isChannel;
  model_.setContext(std::move(context));
}

void MessageList::setUnreadCountAtOpen(int count) { model_.setUnreadCountAtOpen(count); }

void MessageList::setFirstLoadRunning(bool running) {
  firstLoadRunning_ = running;
  holdUnreadBoundary();
}

void MessageList::holdUnreadBoundary() {
  // While the backfill may still be wanted, a new state of the messages must not place the divider on what
  // happens to be loaded.
  model_.holdUnreadBoundary(firstLoadRunning_ || (unreadBackfill_ && model_.unreadCountAtOpen() > 0 &&
                                                  unreadPaging_ != UnreadPaging::over));
}

bool MessageList::unreadAwaited() const {
  // Once placed on a list with messages, the divider always stands somewhere.
  return model_.unreadCountAtOpen() > 0 && !model_.unreadBoundary() && !model_.messages().isEmpty();
}

void MessageList::placeUnreadBoundary() {
  if (firstLoadRunning_ || unreadPaging_ == UnreadPaging::running || model_.messages().isEmpty()) return;
  if (unreadPaging_ == UnreadPaging::notAsked && unreadBackfill_ && model_.unreadCountAtOpen() > 0 &&
      !firstUnreadIndex(model_.messages(), model_.unreadCountAtOpen())) {
    unreadPaging_ = UnreadPaging::running;
    foundation::spawn(backfillToFirstUnread(), QStringLiteral("[Chat]"));
    return;
  }
  unreadPaging_ = UnreadPaging::over;
  holdUnreadBoundary();
  if (!model_.unreadBoundaryDue()) return;
  bool placed = false;
  keepTopMessageAcross([&] { placed = model_.placeUnreadBoundary(); });
  if (placed) unreadJumpPending_ = true;
}

namespace {

// Other members' messages above `previousNewest` in `newestFirst`; when it is gone (a refresh that shares nothing
// with what was shown) the newest alone counts, unless it is the user's own.
int othersAbove(const QList<ChatMessage>& newestFirst, const std::optional<QString>& previousNewest) {
  int others = 0;
  for (const ChatMessage& m : newestFirst) {
    if (previousNewest && messageRowKey(m) == *previousNewest) return others;
    if (!m.isMine) ++others;
  }
  return newestFirst.isEmpty() || newestFirst.constFirst().isMine ? 0 : 1;
}

// The keys of other members' messages above `previousNewest`, oldest first: what arrived since the list last
// changed. None on a first load or a refresh that shares nothing with what was shown.
QStringList arrivedFromOthers(const QList<ChatMessage>& newestFirst,
                              const std::optional<QString>& previousNewest) {
  QStringList keys;
  if (!previousNewest) return keys;
  for (const ChatMessage& m : newestFirst) {
    const QString key = messageRowKey(m);
    if (key == *previousNewest) return keys;
    if (!m.isMine) keys.prepend(key);
  }
  return {};
}

// The unread messages (other members' from the unread divider's first one on, as the divider counts them)
// up to `newest`: the ones on screen when the list lands on the divider.
int unreadUpTo(const MessageListModel& model, qint64 newest) {
  const std::optional<QString> boundary = model.unreadBoundary();
  if (!boundary) return 0;
  int unread = 0;
  for (const ChatMessage& m : model.messages()) {
    if (m.id && *m.id <= newest && !m.isMine && !isServiceMessage(m)) ++unread;
    if (m.localId == *boundary) return unread;
  }
  return 0;
}

}  // namespace

void MessageList::setMessages(QList<ChatMessage> newestFirst, bool opening) {
  const std::optional<QString> newest =
      newestFirst.isEmpty() ? std::nullopt : std::optional(messageRowKey(newestFirst.constFirst()));
  // Counted only while the newest button shows (it counts nothing else), so a first load or a refresh at the
  // bottom reads no row keys.
  const int arrivedFromOthers = tracker_.showScrollToBottom() ? othersAbove(newestFirst, newestKey_) : 0;
  // Spoken only while the member has the window in front; a window behind has the chat's notifications.
  const QStringList spoken = !opening && accessibleEventsHeard() && isVisible() && window()->isActiveWindow()
                                 ? halvoren::arrivedFromOthers(newestFirst, newestKey_)
                                 : QStringList();
  model_.setToday(clockOf(this).now().toLocal().date());
  const bool hadUnreadBoundary = model_.unreadBoundary().has_value();
  keepTopMessageAcross([&] { model_.setMessages(std::move(newestFirst)); });
  if (!hadUnreadBoundary && model_.unreadBoundary()) unreadJumpPending_ = true;
  const auto previous = std::exchange(newestKey_, newest);
  if (tracker_.onNewestMessageChanged(previous, newest, arrivedFromOthers)) showTrackerState();
  for (const QString& key : spoken) announceArrived(key);
  // Told before the chat goes on with what it does after the change (a mark for the newest page, say).
  reportRowsShown();
}

void MessageList::announceArrived(const QString& key) {
  const std::optional<int> index = model_.indexOfKey(key);
  if (!index) return;
  const MessageDisplayItem& item = model_.items()[*index];
  if (!item.message) return;
  const QString sender = item.message->senderName.value_or(QString()).trimmed();
  QString text = model_.selectableText(*index).trimmed();
  // A message without a text of its own (a photo, a file) is said as its row is.
  if (text.isEmpty()) {
    announceAccessibly(this, model_.accessibleText(*index, view_->width(), view_));
    return;
  }
  announceAccessibly(this, namedLine(sender, text));
}

void MessageList::setLoadingMore(bool loadingMore) {
  keepTopMessageAcross([&] { model_.setLoadingMore(loadingMore); });
}

void MessageList::keepTopMessageAcross(const std::function<void()>& change) {
  // Away from the newest message, what the person reads stays put. The view itself holds the row at its
  // bottom edge, which already keeps rows coming or going above the top (an older page, the loading row) or
  // below the bottom (new messages) from moving anything; a row between the two that goes or changes its
  // height (taken back, edited, given reactions) would move every row above it, the one read at the top
  // among them. So the message under the top of the view is held too, by its lower edge: an older message of
  // the same sender takes the sender's name off its top, and the text below it must not move for that. At
  // the bottom the list follows the newest message instead.
  const std::optional<RowOnScreen> held =
      view_->scrollOffset() > 0 && !view_->isAnimating() ? messageAtTop(*view_) : std::nullopt;
  change();
  if (!held) return;
  if (const auto box = view_->rowRect(held->key)) {
    // The offset of a reversed list grows upwards: a row seen lower than it was asks for a smaller one.
    const double moved = box->bottom() - (held->top + held->height);
    if (moved != 0) view_->jumpToOffset(view_->scrollOffset() - moved);
  } else if (const double room = view_->viewport()->height() - held->height; room > 0) {
    // Pushed out of view: placed again by the share of the view below it.
    view_->jumpTo(held->key, 1 - held->top / room);
  }
}

void MessageList::setInsets(double top, double bottom) {
  topInset_ = top;
  bottomInset_ = bottom;
  view_->setPadding(QMarginsF(kSidePadding, top + kEdgePadding, kSidePadding, bottom + kEdgePadding));
  placeButton();
}

void MessageList::jumpToBottom() {
  view_->animateToOffset(0, kToBottom, easeOutCubic);
  if (tracker_.onJumpToBottom()) showTrackerState();
}

void MessageList::onScrolled() {
  if (tracker_.onScroll(view_->scrollOffset())) showTrackerState();
  reportRowsShown();
}

void MessageList::showNewest() {
  view_->jumpToOffset(0);
  if (tracker_.onJumpToBottom()) showTrackerState();
  onScrolled();
}

bool MessageList::standsAtNewest() const {
  return !unreadAwaited() && !unreadJumpPending_ && !unreadJumpQueued_ && !view_->isAnimating() &&
         view_->scrollOffset() <= MessageListScrollTracker::kAtBottomWithin;
}

int MessageList::messagesFillingView() const {
  int rows = 0;
  std::optional<QRectF> covered;
  for (const QString& key : view_->visibleKeys()) {
    const std::optional<int> index = model_.indexOfKey(key);
    if (!index || !model_.items()[*index].message) continue;
    const std::optional<QRectF> box = view_->rowRect(key);
    if (!box) continue;
    ++rows;
    covered = covered ? covered->united(*box) : *box;
  }
  const double height = view_->viewport()->height();
  if (!covered || covered->height() <= 0 || covered->height() >= height) return rows;
  return int(std::ceil(rows * height / covered->height()));
}

void MessageList::reportRowsShown() {
  // Until the list stands on the unread divider, the rows at the newest end are not what the member sees.
  if (unreadAwaited() || unreadJumpPending_ || unreadJumpQueued_) return;
  const double top = topInset_;
  const double bottom = view_->viewport()->height() - bottomInset_;
  const double band = bottom - top;
  std::optional<qint64> newest;
  for (const QString& key : view_->visibleKeys()) {
    const std::optional<int> index = model_.indexOfKey(key);
    if (!index) continue;
    const ChatMessage* message = model_.items()[*index].message;
    if (!message || !message->id || message->isMine || (newest && *newest >= *message->id)) continue;
    // Seen once most of it has been between the top bar and the composer (a row taller than that room: once
    // it has filled most of it). The edge of a row peeking out over the composer has not been read.
    const std::optional<QRectF> box = view_->rowRect(key);
    if (!box) continue;
    const double shown = std::min(box->bottom(), bottom) - std::max(box->top(), top);
    if (shown > kSeenShare * std::min(box->height(), band)) newest = message->id;
  }
  if (!newest || (shownUpTo_ && *shownUpTo_ >= *newest)) return;
  const std::optional<qint64> previous = std::exchange(shownUpTo_, newest);
  // The newest button counts what has not been shown yet: the messages of others just seen leave its count,
  // and, as the list lands on the unread divider, the unread ones on screen there.
  if (previous) {
    int seen = 0;
    for (const MessageDisplayItem& item : model_.items()) {
      const ChatMessage* m = item.message;
      if (m && m->id && !m->isMine && *m->id > *previous && *m->id <= *newest) ++seen;
    }
    if (tracker_.onSeen(seen)) showTrackerState();
  } else if (tracker_.onSeen(unreadUpTo(model_, *newest))) {
    showTrackerState();
  }
  emit rowsShown(*newest);
}

void MessageList::showTrackerState() {
  fab_->setShown(tracker_.showScrollToBottom());
  fab_->setCount(tracker_.unseenCount());
}

void MessageList::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  view_->setAccessibleName(ChatScreenStrings::of(this).chatMessageListName());
}

void MessageList::resizeEvent(QResizeEvent*) {
  view_->setGeometry(rect());
  placeButton();
}

void MessageList::setBackfill(Backfill backfill) { backfill_ = std::move(backfill); }

void MessageList::setUnreadBackfill(UnreadBackfill backfill) {
  unreadBackfill_ = std::move(backfill);
  holdUnreadBoundary();
}

QCoro::Task<> MessageList::backfillToFirstUnread() {
  auto alive = lifetime_.token();
  setBackfillsInFlight(backfillsInFlight_ + 1);
  std::exception_ptr failure;
  try {
    co_await unreadBackfill_(model_.unreadCountAtOpen());
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  setBackfillsInFlight(backfillsInFlight_ - 1);
  // Reached or not (a refusal, the paging's bound), the divider goes where the loaded messages put it.
  unreadPaging_ = UnreadPaging::over;
  placeUnreadBoundary();
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> MessageList::scrollToMessage(qint64 messageId, std::optional<foundation::DateTime> sentAt) {
  auto alive = lifetime_.token();
  ++jumpsInFlight_;
  // Every step of a jump ends when the list went away or a newer jump began.
  const quint64 generation = ++jumpGeneration_;
  auto stale = [&] { return !alive || jumpGeneration_ != generation; };
  std::exception_ptr failure;
  try {
    auto loaded = [&] {
      const auto& messages = model_.messages();
      return std::find_if(messages.begin(), messages.end(),
                          [&](const ChatMessage& m) { return m.id == messageId; }) != messages.end();
    };
    bool reachable = loaded();
    if (!reachable) {
      if (!sentAt) {
        showToast(model_.context().labels->messageUnavailable);
      } else {
        const bool backfilled = co_await backfillTo(messageId, *sentAt);
        if (!stale() && !backfilled) showToast(model_.context().labels->jumpTooFar);
        reachable = !stale() && backfilled;
      }
    }
    if (reachable && !stale()) {
      std::optional<QString> key;
      for (const auto& m : model_.messages()) {
        if (m.id == messageId) {
          key = messageRowKey(m);
          break;
        }
      }
      // A loaded message without a row is filtered out (a blocked sender) or hidden.
      if (key && model_.indexOfKey(*key)) {
        view_->animateTo(*key, kMessageAlignment, kToMessage, easeOutCubic);
        flash(*key);
      } else {
        showToast(model_.context().labels->messageUnavailable);
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive) --jumpsInFlight_;
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<bool> MessageList::backfillTo(qint64 messageId, foundation::DateTime sentAt) {
  if (!backfill_) co_return false;
  auto alive = lifetime_.token();
  setBackfillsInFlight(backfillsInFlight_ + 1);
  std::exception_ptr failure;
  bool loaded = false;
  try {
    loaded = co_await backfill_(messageId, sentAt);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return false;
  setBackfillsInFlight(backfillsInFlight_ - 1);
  if (failure) std::rethrow_exception(failure);
  co_return loaded;
}

void MessageList::setBackfillsInFlight(int count) {
  backfillsInFlight_ = count;
  pill_->setGeometry(pill_->placement(rect(), topInset_));
  pill_->setVisible(count > 0);
  pill_->raise();
}

void MessageList::flash(const QString& key) {
  // A newer flash takes over the box and its timers.
  fadeTimer_.cancel();
  highlight_.stop();
  model_.setHighlight(key, 0);
  highlight_.forward();
  auto& clock = clockOf(this);
  highlightTimer_ = clock.singleShot(kHighlightHold, [this, &clock] {
    highlight_.reverse();
    fadeTimer_ = clock.singleShot(kHighlightRemove, [this] {
      model_.setHighlight(std::nullopt, 0);
      view_->viewport()->update();
    });
  });
}

QCoro::Task<> MessageList::runPin(QCoro::Task<> operation) {
  auto alive = lifetime_.token();
  std::optional<ChatErrorReason> refused;
  try {
    co_await operation;
  } catch (const ChatException& e) {
    refused = e.reason();
  }
  if (!refused || !alive) co_return;
  const auto& labels = *model_.context().labels;
  showToast(*refused == ChatErrorReason::chatPinLimit ? labels.pinLimitReached : labels.pinFailed);
}

void MessageList::showToast(const QString& text) { showAppToast(this, text, {.kind = FeedbackKind::error}); }

void MessageList::onLayoutDone() {
  // Placed after the layout pass that first laid the divider's rows out, never from inside it.
  if (unreadJumpPending_ && view_->viewport()->height() > 0) {
    unreadJumpPending_ = false;
    unreadJumpQueued_ = true;
    QMetaObject::invokeMethod(this, &MessageList::jumpToUnread, Qt::QueuedConnection);
  }
  reportRowsShown();
}

void MessageList::jumpToUnread() {
  // A jump to a message asked meanwhile wins over the unread divider.
  if (jumpsInFlight_ == 0) view_->jumpTo(kUnreadDividerKey, kUnreadAlignment);
  if (tracker_.onUnreadRevealed(view_->scrollOffset(), model_.unreadCountAtOpen())) showTrackerState();
  // The rows on screen are reported once the button counts the unread messages, so that they leave its count
  // (the jump's own scroll would report them before).
  unreadJumpQueued_ = false;
  reportRowsShown();
}

void MessageList::placeButton() {
  const QSize size = fab_->sizeHint();
  fab_->move(int(width() - kButtonRight - size.width()),
             int(height() - bottomInset_ - kButtonAboveInset - size.height()));
  fab_->raise();
  pill_->setGeometry(pill_->placement(rect(), topInset_));
}

}  // namespace halvoren
