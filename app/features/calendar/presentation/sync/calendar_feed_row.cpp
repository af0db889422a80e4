#include "app/features/calendar/presentation/sync/calendar_feed_row.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/common/tap_target.h"
#include "app/features/calendar/application/feed_subscriptions_controller.h"
#include "app/features/calendar/presentation/widgets/calendar_glyphs.h"
#include "app/l10n/calendar_sync_strings.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kMinHeight = 52;
constexpr int kMarker = 24;
constexpr int kTarget = 44;

// The dot or icon before the title.
class FeedMarker : public QWidget {
 public:
  FeedMarker(std::optional<QColor> accent, bool subscribed) : accent_(accent), subscribed_(subscribed) {
    setFixedSize(kMarker, kMarker);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    if (!accent_) {
      paintIcon(p, box, CalendarGlyphs::phone, 20,
                subscribed_ ? kitColors(this).labelPrimary : kitColors(this).labelSecondary);
      return;
    }
    if (subscribed_) {
      p.setPen(Qt::NoPen);
      p.setBrush(*accent_);
      p.drawEllipse(box);
    } else {
      p.setPen(QPen(*accent_, 2));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(box.adjusted(1, 1, -1, -1));
    }
  }

 private:
  std::optional<QColor> accent_;
  bool subscribed_;
};

// "Subscribe": a tinted pill 44 px high with the label in the accent colour.
class SubscribePill : public TapTarget {
 public:
  explicit SubscribePill(QString text) : text_(std::move(text)) {
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(text_);
    const QFont font = kitFont(this, TextStyles::calloutSemibold);
    setFixedSize(int(textWidth(text_, font)) + 32, kTarget);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF box(rect());
    if (isPressedDown()) {
      p.translate(box.center());
      p.scale(0.96, 0.96);
      p.translate(-box.center());
    }
    const QPainterPath shape = pillPath(box.adjusted(0, 4, 0, -4));
    p.fillPath(shape, withOpacity(colors(this).accent, 0.12));
    const QFont font = kitFont(this, TextStyles::calloutSemibold);
    const double line = QFontMetricsF(font).height();
    drawText(p, QRectF(0, (box.height() - line) / 2, box.width(), line), text_, font, colors(this).accent,
             {.maxLines = 1, .alignment = Qt::AlignHCenter | Qt::AlignTop, .wrap = false});
  }

 private:
  QString text_;
};

// The 44 × 44 actions target of a subscribed row.
class ActionsButton : public TapTarget {
 public:
  explicit ActionsButton(const QString& label) {
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kTarget, kTarget);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()).adjusted(4, 4, -4, -4));
    p.fillPath(circle, kitColors(this).fillTertiary);
    paintIcon(p, QRectF(rect()), CalendarGlyphs::more, 22, kitColors(this).labelPrimary, IconStyle::bold);
    paintInk(p, circle);
  }
};

}  // namespace

CalendarFeedRow::CalendarFeedRow(CalendarFeedRowData data, const foundation::DateTime& now,
                                 std::function<void()> onSubscribe, std::function<void()> onMenu,
                                 QWidget* parent)
    : QWidget(parent), data_(std::move(data)) {
  const CalendarSyncStrings texts = CalendarSyncStrings::of(parent);
  const CalendarSyncStrings s(texts);
  const QString& key = data_.rowKey;
  setObjectName(u"calendar-feed-row-"_s + key);
  setMinimumHeight(kMinHeight);
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 4, 0, 4);
  line->setSpacing(12);
  line->addWidget(new FeedMarker(data_.accent, data_.subscription.has_value()), 0, Qt::AlignTop);

  auto* texts_ = new QWidget(this);
  auto* column = new QVBoxLayout(texts_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto* title = new KitLabel(
      data_.title, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; }, texts_);
  title->setMaxLines(2);
  title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  column->addWidget(title);
  if (data_.subscription) {
    const QString tail = hasFeedLinks(*data_.subscription)
                             ? formatFeedLastUsed(texts, data_.subscription->lastUsedAt, now)
                             : s.calendarSyncLinkUnavailable();
    status_ = s.calendarSyncSubscribed() + u" · "_s + tail;
    auto* status = new KitLabel(
        *status_, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, texts_);
    status->setObjectName(u"calendar-feed-status-"_s + key);
    status->setMaxLines(2);
    status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(status);
  }
  if (data_.error) {
    auto* error = new KitLabel(
        *data_.error, TextStyles::footnote, [](const QWidget* w) { return colors(w).destructive; }, texts_);
    error->setObjectName(u"calendar-feed-error-"_s + key);
    error->setMaxLines(3);
    error->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(error);
  }
  line->addWidget(texts_, 1, Qt::AlignTop);

  QWidget* trailing = nullptr;
  if (data_.busy) {
    auto* holder = new QWidget(this);
    holder->setObjectName(u"calendar-feed-busy-"_s + key);
    holder->setFixedSize(kTarget, kTarget);
    auto* spinner = new Spinner(holder);
    spinner->setStyle(colors(this).accent, 2.5);
    spinner->setGeometry(11, 11, 22, 22);
    trailing = holder;
  } else if (!data_.subscription) {
    auto* pill = new SubscribePill(s.calendarSyncSubscribe());
    pill->setObjectName(u"calendar-feed-subscribe-"_s + key);
    pill->setOnTap(std::move(onSubscribe));
    trailing = pill;
  } else {
    auto* actions = new ActionsButton(s.calendarSyncActions());
    actions->setObjectName(u"calendar-feed-actions-"_s + key);
    actions->setOnTap(std::move(onMenu));
    trailing = actions;
  }
  trailing->setParent(this);
  line->addWidget(trailing, 0, Qt::AlignVCenter);
}

}  // namespace halvoren
