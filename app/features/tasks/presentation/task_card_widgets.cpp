#include "app/features/tasks/presentation/task_card_widgets.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/form/halvoren_form_card.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kLineSidePadding = 16;
constexpr double kLineVerticalPadding = 13;
constexpr double kLineGap = 12;
constexpr int kLineMinHeight = 48;
constexpr double kEndSlot = 18;
constexpr double kBadgeHeight = 20;
constexpr double kPillHeight = 26;
constexpr double kPillPaddingX = 10;
constexpr double kPillIcon = 14;
constexpr double kPillGap = 5;
constexpr double kTintOpacity = 0.12;

QString badgeText(int count) { return count > 99 ? u"99+"_s : QString::number(count); }

}  // namespace

QColor taskAccent(const QWidget* w) { return colors(w).accent; }
QColor taskLabelPrimary(const QWidget* w) { return kitColors(w).labelPrimary; }
QColor taskLabelSecondary(const QWidget* w) { return kitColors(w).labelSecondary; }
QColor taskLabelTertiary(const QWidget* w) { return kitColors(w).labelTertiary; }
QColor taskDanger(const QWidget* w) { return colors(w).destructive; }

TaskCardLine::TaskCardLine(char32_t icon, QString text, TaskColorOf color, QWidget* parent)
    : TapTarget(parent), icon_(icon), iconColor_(color), text_(std::move(text)), textColor_(color) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void TaskCardLine::setIcon(char32_t icon, double size, TaskColorOf color, IconStyle style) {
  icon_ = icon;
  iconSize_ = size;
  iconColor_ = std::move(color);
  iconStyle_ = style;
  update();
}

void TaskCardLine::setText(QString text) {
  text_ = std::move(text);
  updateGeometry();
  update();
}

void TaskCardLine::setTextStyle(TextStyle style, TaskColorOf color) {
  textStyle_ = style;
  textColor_ = std::move(color);
  updateGeometry();
  update();
}

void TaskCardLine::setStruckThrough(bool struck) {
  struck_ = struck;
  update();
}

void TaskCardLine::setMaxLines(int lines) {
  maxLines_ = lines;
  updateGeometry();
}

void TaskCardLine::setBadge(std::optional<int> count) {
  badge_ = count;
  update();
}

void TaskCardLine::setChevron(bool chevron) {
  chevron_ = chevron;
  update();
}

void TaskCardLine::setBusy(bool busy) {
  busy_ = busy;
  if (busy && !spinner_) {
    spinner_ = new Spinner(this);
    spinner_->setStyle(taskAccent(this), 2);
  }
  if (spinner_) spinner_->setVisible(busy);
  resizeEvent(nullptr);
  update();
}

double TaskCardLine::textWidthFor(double width) const {
  double w = width - 2 * kLineSidePadding - iconSize_ - kLineGap;
  if (badge_ || chevron_ || busy_) w -= kEndSlot + kLineGap;
  if (badge_) w -= 16;
  return std::max(20.0, w);
}

int TaskCardLine::heightForWidth(int width) const {
  QFont font = kitFont(this, textStyle_);
  font.setStrikeOut(struck_);
  const double h = textHeight(text_, font, textWidthFor(width), {.maxLines = maxLines_});
  return std::max(kLineMinHeight, int(std::ceil(h + 2 * kLineVerticalPadding)));
}

QSize TaskCardLine::sizeHint() const { return QSize(320, heightForWidth(320)); }

QString TaskCardLine::accessibleText() const {
  return badge_ && *badge_ > 0 ? text_ + QStringLiteral(", ") + QString::number(*badge_) : text_;
}

void TaskCardLine::resizeEvent(QResizeEvent*) {
  if (!spinner_) return;
  spinner_->setGeometry(int(width() - kLineSidePadding - 16), (height() - 16) / 2, 16, 16);
}

void TaskCardLine::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = rect();
  paintInk(p, roundedRect(box, 0));
  const double mid = box.height() / 2;
  paintIcon(p, QRectF(kLineSidePadding, mid - iconSize_ / 2, iconSize_, iconSize_), icon_, iconSize_,
            iconColor_(this), iconStyle_);
  QFont font = kitFont(this, textStyle_);
  font.setStrikeOut(struck_);
  const double textLeft = kLineSidePadding + iconSize_ + kLineGap;
  const double tw = textWidthFor(box.width());
  const double th = textHeight(text_, font, tw, {.maxLines = maxLines_});
  drawText(p, QRectF(textLeft, mid - th / 2, tw, th + 2), text_, font, textColor_(this),
           {.maxLines = maxLines_});
  double end = box.width() - kLineSidePadding;
  if (chevron_ && !busy_) {
    paintIcon(p, QRectF(end - kEndSlot, mid - kEndSlot / 2, kEndSlot, kEndSlot), Icons::caretRight, kEndSlot,
              taskLabelTertiary(this));
    end -= kEndSlot + kLineGap;
  } else if (busy_) {
    end -= kEndSlot + kLineGap;
  }
  if (badge_) {
    const QFont badgeFont = kitFont(this, TextStyles::caption2Semibold);
    const QString label = badgeText(*badge_);
    const double bw = std::max(kBadgeHeight, textWidth(label, badgeFont) + 12);
    const QRectF badgeBox(end - bw, mid - kBadgeHeight / 2, bw, kBadgeHeight);
    p.fillPath(pillPath(badgeBox), taskAccent(this));
    drawText(p, badgeBox.adjusted(0, 3, 0, 0), label, badgeFont, colors(this).onAccent,
             {.alignment = Qt::AlignHCenter | Qt::AlignTop});
  }
}

TaskCardPill::TaskCardPill(char32_t icon, QString label, TaskColorOf color, QWidget* parent)
    : QWidget(parent), icon_(icon), label_(std::move(label)), color_(std::move(color)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TaskCardPill::sizeHint() const {
  const double w =
      2 * kPillPaddingX + kPillIcon + kPillGap + textWidth(label_, kitFont(this, TextStyles::footnoteMedium));
  return QSize(int(std::ceil(w)) + 2, int(kPillHeight));
}

void TaskCardPill::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor c = color_(this);
  p.fillPath(pillPath(rect()), withOpacity(c, kTintOpacity));
  const double mid = height() / 2.0;
  paintIcon(p, QRectF(kPillPaddingX, mid - kPillIcon / 2, kPillIcon, kPillIcon), icon_, kPillIcon, c);
  QFont font = kitFont(this, TextStyles::footnoteMedium);
  font.setWeight(QFont::DemiBold);
  const double left = kPillPaddingX + kPillIcon + kPillGap;
  const double th = textHeight(label_, font, width() - left);
  drawText(p, QRectF(left, mid - th / 2, width() - left, th + 2), label_, font, c);
}

QWidget* taskSectionCard(const QString& title, const QList<QWidget*>& rows, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);

  // The title lines up with the rows' text.
  auto* captionBox = new QWidget(box);
  auto* captionLayout = new QVBoxLayout(captionBox);
  captionLayout->setContentsMargins(16, 0, 16, 0);
  captionLayout->addWidget(new KitLabel(title, TextStyles::footnoteMedium, taskLabelSecondary, captionBox));
  layout->addWidget(captionBox);
  layout->addWidget(new HalvorenFormCard(rows, box));
  return box;
}

QWidget* taskLoadingPage(const QString& key, QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setObjectName(key);
  auto* layout = new QVBoxLayout(page);
  auto* spinner = new Spinner(page);
  spinner->setFixedSize(28, 28);
  layout->addStretch(1);
  layout->addWidget(spinner, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  return page;
}

}  // namespace halvoren
