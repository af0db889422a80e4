#include "app/features/chat/presentation/message_menus/choice_row.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace halvoren {

namespace {

constexpr double kChoiceSide = 16;
constexpr double kIconSize = 22;
constexpr double kIconGap = 14;
constexpr double kVertical = 12;
constexpr double kSubtitleGap = 2;
constexpr int kMinHeight = 52;

}  // namespace

ChoiceRow::ChoiceRow(QString title, QString subtitle, QWidget* parent)
    : TapTarget(parent), title_(std::move(title)), subtitle_(std::move(subtitle)) {
  setAccessibleName(title_);
}

double ChoiceRow::textLeft() const { return icon_ ? kChoiceSide + kIconSize + kIconGap : kChoiceSide; }

int ChoiceRow::heightForWidth(int width) const {
  const double textWidth = std::max(1.0, width - textLeft() - kChoiceSide);
  double h = textHeight(title_, kitFont(this, TextStyles::body), textWidth, {.maxLines = 2});
  if (!subtitle_.isEmpty())
    h +=
        kSubtitleGap + textHeight(subtitle_, kitFont(this, TextStyles::footnote), textWidth, {.maxLines = 2});
  return std::max(kMinHeight, int(std::ceil(h + 2 * kVertical)));
}

void ChoiceRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  const auto k = kitColors(this);
  if (icon_)
    paintIcon(p, QRectF(kChoiceSide, (box.height() - kIconSize) / 2, kIconSize, kIconSize), *icon_, kIconSize,
              k.labelSecondary);
  const double left = textLeft();
  const double width = box.width() - left - kChoiceSide;
  const QFont titleFont = kitFont(this, TextStyles::body);
  const QFont subFont = kitFont(this, TextStyles::footnote);
  const Qt::Alignment align = centered_ ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop;
  const double titleH = textHeight(title_, titleFont, width, {.maxLines = 2});
  const double subH =
      subtitle_.isEmpty() ? 0 : kSubtitleGap + textHeight(subtitle_, subFont, width, {.maxLines = 2});
  double y = (box.height() - titleH - subH) / 2;
  const QColor titleColor = titleColor_ ? titleColor_(this) : k.labelPrimary;
  y += drawText(p, QRectF(left, y, width, titleH + 1), title_, titleFont, titleColor,
                {.maxLines = 2, .alignment = align});
  if (!subtitle_.isEmpty())
    drawText(p, QRectF(left, y + kSubtitleGap, width, subH), subtitle_, subFont, k.labelSecondary,
             {.maxLines = 2, .alignment = align});
  QPainterPath shape;
  shape.addRect(box);
  paintInk(p, shape);
}

ChoiceList::ChoiceList(QList<ChoiceRow*> rows, int bottomSpace, QWidget* parent)
    : QWidget(parent), rows_(std::move(rows)), bottomSpace_(bottomSpace) {
  for (ChoiceRow* row : rows_) row->setParent(this);
}

int ChoiceList::heightForWidth(int width) const {
  int h = bottomSpace_;
  for (ChoiceRow* row : rows_) h += row->heightForWidth(width);
  return h;
}

void ChoiceList::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  int y = 0;
  for (ChoiceRow* row : rows_) {
    const int h = row->heightForWidth(width());
    row->setGeometry(0, y, width(), h);
    y += h;
  }
}

void ChoiceList::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor line = kitColors(this).separator;
  for (int i = 1; i < rows_.size(); ++i)
    p.fillRect(QRectF(kChoiceSide, rows_[i]->geometry().top(), width() - 2 * kChoiceSide, 1), line);
}

}  // namespace halvoren
