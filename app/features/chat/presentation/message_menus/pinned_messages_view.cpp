#include "app/features/chat/presentation/message_menus/pinned_messages_view.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/features/chat/application/conversation/chat_controller.h"
#include "app/features/chat/domain/chat_header_labels.h"
#include "app/features/chat/presentation/message_menus/choice_row.h"
#include "app/features/chat/presentation/message_menus/floating_card_sheet.h"
#include "app/features/chat/presentation/message_menus/message_context_actions.h"
#include "app/features/chat/presentation/message_menus/padded.h"
#include "app/l10n/chat_message_menus_strings.h"
#include "app/l10n/skeleton_date_format.h"

#include "foundation/async/spawn.h"
#include "foundation/di/consumer_scope.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

#include <any>
#include <memory>

namespace halvoren {

namespace {

const QString kPinnedArea = QStringLiteral("[PinnedMessages]");
constexpr double kPinnedSide = 16;
constexpr double kRowVertical = 10;
constexpr double kLineGap = 3;
constexpr double kUnpinSize = 36;
constexpr double kOnlyYouIcon = 13;
constexpr int kHeaderHeight = 52;
constexpr int kPinnedHintPadding = 24;
constexpr double kPinnedMaxHeightShare = 0.7;
constexpr char32_t kOnlyYouGlyph = 0xE2FA;  // lock

class UnpinButton : public TapTarget {
 public:
  explicit UnpinButton(QWidget* parent) : TapTarget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    paintIcon(p, box.adjusted(8, 8, -8, -8), MessageMenuGlyphs::unpin, 20, kitColors(this).labelSecondary);
    QPainterPath circle;
    circle.addEllipse(box);
    paintInk(p, circle);
  }
};

class PinRow : public TapTarget {
 public:
  PinRow(PinnedMessage pin, QString author, QString preview, QString date, QString onlyYou, bool divider,
         QWidget* parent)
      : TapTarget(parent),
        pin_(std::move(pin)),
        author_(std::move(author)),
        preview_(std::move(preview)),
        date_(std::move(date)),
        onlyYou_(std::move(onlyYou)),
        divider_(divider) {
    setObjectName(QStringLiteral("pinned-row-") + QString::number(pin_.messageId));
  }

  UnpinButton* addUnpin(const QString& tooltip) {
    unpin_ = new UnpinButton(this);
    unpin_->setObjectName(QStringLiteral("pinned-unpin-") + QString::number(pin_.messageId));
    unpin_->setToolTip(tooltip);
    unpin_->setAccessibleName(tooltip);
    return unpin_;
  }
  bool hasDivider() const { return divider_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    const double w = textWidth(width);
    double h = kRowVertical * 2 + QFontMetricsF(kitFont(this, TextStyles::calloutSemibold)).height();
    if (!preview_.isEmpty())
      h += kLineGap + textHeight(preview_, kitFont(this, TextStyles::body), w, {.maxLines = 2});
    if (pin_.scope == PinScope::self)
      h += kLineGap + QFontMetricsF(kitFont(this, TextStyles::caption)).height();
    return int(std::ceil(h));
  }
  QSize sizeHint() const override { return QSize(360, heightForWidth(360)); }

 protected:
  void resizeEvent(QResizeEvent*) override {
    if (unpin_)
      unpin_->setGeometry(int(width() - kPinnedSide - kUnpinSize + 8), int((height() - kUnpinSize) / 2),
                          int(kUnpinSize), int(kUnpinSize));
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto k = kitColors(this);
    if (divider_) p.fillRect(QRectF(kPinnedSide, 0, width() - 2 * kPinnedSide, 1), k.separator);
    const double w = textWidth(width());
    const QFont authorFont = kitFont(this, TextStyles::calloutSemibold);
    const QFont dateFont = kitFont(this, TextStyles::caption);
    const double dateW = std::min(w / 2, textWidthOf(date_, dateFont));
    const double authorW = std::min(textWidthOf(author_, authorFont), w - dateW - 8);
    double y = kRowVertical;
    const double line = QFontMetricsF(authorFont).height();
    drawText(p, QRectF(kPinnedSide, y, authorW, line), author_, authorFont, colors(this).accent,
             {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
    drawText(p, QRectF(kPinnedSide + authorW + 8, y, dateW, line), date_, dateFont, k.labelTertiary,
             {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
    y += line;
    if (!preview_.isEmpty()) {
      y += kLineGap;
      y += drawText(p, QRectF(kPinnedSide, y, w, 100), preview_, kitFont(this, TextStyles::body),
                    k.labelPrimary, {.maxLines = 2});
    }
    if (pin_.scope == PinScope::self) {
      y += kLineGap;
      const double h = QFontMetricsF(dateFont).height();
      paintIcon(p, QRectF(kPinnedSide, y + (h - kOnlyYouIcon) / 2, kOnlyYouIcon, kOnlyYouIcon), kOnlyYouGlyph,
                kOnlyYouIcon, k.labelTertiary);
      drawText(p, QRectF(kPinnedSide + kOnlyYouIcon + 4, y, w - kOnlyYouIcon - 4, h), onlyYou_, dateFont,
               k.labelTertiary,
               {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
    }
    QPainterPath shape;
    shape.addRect(QRectF(rect()));
    paintInk(p, shape);
  }

 private:
  static double textWidthOf(const QString& text, const QFont& font) {
    return halvoren::textWidth(text, font) + 1;
  }
  double textWidth(int width) const {
    return std::max(1.0, width - 2 * kPinnedSide - (unpin_ ? kUnpinSize : 0));
  }

  PinnedMessage pin_;
  QString author_;
  QString preview_;
  QString date_;
  QString onlyYou_;
  bool divider_;
  UnpinButton* unpin_ = nullptr;
};

// The rows' column; its height is the sum of the rows' heights at its width.
class PinColumn : public QWidget {
 public:
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    int h = 0;
    for (auto* child : findChildren<PinRow*>(Qt::FindDirectChildrenOnly)) h += child->heightForWidth(width);
    return h;
  }
  QSize sizeHint() const override { return QSize(360, heightForWidth(360)); }
};

}  // namespace

QList<PinnedMessage> pinnedMessagesShownOrder(const QList<PinnedMessage>& pins) {
  QList<PinnedMessage> ordered = pinsInChatOrder(pins);
  std::reverse(ordered.begin(), ordered.end());
  return ordered;
}

bool canUnpinPinnedMessage(const PinnedMessage& pin, bool canPinForAll) {
  return pin.scope == PinScope::self || canPinForAll;
}

UnpinAllChoices unpinAllChoices(const QList<PinnedMessage>& pins, bool canPinForAll) {
  UnpinAllChoices out;
  for (const PinnedMessage& pin : pins) {
    if (pin.scope == PinScope::self)
      out.forMe = true;
    else if (canPinForAll)
      out.forEveryone = true;
  }
  return out;
}

PinnedMessagesView::PinnedMessagesView(PinnedMessagesArgs args, QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
  setObjectName(QStringLiteral("pinned-messages"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 8);
  column->setSpacing(0);
  auto* header = new QWidget(this);
  header->setFixedHeight(kHeaderHeight);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(int(kPinnedSide), 0, 6, 0);
  title_ = new KitLabel(
      QString(), TextStyles::headline, [](const QWidget* w) { return kitColors(w).labelPrimary; }, header);
  unpinAll_ = new KitTextButton(header);
  unpinAll_->setObjectName(QStringLiteral("pinned-unpin-all"));
  unpinAll_->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
  unpinAll_->setOnTap([this] { confirmUnpinAll(); });
  headerRow->addWidget(title_, 1);
  headerRow->addWidget(unpinAll_);
  column->addWidget(header);
  body_ = new QWidget(this);
  rows_ = new QVBoxLayout(body_);
  rows_->setContentsMargins(0, 0, 0, 0);
  column->addWidget(body_, 1);
  rebuild();
}

QString PinnedMessagesView::title() const { return title_->text(); }

void PinnedMessagesView::setPins(QList<PinnedMessage> pins) {
  if (pins == pins_) return;
  pins_ = std::move(pins);
  rebuild();
  if (auto* route = ModalRoute::of(this)) route->relayoutContent();
}

void PinnedMessagesView::rebuild() {
  const ChatMessageMenusStrings s = ChatMessageMenusStrings::of(this);
  title_->setText(pins_.isEmpty()
                      ? s.pinnedMessagesTitle()
                      : s.pinnedMessagesTitle() + QStringLiteral(" · ") + QString::number(pins_.size()));
  unpinAll_->setText(s.pinnedMessagesUnpinAll());
  unpinAll_->setVisible(!pins_.isEmpty());
  while (QLayoutItem* item = rows_->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  if (pins_.isEmpty()) {
    auto* hint = new KitLabel(
        s.pinnedMessagesEmpty(), TextStyles::body,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, body_);
    hint->setObjectName(QStringLiteral("pinned-empty"));
    hint->setMaxLines(3);
    hint->setAlignment(Qt::AlignCenter);
    rows_->addWidget(
        padded(hint, QMargins(kPinnedHintPadding, kPinnedHintPadding, kPinnedHintPadding, kPinnedHintPadding),
               body_));
    return;
  }
  auto* scroll = new ScrollPageArea(body_);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the wheel scrolls, as in the kit's lists
  scroll->viewport()->setAutoFillBackground(false);
  auto* list = new PinColumn;
  auto* listLayout = new QVBoxLayout(list);
  listLayout->setContentsMargins(0, 0, 0, 0);
  listLayout->setSpacing(0);
  const SkeletonDateFormat dateFormat(QStringLiteral("yMMMd"), locale().name());
  const QList<PinnedMessage> shown = pinnedMessagesShownOrder(pins_);
  for (int i = 0; i < shown.size(); ++i) {
    const PinnedMessage pin = shown[i];
    const QString author = args_.authorOf ? args_.authorOf(pin.senderId) : QString();
    const QString preview = args_.previewOf ? args_.previewOf(pin) : pin.preview.value_or(QString());
    auto* row = new PinRow(pin, author, preview, dateFormat.format(pin.sentAt.toLocal().toQDateTime()),
                           s.pinnedMessagesOnlyYou(), i > 0, list);
    if (canUnpinPinnedMessage(pin, args_.canPinForAll)) {
      row->addUnpin(s.messageMenuUnpin())->setOnTap([this, pin] {
        if (onUnpin_) onUnpin_(pin);
      });
    }
    row->setOnTap([this, pin] {
      const auto jump = args_.onJump;
      if (auto* route = ModalRoute::of(this)) route->close();
      if (jump) jump(pin);
    });
    listLayout->addWidget(row);
  }
  listLayout->addStretch();
  setScrollPageWidget(scroll, list);
  rows_->addWidget(scroll);
}

int PinnedMessagesView::heightForWidth(int width) const {
  int h = kHeaderHeight + 8;
  if (pins_.isEmpty()) {
    h += int(textHeight(ChatMessageMenusStrings::of(this).pinnedMessagesEmpty(),
                        kitFont(this, TextStyles::body), width - 2 * kPinnedHintPadding, {.maxLines = 3})) +
         2 * kPinnedHintPadding;
    return h;
  }
  if (auto* scroll = body_->findChild<QScrollArea*>())
    if (QWidget* list = scroll->widget()) h += list->heightForWidth(width);
  return h;
}

void PinnedMessagesView::confirmUnpinAll() {
  const UnpinAllChoices choices = unpinAllChoices(pins_, args_.canPinForAll);
  const auto run = [](QPointer<PinnedMessagesView> view, UnpinAllChoices c) -> QCoro::Task<> {
    QPointer<QWidget> context = view.data();
    auto choosing = showUnpinAllChoice(context, c);
    std::optional<PinScope> scope = co_await std::move(choosing);
    if (!view || !scope) co_return;
    if (view->onUnpinAll_) view->onUnpinAll_(*scope);
  };
  foundation::spawn(run(this, choices), kPinnedArea);
}

QCoro::Task<std::optional<PinScope>> showUnpinAllChoice(QPointer<QWidget> context, UnpinAllChoices choices) {
  if (!context) co_return std::nullopt;
  const ChatMessageMenusStrings s = ChatMessageMenusStrings::of(context);
  auto handle = std::make_shared<QPointer<QWidget>>();
  const auto closeWith = [handle](std::any value) {
    if (*handle)
      if (auto* route = ModalRoute::of(*handle)) route->close(std::move(value));
  };
  QList<ChoiceRow*> rows;
  if (choices.forEveryone) {
    auto* all = new ChoiceRow(s.pinnedMessagesUnpinAllForEveryone());
    all->setObjectName(QStringLiteral("pinned-unpin-all-everyone"));
    all->setTitleColor([](const QWidget* w) { return colors(w).destructive; });
    all->setOnTap([closeWith] { closeWith(PinScope::all); });
    rows.append(all);
  }
  if (choices.forMe) {
    auto* me = new ChoiceRow(s.pinnedMessagesUnpinAllForMe());
    me->setObjectName(QStringLiteral("pinned-unpin-all-me"));
    me->setOnTap([closeWith] { closeWith(PinScope::self); });
    rows.append(me);
  }
  auto* cancel = new ChoiceRow(s.messageActionCancel());
  cancel->setObjectName(QStringLiteral("pinned-unpin-all-cancel"));
  cancel->setCentered(true);
  cancel->setTitleColor([](const QWidget* w) { return colors(w).accent; });
  cancel->setOnTap([closeWith] { closeWith(std::any()); });
  rows.append(cancel);
  auto* list = new ChoiceList(rows);
  *handle = list;
  ModalRoute* route = openFloatingCardSheet(context, list);
  if (!route) {
    delete list;
    co_return std::nullopt;
  }
  auto closed = route->result();
  const std::any value = co_await closed;
  if (const auto* scope = std::any_cast<PinScope>(&value)) co_return *scope;
  co_return std::nullopt;
}

QCoro::Task<> showPinnedMessagesSheet(QPointer<QWidget> context, foundation::ProviderContainer& container,
                                      PinnedMessagesArgs args) {
  if (!context) co_return;
  const ChatKey key{args.chatId, std::nullopt};
  auto* view = new PinnedMessagesView(args, context->window());
  auto* scope = new foundation::ConsumerScope(container, view);
  QObject::connect(view, &QObject::destroyed, [scope] { delete scope; });
  scope->watch(chatControllerProvider(key),
               [view](const ChatState& state) { view->setPins(state.pinnedMessages); });
  foundation::ProviderContainer* c = &container;
  view->setOnUnpin([c, key](const PinnedMessage& pin) {
    auto controller = c->read(chatControllerProvider(key).notifier());
    foundation::spawn(controller->unpinMessage(pin.messageId, pin.scope), kPinnedArea);
  });
  view->setOnUnpinAll([c, key](PinScope scope) {
    auto controller = c->read(chatControllerProvider(key).notifier());
    foundation::spawn(controller->unpinAllMessages(scope), kPinnedArea);
  });
  ModalRoute* route = openFloatingCardSheet(context, view, {.maxHeightShare = kPinnedMaxHeightShare});
  if (!route) {
    delete view;
    co_return;
  }
  auto closed = route->result();
  co_await closed;
}

}  // namespace halvoren
