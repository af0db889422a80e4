#include "app/features/chat/presentation/message_list.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/features/chat/presentation/scroll_to_bottom_fab.h"
#include "foundation/ports/url_launcher.h"

#include <QtCore/QUrl>

namespace halvoren {

namespace {

constexpr double kSidePadding = 16;
constexpr double kEdgePadding = 8;
constexpr double kButtonRight = 16;
constexpr double kButtonAboveInset = 12;
constexpr foundation::Duration kToBottom{280};

}  // namespace

MessageList::MessageList(std::shared_ptr<MessageRowBuilder> builder, QWidget* parent)
    : QWidget(parent),
      model_(std::move(builder)),
      view_(new VirtualListView(this)),
      fab_(new ScrollToBottomFab(this)) {
  setObjectName(QStringLiteral("message-list"));
  view_->setObjectName(QStringLiteral("message-list-view"));
  view_->setReversed(true);
  view_->setModel(&model_);
  setInsets(0, 0);
  connect(view_, &VirtualListView::scrolled, this, &MessageList::onScrolled);
  connect(fab_, &ScrollToBottomFab::pressed, this, &MessageList::jumpToBottom);
  connect(view_, &VirtualListView::rowClicked, this, &MessageList::onRowClicked);
}

void MessageList::setMentionNames(QHash<QString, QString> names) {
  auto context = model_.context();
  context.mentionNames = std::make_shared<const QHash<QString, QString>>(std::move(names));
  model_.setContext(std::move(context));
}

void MessageList::setUrlLauncher(std::shared_ptr<foundation::UrlLauncher> launcher) {
  launcher_ = std::move(launcher);
}

void MessageList::onRowClicked(const QString& key, const QString& part) {
  if (part.isEmpty()) return;
  static const QString kLink = QStringLiteral("link:");
  if (part.startsWith(kLink) && launcher_) launcher_->launch(QUrl(part.mid(kLink.size())));
  emit partTapped(key, part);
}

void MessageList::setLabels(std::shared_ptr<const ChatListLabels> labels, bool isGroup, bool isChannel) {
  fab_->setLabel(labels ? labels->scrollToLatest : QString());
  auto context = model_.context();
  context.labels = std::move(labels);
  context.isGroup = isGroup;
  context.isChannel = isChannel;
  model_.setContext(std::move(context));
}

void MessageList::setUnreadCountAtOpen(int count) { model_.setUnreadCountAtOpen(count); }

void MessageList::setMessages(QList<ChatMessage> newestFirst) {
  const std::optional<QString> newest =
      newestFirst.isEmpty() ? std::nullopt : std::optional(messageRowKey(newestFirst.first()));
  const bool newestIsMine = !newestFirst.isEmpty() && newestFirst.first().isMine;
  model_.setToday(clockOf(this).now().toLocal().date());
  model_.setMessages(std::move(newestFirst));
  const auto previous = std::exchange(newestKey_, newest);
  if (tracker_.onNewestMessageChanged(previous, newest, newestIsMine)) showTrackerState();
}

void MessageList::setLoadingMore(bool loadingMore) { model_.setLoadingMore(loadingMore); }

void MessageList::setInsets(double top, double bottom) {
  bottomInset_ = bottom;
  view_->setPadding(QMarginsF(kSidePadding, top + kEdgePadding, kSidePadding, bottom + kEdgePadding));
  placeButton();
}

void MessageList::jumpToBottom() {
  view_->animateToOffset(0, kToBottom, easeOutCubic);
  if (tracker_.onJumpToBottom()) showTrackerState();
}

void MessageList::onScrolled() {
  const auto outcome = tracker_.onScroll(view_->scrollOffset(), view_->maxScrollOffset());
  if (outcome.loadMore) emit loadMoreRequested();
  if (outcome.changed) showTrackerState();
}

void MessageList::showTrackerState() {
  fab_->setShown(tracker_.showScrollToBottom());
  fab_->setCount(tracker_.unseenCount());
}

void MessageList::resizeEvent(QResizeEvent*) {
  view_->setGeometry(rect());
  placeButton();
}

void MessageList::placeButton() {
  const QSize size = fab_->sizeHint();
  fab_->move(int(width() - kButtonRight - size.width()),
             int(height() - bottomInset_ - kButtonAboveInset - size.height()));
  fab_->raise();
}

}  // namespace halvoren
