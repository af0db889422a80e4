#include "app/features/chat/presentation/message_list_model.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/features/chat/presentation/message_spoken_row.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace halvoren {

namespace {

// Heights assumed for rows not measured yet: a one-line message, a separator pill.
constexpr double kEstimatedMessageHeight = 64;
constexpr double kEstimatedSeparatorHeight = 40;
// The tint of a row flashed after a jump: the accent at 14 %, in a box with rounded corners.
constexpr double kHighlightOpacity = 0.14;
constexpr double kHighlightRadius = 10;

}  // namespace

MessageListModel::MessageListModel(std::shared_ptr<MessageRowBuilder> builder, QObject* parent)
    : ListRowModel(parent), builder_(std::move(builder)) {}

void MessageListModel::setMessages(QList<ChatMessage> newestFirst) {
  // The items point into the messages: the previous list stays until they point into the new one.
  const QList<ChatMessage> previous = std::exchange(messages_, std::move(newestFirst));
  if (!unreadResolved_ && !unreadHeld_ && !messages_.isEmpty()) {
    unreadResolved_ = true;
    unreadBoundary_ = unreadBoundaryKey(messages_, unreadCountAtOpen_);
  }
  ++messagesState_;
  // A busy chat's usual change: a few messages in front of an unchanged thread. They go in on their own,
  // so that its cost does not grow with the thread it joins.
  if (insertArrivals(previous)) return;
  rebuild();
  // Keys seen for the first time play their entrance; on the first state with messages that is all of them.
  // A key is held once: the item's text where the message has a row.
  for (const auto& message : std::as_const(messages_)) {  // never a copy: the items point into it
    QString key = messageRowKey(message);
    if (const auto row = indexByKey_.constFind(key); row != indexByKey_.constEnd()) key = row.key();
    if (!firstSeenIn_.contains(key)) firstSeenIn_.insert(key, messagesState_);
  }
  // Keys of rows that went (older pages dropped, messages deleted) are forgotten once they outnumber the
  // rows, so that a chat open all day holds no more of them than it shows.
  if (firstSeenIn_.size() > 2 * indexByKey_.size() + kKeptRows) {
    for (auto it = firstSeenIn_.begin(); it != firstSeenIn_.end();) {
      it = indexByKey_.contains(it.key()) ? std::next(it) : firstSeenIn_.erase(it);
    }
  }
}

bool MessageListModel::insertArrivals(const QList<ChatMessage>& previous) {
  const qsizetype arrived = messages_.size() - previous.size();
  if (!context_.labels || previous.isEmpty() || items_.isEmpty() || arrived <= 0 ||
      arrived > kMaxArrivalsInFront || items_.constFirst().message != &previous.constFirst()) {
    return false;
  }
  // The rest of the thread must be the previous one, unchanged: copies of the same messages compare by
  // their shared texts, without reading them.
  for (qsizetype i = 0; i < previous.size(); ++i) {
    if (!(messages_.at(arrived + i) == previous.at(i))) return false;
  }
  // The arrivals' items, and again that of the previous newest (its tail and avatar follow its new
  // neighbour), from the arrivals and the messages down to the one below the previous newest that has a row.
  qsizetype end = arrived + 1;
  while (end < messages_.size() && context_.isChannel && isHiddenInChannel(messages_.at(end))) ++end;
  const QList<ChatMessage> front = messages_.mid(0, std::min(end + 1, messages_.size()));
  const auto labels = context_.labels;
  const QDate today = today_;
  QList<MessageDisplayItem> fresh =
      buildMessageDisplayItems(front, {context_.isGroup, context_.isChannel, unreadBoundary_},
                               [&](QDate day) { return labels->dayLabel(day, today); });
  const ChatMessage* previousNewest = &front.at(arrived);
  qsizetype inserted = 0;
  while (inserted < fresh.size() && fresh.at(inserted).message != previousNewest) ++inserted;
  if (inserted == fresh.size()) return false;
  for (qsizetype i = 0; i < inserted; ++i) {
    if (indexByKey_.contains(fresh.at(i).key)) return false;
  }

  // Every item now points into the new list.
  for (qsizetype i = 0; i <= inserted; ++i) {
    if (fresh[i].message) fresh[i].message = &messages_.at(fresh[i].message - front.constData());
  }
  const bool changed = !(items_.constFirst() == fresh.at(inserted));
  for (MessageDisplayItem& item : items_) {
    if (item.message) item.message = &messages_.at(arrived + (item.message - previous.constData()));
  }
  items_.insert(0, inserted, MessageDisplayItem());
  versions_.insert(0, inserted, 0);
  const int rows = int(items_.size());
  for (qsizetype i = 0; i < inserted; ++i) {
    items_[i] = std::move(fresh[i]);
    versions_[i] = nextVersion_++;
    // Counted from the oldest row, the index of every row already there stays as it was.
    indexByKey_.insert(items_.at(i).key, rows - 1 - int(i));
    if (items_.at(i).kind == MessageDisplayItem::Kind::message && !firstSeenIn_.contains(items_.at(i).key))
      firstSeenIn_.insert(items_.at(i).key, messagesState_);
  }
  if (changed) {
    dropBuiltRow(items_.at(inserted).key);
    items_[inserted] = std::move(fresh[inserted]);
    versions_[inserted] = nextVersion_++;
  }
  if (inserted > 0) emit rowsInserted(0, int(inserted));
  if (changed) emit rowsChanged(int(inserted), 1);
  return true;
}

void MessageListModel::setContext(MessageRowContext context) {
  if (context == context_) return;
  context_ = std::move(context);
  // Every row depends on the context: drop them all and let the list measure again.
  dropAllBuiltRows();
  for (auto& version : versions_) version = nextVersion_++;
  rebuild();
  if (!items_.isEmpty()) emit rowsChanged(0, int(items_.size()));
}

void MessageListModel::setLoadingMore(bool loadingMore) {
  if (loadingMore == loadingMore_) return;
  loadingMore_ = loadingMore;
  rebuild();
}

void MessageListModel::setUnreadCountAtOpen(int count) { unreadCountAtOpen_ = count; }

bool MessageListModel::placeUnreadBoundary() {
  if (!unreadBoundaryDue()) return false;
  unreadResolved_ = true;
  unreadBoundary_ = unreadBoundaryKey(messages_, unreadCountAtOpen_);
  if (!unreadBoundary_) return false;
  rebuild();
  return true;
}

void MessageListModel::setToday(const QDate& today) {
  if (today == today_) return;
  today_ = today;
  rebuild();
}

void MessageListModel::rebuild() {
  if (!context_.labels) return;
  const auto labels = context_.labels;
  const QDate today = today_;
  auto next = buildMessageDisplayItems(messages_, {context_.isGroup, context_.isChannel, unreadBoundary_},
                                       [&](QDate day) { return labels->dayLabel(day, today); });
  if (loadingMore_) {
    MessageDisplayItem footer;
    footer.kind = MessageDisplayItem::Kind::loadingFooter;
    footer.key = kLoadingFooterKey;
    next.append(std::move(footer));
  }
  applyItems(std::move(next));
}

void MessageListModel::applyItems(QList<MessageDisplayItem> next) {
  QHash<QString, int> nextIndex;
  nextIndex.reserve(next.size());
  for (int i = 0; i < next.size(); ++i) nextIndex.insert(next[i].key, i);

  // The rows both states hold must keep their order; otherwise the list starts over.
  int last = -1;
  bool ordered = true;
  for (const auto& item : items_) {
    const auto it = nextIndex.constFind(item.key);
    if (it == nextIndex.constEnd()) continue;
    if (*it < last) ordered = false;
    last = *it;
  }
  if (!ordered) {
    for (const auto& item : items_) dropBuiltRow(item.key);
    items_ = std::move(next);
    versions_.resize(items_.size());
    for (auto& version : versions_) version = nextVersion_++;
    reindex();
    emit modelReset();
    return;
  }

  // Removals, last run first, so the indexes of the runs before stay true.
  for (int end = int(items_.size()); end > 0;) {
    if (nextIndex.contains(items_[end - 1].key)) {
      --end;
      continue;
    }
    int first = end - 1;
    while (first > 0 && !nextIndex.contains(items_[first - 1].key)) --first;
    for (int i = first; i < end; ++i) dropBuiltRow(items_[i].key);
    items_.remove(first, end - first);
    versions_.remove(first, end - first);
    reindex();
    emit rowsRemoved(first, end - first);
    end = first;
  }

  // Insertions, first run first: every row of `next` that items_ lacks at its place is new.
  for (int i = 0; i < next.size();) {
    if (i < items_.size() && items_[i].key == next[i].key) {
      ++i;
      continue;
    }
    int end = i;
    while (end < next.size() && !indexByKey_.contains(next[end].key)) ++end;
    items_.insert(i, end - i, MessageDisplayItem());
    versions_.insert(i, end - i, 0);
    for (int k = i; k < end; ++k) {
      items_[k] = next[k];
      versions_[k] = nextVersion_++;
    }
    reindex();
    emit rowsInserted(i, end - i);
    i = end;
  }

  // Changes: a row whose item differs is built again when the list next needs it.
  for (int i = 0; i < items_.size();) {
    if (items_[i] == next[i]) {
      items_[i].message = next[i].message;  // the same message, in the list now held
      ++i;
      continue;
    }
    int end = i;
    while (end < items_.size() && !(items_[end] == next[end])) {
      items_[end] = next[end];
      dropBuiltRow(items_[end].key);
      versions_[end] = nextVersion_++;
      ++end;
    }
    emit rowsChanged(i, end - i);
    i = end;
  }
}

void MessageListModel::reindex() {
  indexByKey_.clear();
  indexByKey_.reserve(items_.size());
  const int rows = int(items_.size());
  for (int i = 0; i < rows; ++i) indexByKey_.insert(items_[i].key, rows - 1 - i);
}

std::optional<int> MessageListModel::indexOfKey(const QString& key) const {
  const auto it = indexByKey_.constFind(key);
  if (it == indexByKey_.constEnd()) return std::nullopt;
  return int(items_.size()) - 1 - *it;
}

quint64 MessageListModel::rowVersion(int index) const { return versions_[index]; }

double MessageListModel::estimatedHeight(int index) const {
  return items_[index].kind == MessageDisplayItem::Kind::message ? kEstimatedMessageHeight
                                                                 : kEstimatedSeparatorHeight;
}

ListRowElement& MessageListModel::row(int index) const {
  const auto& item = items_[index];
  auto built = built_.find(item.key);
  if (built != built_.end()) {
    useOrder_.splice(useOrder_.begin(), useOrder_, built->use);
    return *built->element;
  }
  const bool fresh =
      item.kind == MessageDisplayItem::Kind::message && firstSeenIn_.value(item.key) == messagesState_;
  std::shared_ptr<ListRowElement> element = builder_->build(item, context_, {fresh});
  ++buildCount_;
  useOrder_.push_front(item.key);
  built_.insert(item.key, BuiltRow{element, useOrder_.begin()});
  if (built_.size() > kKeptRows) {
    // The row used longest ago goes; the one just built is the newest in the order.
    built_.remove(useOrder_.back());
    useOrder_.pop_back();
  }
  return *element;  // held by built_
}

void MessageListModel::dropBuiltRow(const QString& key) {
  const auto built = built_.find(key);
  if (built == built_.end()) return;
  useOrder_.erase(built->use);
  built_.erase(built);
}

void MessageListModel::dropAllBuiltRows() {
  built_.clear();
  useOrder_.clear();
}

double MessageListModel::measure(int index, double width, const QWidget* view) const {
  return row(index).measure(width, view);
}

void MessageListModel::setHighlight(std::optional<QString> key, double strength) {
  highlightKey_ = std::move(key);
  highlightStrength_ = std::clamp(strength, 0.0, 1.0);
}

void MessageListModel::paint(int index, QPainter& painter, const ListRowPaint& rowPaint) const {
  if (highlightKey_ && highlightStrength_ > 0 && items_[index].key == *highlightKey_) {
    QColor tint = colors(rowPaint.view).accent;
    tint.setAlphaF(kHighlightOpacity * highlightStrength_);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedRect(rowPaint.rect, kHighlightRadius), tint);
    painter.restore();
  }
  row(index).paint(painter, rowPaint);
}

std::unique_ptr<ListRowElement> MessageListModel::buildInertCopy(int index) const {
  return builder_->build(items_[index], context_, {.animateEntrance = false, .inertCopy = true});
}

QString MessageListModel::hitTest(int index, QPointF pos, double width, const QWidget* view) const {
  return row(index).hitTest(pos, width, view);
}

QString MessageListModel::selectableText(int index) const {
  return builder_->selectableText(items_[index], context_);
}

QString MessageListModel::accessibleText(int index, double, const QWidget*) const {
  const MessageDisplayItem& item = items_[index];
  return spokenMessageRow(item, context_, builder_->selectableText(item, context_));
}

int MessageListModel::textPositionAt(int index, QPointF pos, double width, const QWidget* view) const {
  return row(index).textPositionAt(pos, width, view);
}

}  // namespace halvoren
