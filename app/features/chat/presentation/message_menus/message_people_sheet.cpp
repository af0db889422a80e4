#include "app/features/chat/presentation/message_menus/message_people_sheet.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/features/chat/presentation/message_menus/floating_card_sheet.h"
#include "app/features/chat/presentation/message_menus/padded.h"
#include "app/features/chat/presentation/message_text_spans.h"
#include "app/l10n/chat_message_menus_strings.h"
#include "app/l10n/chat_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

namespace halvoren {

namespace {

const QString kPeopleArea = QStringLiteral("[MessagePeople]");
constexpr int kPeopleSide = 16;
constexpr int kPersonHeight = 52;
constexpr int kAvatar = 40;
constexpr int kAvatarGap = 10;
constexpr int kTitleHeight = 17 + 24 + 4;
constexpr int kPeopleHintPadding = 24;
constexpr int kLoadingPadding = 12;
constexpr double kPeopleMaxHeightShare = 0.6;

// An emoji or option header: the text at the left, the count at the right.
class HeaderRow : public QWidget {
 public:
  HeaderRow(PeopleRow row, bool emoji, QWidget* parent)
      : QWidget(parent), row_(std::move(row)), emoji_(emoji) {
    setFixedHeight(emoji_ ? 40 : 36);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto k = kitColors(this);
    const QFont countFont = kitFont(this, TextStyles::footnote);
    const QString count = QString::number(row_.count);
    const double countW = textWidth(count, countFont) + 1;
    const QRectF line(kPeopleSide, 12, width() - 2 * kPeopleSide, height() - 16);
    if (emoji_) {
      QFont font = kitFont(this, TextStyles::body);
      font.setFamilies(emojiFontFamilies(font.family()));
      p.setFont(font);
      p.setPen(k.labelPrimary);
      p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, row_.title);
    } else {
      drawText(p, QRectF(line.left(), line.top(), line.width() - countW - 8, line.height()), row_.title,
               kitFont(this, TextStyles::footnoteMedium), k.labelSecondary,
               {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
    }
    drawText(p, line, count, countFont, k.labelTertiary,
             {.maxLines = 1, .alignment = Qt::AlignRight | Qt::AlignVCenter, .wrap = false});
  }

 private:
  PeopleRow row_;
  bool emoji_;
};

class PersonRow : public QWidget {
 public:
  PersonRow(const PeopleRow& row, QString trailing, bool divider, QWidget* parent)
      : QWidget(parent), name_(row.title), trailing_(std::move(trailing)), divider_(divider) {
    setFixedHeight(kPersonHeight);
    auto* avatar = new HalvorenAvatar(row.title, row.userId, kAvatar, this);
    avatar->setAvatarUrl(row.avatarUrl);
    avatar->setThumbSize(HalvorenAvatar::kLowResThumbSize);
    avatar->setGeometry(kPeopleSide, (kPersonHeight - kAvatar) / 2, kAvatar, kAvatar);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto k = kitColors(this);
    if (divider_) p.fillRect(QRectF(kPeopleSide, 0, width() - 2 * kPeopleSide, 1), k.separator);
    const QFont trailingFont = kitFont(this, TextStyles::caption);
    const double trailingW = trailing_.isEmpty() ? 0 : textWidth(trailing_, trailingFont) + 1;
    const double left = kPeopleSide + kAvatar + kAvatarGap;
    const double right = width() - kPeopleSide;
    const double nameW = right - left - (trailingW > 0 ? trailingW + 8 : 0);
    drawText(p, QRectF(left, 0, nameW, height()), name_, kitFont(this, TextStyles::body), k.labelPrimary,
             {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
    if (trailingW > 0)
      drawText(p, QRectF(right - trailingW, 0, trailingW, height()), trailing_, trailingFont,
               k.labelSecondary,
               {.maxLines = 1, .alignment = Qt::AlignRight | Qt::AlignVCenter, .wrap = false});
  }

 private:
  QString name_;
  QString trailing_;
  bool divider_;
};

class LoadingRow : public QWidget {
 public:
  LoadingRow(int padding, QWidget* parent) : QWidget(parent), padding_(padding) {
    setObjectName(QStringLiteral("people-sheet-loading"));
    spinner_ = new Spinner(this);
    spinner_->setStyle(kitColors(parent).labelSecondary, 2.5);
    setFixedHeight(24 + 2 * padding_);
  }

 protected:
  void resizeEvent(QResizeEvent*) override { spinner_->setGeometry((width() - 24) / 2, padding_, 24, 24); }

 private:
  int padding_;
  Spinner* spinner_;
};

QWidget* hintLabel(const QString& text, QMargins margins, QWidget* parent) {
  auto* hint =
      new KitLabel(text, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelSecondary; });
  hint->setObjectName(QStringLiteral("people-sheet-hint"));
  hint->setMaxLines(3);
  hint->setAlignment(Qt::AlignCenter);
  return padded(hint, margins, parent);
}

const QMargins kHintMargins(kPeopleHintPadding, kPeopleHintPadding, kPeopleHintPadding, kPeopleHintPadding);

}  // namespace

MessagePeopleSheet::MessagePeopleSheet(QString title, QString failureHint, QString emptyHint, QWidget* parent)
    : QWidget(parent), failureHint_(std::move(failureHint)), emptyHint_(std::move(emptyHint)) {
  setObjectName(QStringLiteral("people-sheet"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 8);
  outer->setSpacing(0);
  title_ = new KitLabel(
      std::move(title), TextStyles::headline, [](const QWidget* w) { return kitColors(w).labelPrimary; },
      this);
  outer->addWidget(padded(title_, QMargins(kPeopleSide, 12, kPeopleSide, 12), this));
  scroll_ = new ScrollPageArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the wheel scrolls, as in the kit's lists
  scroll_->viewport()->setAutoFillBackground(false);
  body_ = new QWidget;
  column_ = new QVBoxLayout(body_);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  setScrollPageWidget(scroll_, body_);
  outer->addWidget(scroll_, 1);
  QScrollBar* bar = scroll_->verticalScrollBar();
  connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) { scrolled(value, bar->maximum()); });
  rebuild();
}

QString MessagePeopleSheet::titleText() const { return title_->text(); }

QString MessagePeopleSheet::hiddenTailText(qint64 count) const {
  return ChatStrings::of(this).reactorsHiddenCount(count);
}

void MessagePeopleSheet::showLoading() {
  phase_ = Phase::loading;
  rebuild();
}

void MessagePeopleSheet::showFailed() {
  phase_ = Phase::failed;
  rows_.clear();
  rebuild();
}

void MessagePeopleSheet::showRows(QList<PeopleRow> rows) {
  phase_ = Phase::loaded;
  rows_ = std::move(rows);
  rebuild();
}

void MessagePeopleSheet::rebuild() {
  while (QLayoutItem* item = column_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  if (phase_ == Phase::loading) {
    column_->addWidget(new LoadingRow(kPeopleHintPadding, body_));
  } else if (phase_ == Phase::failed) {
    column_->addWidget(hintLabel(failureHint_, kHintMargins, body_));
  } else if (rows_.isEmpty()) {
    column_->addWidget(hintLabel(emptyHint_, kHintMargins, body_));
  } else {
    bool firstPerson = true;
    for (int i = 0; i < rows_.size(); ++i) {
      const PeopleRow& row = rows_[i];
      QWidget* w = nullptr;
      switch (row.kind) {
        case PeopleRow::Kind::header:
          w = new HeaderRow(row, emojiHeaders(), body_);
          break;
        case PeopleRow::Kind::person:
          w = new PersonRow(row, trailingText(row), separatesPeople() && !firstPerson, body_);
          firstPerson = false;
          break;
        case PeopleRow::Kind::hiddenTail: {
          w = hintLabel(hiddenTailText(row.count), QMargins(kPeopleSide, 8, kPeopleSide, 8), body_);
          break;
        }
        case PeopleRow::Kind::loading:
          w = new LoadingRow(kLoadingPadding, body_);
          break;
      }
      if (w->objectName().isEmpty() || row.kind != PeopleRow::Kind::loading)
        w->setObjectName(QStringLiteral("people-row-") + QString::number(i));
      column_->addWidget(w);
    }
  }
  column_->addStretch();
  if (auto* route = ModalRoute::of(this)) route->relayoutContent();
}

int MessagePeopleSheet::heightForWidth(int width) const {
  int h = kTitleHeight + 8;
  for (int i = 0; i < column_->count(); ++i) {
    QWidget* w = column_->itemAt(i)->widget();
    if (!w) continue;
    h += w->hasHeightForWidth() ? w->heightForWidth(width)
                                : std::max(w->sizeHint().height(), w->minimumHeight());
  }
  return h;
}

// ---- reactors

MessageReactorsView::MessageReactorsView(std::shared_ptr<MessagePeopleSource> source, qint64 chatId,
                                         qint64 messageId, QWidget* parent)
    : MessagePeopleSheet(ChatMessageMenusStrings::of(parent ? parent : this).reactorsSheetTitle(),
                         ChatMessageMenusStrings::of(parent ? parent : this).reactorsSheetFailed(),
                         ChatMessageMenusStrings::of(parent ? parent : this).reactorsSheetEmpty(), parent) {
  setObjectName(QStringLiteral("reactors-sheet"));
  foundation::spawn(load(this, std::move(source), chatId, messageId), kPeopleArea);
}

QCoro::Task<> MessageReactorsView::load(QPointer<MessageReactorsView> self,
                                        std::shared_ptr<MessagePeopleSource> source, qint64 chatId,
                                        qint64 messageId) {
  QList<MessageReactors> groups;
  bool failed = false;
  try {
    groups = co_await source->listMessageReactors(chatId, messageId);
  } catch (const std::exception&) {
    failed = true;
  }
  if (!self) co_return;
  if (failed)
    self->showFailed();
  else
    self->showRows(reactorRows(groups));
}

// ---- voters

PollVotersView::PollVotersView(std::shared_ptr<MessagePeopleSource> source, qint64 chatId, qint64 messageId,
                               PollContent poll, QWidget* parent)
    : MessagePeopleSheet(ChatMessageMenusStrings::of(parent ? parent : this).votersSheetTitle(),
                         ChatMessageMenusStrings::of(parent ? parent : this).votersSheetFailed(),
                         ChatMessageMenusStrings::of(parent ? parent : this).votersSheetEmpty(), parent) {
  setObjectName(QStringLiteral("voters-sheet"));
  foundation::spawn(load(this, std::move(source), chatId, messageId, std::move(poll)), kPeopleArea);
}

QCoro::Task<> PollVotersView::load(QPointer<PollVotersView> self, std::shared_ptr<MessagePeopleSource> source,
                                   qint64 chatId, qint64 messageId, PollContent poll) {
  QList<PollOptionVoters> groups;
  bool failed = false;
  try {
    groups = co_await source->listPollVoters(chatId, messageId);
  } catch (const std::exception&) {
    failed = true;
  }
  if (!self) co_return;
  if (failed)
    self->showFailed();
  else
    self->showRows(voterRows(poll, groups));
}

// ---- readers

namespace {

QString readersTitle(const ChatMessageMenusStrings& s, std::optional<qint64> readCount) {
  if (readCount && *readCount >= 1)
    return s.readersSheetTitle() + QStringLiteral(" · ") + QString::number(*readCount);
  return s.readersSheetTitle();
}

}  // namespace

MessageReadersView::MessageReadersView(std::shared_ptr<MessagePeopleSource> source,
                                       std::shared_ptr<foundation::Clock> clock, qint64 chatId,
                                       qint64 messageId, std::optional<qint64> readCount, QWidget* parent)
    : MessagePeopleSheet(readersTitle(ChatMessageMenusStrings::of(parent ? parent : this), readCount),
                         ChatMessageMenusStrings::of(parent ? parent : this).readersSheetFailed(),
                         ChatMessageMenusStrings::of(parent ? parent : this).readersSheetEmpty(), parent),
      source_(std::move(source)),
      clock_(std::move(clock)),
      chatId_(chatId),
      messageId_(messageId) {
  setObjectName(QStringLiteral("readers-sheet"));
  foundation::spawn(loadFirst(this), kPeopleArea);
}

QString MessageReadersView::trailingText(const PeopleRow& row) const {
  if (!row.readAt || !clock_) return {};
  return readTimeLabel(*row.readAt, clock_->now(), locale().name());
}

void MessageReadersView::scrolled(int position, int maximum) {
  if (position >= maximum - kNearEnd) requestMore();
}

void MessageReadersView::requestMore() {
  if (!hasMore_ || loadingMore_ || !firstArrived_ || !cursor_) return;
  loadingMore_ = true;
  foundation::spawn(loadNext(this, *cursor_), kPeopleArea);
}

QCoro::Task<> MessageReadersView::loadFirst(QPointer<MessageReadersView> self) {
  std::shared_ptr<MessagePeopleSource> source = self->source_;
  const qint64 chatId = self->chatId_;
  const qint64 messageId = self->messageId_;
  MessageReadersPage page;
  bool failed = false;
  try {
    page = co_await source->listMessageReaders(chatId, messageId, std::nullopt);
  } catch (const std::exception&) {
    failed = true;
  }
  if (!self) co_return;
  if (failed) {
    self->showFailed();
    co_return;
  }
  self->firstArrived_ = true;
  self->readers_ = page.readers;
  self->cursor_ = page.nextCursor;
  self->hasMore_ = page.hasMore;
  self->showRows(readerRows(self->readers_, self->hasMore_));
}

QCoro::Task<> MessageReadersView::loadNext(QPointer<MessageReadersView> self, QString cursor) {
  std::shared_ptr<MessagePeopleSource> source = self->source_;
  const qint64 chatId = self->chatId_;
  const qint64 messageId = self->messageId_;
  std::optional<MessageReadersPage> page;
  try {
    page = co_await source->listMessageReaders(chatId, messageId, cursor);
  } catch (const std::exception&) {
    // Silent: the readers shown stay and the next scroll near the end asks again.
  }
  if (!self) co_return;
  self->loadingMore_ = false;
  if (!page) co_return;
  self->readers_.append(page->readers);
  self->cursor_ = page->nextCursor;
  self->hasMore_ = page->hasMore;
  QScrollBar* bar = self->scrollArea()->verticalScrollBar();
  const int at = bar->value();
  self->showRows(readerRows(self->readers_, self->hasMore_));
  bar->setValue(at);
}

// ---- openers

namespace {

QCoro::Task<> showPeopleSheet(QPointer<QWidget> context, MessagePeopleSheet* sheet) {
  ModalRoute* route = openFloatingCardSheet(context, sheet, {.maxHeightShare = kPeopleMaxHeightShare});
  if (!route) {
    delete sheet;
    co_return;
  }
  auto closed = route->result();
  co_await closed;
}

}  // namespace

QCoro::Task<> showMessageReactorsSheet(QPointer<QWidget> context, foundation::ProviderContainer& container,
                                       qint64 chatId, qint64 messageId) {
  if (!context) co_return;
  auto* view = new MessageReactorsView(container.read(messagePeopleSourceProvider), chatId, messageId,
                                       context->window());
  co_await showPeopleSheet(context, view);
}

QCoro::Task<> showMessageReadersSheet(QPointer<QWidget> context, foundation::ProviderContainer& container,
                                      qint64 chatId, qint64 messageId, std::optional<qint64> readCount) {
  if (!context) co_return;
  auto* view = new MessageReadersView(container.read(messagePeopleSourceProvider),
                                      container.read(foundation::clockProvider), chatId, messageId, readCount,
                                      context->window());
  co_await showPeopleSheet(context, view);
}

QCoro::Task<> showPollVotersSheet(QPointer<QWidget> context, foundation::ProviderContainer& container,
                                  qint64 chatId, PollContent poll, qint64 messageId) {
  if (!context) co_return;
  auto* view = new PollVotersView(container.read(messagePeopleSourceProvider), chatId, messageId,
                                  std::move(poll), context->window());
  co_await showPeopleSheet(context, view);
}

}  // namespace halvoren
