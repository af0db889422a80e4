#include "app/features/ideas/hub/ideas_hub_rows.h"

#include "app/core/responsive/pane_selectable_row.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/features/ideas/hub/ideas_hub_rules.h"
#include "app/features/ideas/widgets/idea_status_chip.h"
#include "app/features/ideas/widgets/ideas_glyphs.h"
#include "app/features/ideas/widgets/vote_pill.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/ideas_board_strings.h"
#include "app/l10n/ideas_strings.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kRowInset = 16;
constexpr int kSquare = 40;
constexpr int kRowGap = 12;

QColor typeColor(const QWidget* w, IdeaType type) {
  const KitPalette k = kitColors(w);
  return type == IdeaType::bug ? k.red : k.orange;
}

// The title over the details, between the square and the trailing control.
void paintRowTexts(QPainter& p, const QWidget* row, const QString& title, const QString& details,
                   int trailing) {
  const KitPalette k = kitColors(row);
  const QFont titleFont = kitFont(row, TextStyles::bodyMedium);
  const QFont detailFont = kitFont(row, TextStyles::footnote);
  const double titleH = QFontMetricsF(titleFont).height();
  const double detailH = QFontMetricsF(detailFont).height();
  const double left = kRowInset + kSquare + kRowGap;
  const double room = std::max(0.0, double(row->width() - left - trailing - kRowGap));
  const double top = (row->height() - titleH - 2 - detailH) / 2;
  drawText(p, QRectF(left, top, room, titleH + 1),
           QFontMetricsF(titleFont).elidedText(title, Qt::ElideRight, room), titleFont, k.labelPrimary,
           {.maxLines = 1, .wrap = false});
  drawText(p, QRectF(left, top + titleH + 2, room, detailH + 1),
           QFontMetricsF(detailFont).elidedText(details, Qt::ElideRight, room), detailFont, k.labelSecondary,
           {.maxLines = 1, .wrap = false});
}

void paintRowBackground(QPainter& p, const QWidget* row, bool selected) {
  if (selected) p.fillRect(row->rect(), paneSelectedRowColor(row));
  p.fillRect(QRectF(kRowInset + kSquare + kRowGap, row->height() - 0.5, row->width(), 0.5),
             kitColors(row).separator);
}

}  // namespace

IdeaTypeSquare::IdeaTypeSquare(IdeaType type, QWidget* parent) : QWidget(parent), type_(type) {
  setFixedSize(kSquare, kSquare);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IdeaTypeSquare::setType(IdeaType type) {
  type_ = type;
  update();
}

void IdeaTypeSquare::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor tone = typeColor(this, type_);
  p.fillPath(roundedRect(QRectF(rect()), 10), withOpacity(tone, 0.16));
  paintIcon(p, QRectF(rect()), type_ == IdeaType::bug ? IdeasGlyphs::bug : IdeasGlyphs::lightbulb, 22, tone);
}

BoardItemRow::BoardItemRow(BoardItem card, std::function<void()> onOpen, std::function<void()> onVote,
                           QWidget* parent)
    : TapTarget(parent), card_(std::move(card)) {
  setObjectName(u"board-row-"_s + QString::number(card_.id));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  square_ = new IdeaTypeSquare(card_.type, this);
  pill_ = new VotePill(card_.voteCount, card_.votedByMe, card_.isVotingOpen(), std::move(onVote), this);
  pill_->setObjectName(objectName() + u"-vote"_s);
  setOnTap(std::move(onOpen));
  setAccessibleName(card_.title);
}

void BoardItemRow::setCard(BoardItem card) {
  card_ = std::move(card);
  square_->setType(card_.type);
  pill_->setState(card_.voteCount, card_.votedByMe, card_.isVotingOpen());
  setAccessibleName(card_.title);
  resizeEvent(nullptr);
  update();
}

void BoardItemRow::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  update();
}

QString BoardItemRow::details() const {
  return boardRowDetails(card_, IdeasBoardStrings::of(this), AppLocalizations::of(this).localeName());
}

void BoardItemRow::resizeEvent(QResizeEvent*) {
  square_->move(kRowInset, (height() - kSquare) / 2);
  const QSize pill = pill_->sizeHint();
  pill_->setGeometry(width() - kRowInset + 6 - pill.width(), (height() - pill.height()) / 2, pill.width(),
                     pill.height());
}

void BoardItemRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintRowBackground(p, this, selected_);
  paintRowTexts(p, this, card_.title, details(), kRowInset + pill_->width() - 6);
  paintInk(p, roundedRect(QRectF(rect()), 0));
}

IdeaRow::IdeaRow(Idea idea, std::function<void()> onOpen, QWidget* parent)
    : TapTarget(parent), idea_(std::move(idea)) {
  setObjectName(u"idea-row-"_s + QString::number(idea_.id));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  square_ = new IdeaTypeSquare(idea_.type, this);
  chip_ = new IdeaStatusChip(idea_.status, IdeaStatusChip::Kind::submission, this);
  chip_->setAttribute(Qt::WA_TransparentForMouseEvents);
  setOnTap(std::move(onOpen));
  setAccessibleName(idea_.title);
}

void IdeaRow::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  update();
}

QString IdeaRow::details() const {
  return ideaRowDetails(idea_, IdeasStrings::of(this), AppLocalizations::of(this).localeName());
}

void IdeaRow::resizeEvent(QResizeEvent*) {
  square_->move(kRowInset, (height() - kSquare) / 2);
  const QSize chip = chip_->sizeHint();
  chip_->setGeometry(width() - kRowInset - chip.width(), (height() - chip.height()) / 2, chip.width(),
                     chip.height());
}

void IdeaRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintRowBackground(p, this, selected_);
  paintRowTexts(p, this, idea_.title, details(), kRowInset + chip_->sizeHint().width());
  paintInk(p, roundedRect(QRectF(rect()), 0));
}

}  // namespace halvoren
