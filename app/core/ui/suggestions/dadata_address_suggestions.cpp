#include "app/core/ui/suggestions/dadata_address_suggestions.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/tap_target.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// The map pin of the icon font.
constexpr char32_t kMapPinGlyph = 0xE316;
constexpr int kSuggestTopGap = 4;
constexpr int kSuggestCardPadding = 4;
constexpr double kSuggestRadius = 16;
constexpr double kSuggestSide = 12;
constexpr double kSuggestVertical = 6;
constexpr double kSuggestPin = 24;
constexpr double kSuggestPinGap = 10;
constexpr double kSuggestLineGap = 2;

const TextOptions kSuggestValueText{.maxLines = 2};
const TextOptions kSuggestSubtitleText{.maxLines = 1};

}  // namespace

// One suggestion: the pin, the address and its subtitle.
class DaDataAddressSuggestions::Row : public TapTarget {
 public:
  Row(api::DaDataAddressSuggestion suggestion, QWidget* parent)
      : TapTarget(parent), suggestion_(std::move(suggestion)), subtitle_(subtitleOf(suggestion_)) {
    setObjectName(u"dadata-address-suggestion-"_s + keyOf(suggestion_));
    setAccessibleName(suggestion_.value);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }

  const api::DaDataAddressSuggestion& suggestion() const { return suggestion_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    const double textWidth = qMax(1.0, width - 2 * kSuggestSide - kSuggestPin - kSuggestPinGap);
    double text =
        textHeight(suggestion_.value, kitFont(this, TextStyles::callout), textWidth, kSuggestValueText);
    if (subtitle_) {
      text += kSuggestLineGap +
              textHeight(*subtitle_, kitFont(this, TextStyles::footnote), textWidth, kSuggestSubtitleText);
    }
    return int(std::ceil(qMax(text, kSuggestPin) + 2 * kSuggestVertical));
  }
  // At the width it has: the column's layout sizes the rows by their hint.
  QSize sizeHint() const override {
    const int w = width() > 1 ? width() : 240;
    return {w, heightForWidth(w)};
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    if (width() != laidOutWidth_) {
      laidOutWidth_ = width();
      updateGeometry();
    }
  }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintInk(p, roundedRect(QRectF(rect()), 8));
    const QRectF box =
        QRectF(rect()).adjusted(kSuggestSide, kSuggestVertical, -kSuggestSide, -kSuggestVertical);
    const double textWidth = qMax(1.0, box.width() - kSuggestPin - kSuggestPinGap);
    const QFont valueFont = kitFont(this, TextStyles::callout);
    const QFont subtitleFont = kitFont(this, TextStyles::footnote);
    double used = textHeight(suggestion_.value, valueFont, textWidth, kSuggestValueText);
    if (subtitle_)
      used += kSuggestLineGap + textHeight(*subtitle_, subtitleFont, textWidth, kSuggestSubtitleText);
    const double top = box.top() + qMax(0.0, (box.height() - used) / 2);
    paintIcon(p, QRectF(box.left(), box.center().y() - kSuggestPin / 2, kSuggestPin, kSuggestPin),
              kMapPinGlyph, kSuggestPin, kitColors(this).labelSecondary);
    const double left = box.left() + kSuggestPin + kSuggestPinGap;
    const double valueHeight = drawText(p, QRectF(left, top, textWidth, box.height()), suggestion_.value,
                                        valueFont, kitColors(this).labelPrimary, kSuggestValueText);
    if (subtitle_) {
      drawText(p, QRectF(left, top + valueHeight + kSuggestLineGap, textWidth, box.height()), *subtitle_,
               subtitleFont, kitColors(this).labelSecondary, kSuggestSubtitleText);
    }
  }

 private:
  api::DaDataAddressSuggestion suggestion_;
  std::optional<QString> subtitle_;
  int laidOutWidth_ = -1;
};

DaDataAddressSuggestions::DaDataAddressSuggestions(QWidget* parent) : QWidget(parent) {
  setObjectName(u"dadata-address-suggestions"_s);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  scroll_ = new ScrollPageArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setWidgetResizable(true);
  scroll_->viewport()->setAutoFillBackground(false);
  column_ = new QWidget;
  rows_ = new QVBoxLayout(column_);
  rows_->setContentsMargins(0, kSuggestCardPadding, 0, kSuggestCardPadding);
  rows_->setSpacing(0);
  setScrollPageWidget(scroll_, column_);
  hide();
}

std::optional<QString> DaDataAddressSuggestions::subtitleOf(const api::DaDataAddressSuggestion& suggestion) {
  QStringList parts;
  for (const std::optional<QString>& part : {suggestion.postalCode, suggestion.region}) {
    if (part && !part->trimmed().isEmpty()) parts.append(*part);
  }
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(u" · "_s);
}

QString DaDataAddressSuggestions::keyOf(const api::DaDataAddressSuggestion& suggestion) {
  return suggestion.fiasId.value_or(suggestion.value);
}

void DaDataAddressSuggestions::setSuggestions(QList<api::DaDataAddressSuggestion> suggestions) {
  if (suggestions == suggestions_ && (rows_->count() > 0 || suggestions.isEmpty())) return;
  suggestions_ = std::move(suggestions);
  rebuild();
}

void DaDataAddressSuggestions::rebuild() {
  while (QLayoutItem* item = rows_->takeAt(0)) {
    // The row may be the one whose tap runs now.
    if (QWidget* row = item->widget()) {
      row->hide();
      row->deleteLater();
    }
    delete item;
  }
  for (const api::DaDataAddressSuggestion& suggestion : suggestions_) {
    auto* row = new Row(suggestion, column_);
    row->setOnTap([this, row] {
      if (onSelect_) onSelect_(row->suggestion());
    });
    rows_->addWidget(row);
  }
  setVisible(!suggestions_.isEmpty());
  updateGeometry();
  resizeEvent(nullptr);
}

int DaDataAddressSuggestions::rowsHeight(int width) const {
  // Measured as if the scroll bar stood beside the rows: a card that fits them never needs it.
  const int rowWidth = qMax(1, width - scroll_->verticalScrollBar()->sizeHint().width());
  int height = 2 * kSuggestCardPadding;
  for (int i = 0; i < rows_->count(); ++i) {
    if (QWidget* row = rows_->itemAt(i)->widget()) height += row->heightForWidth(rowWidth);
  }
  return height;
}

int DaDataAddressSuggestions::heightForWidth(int width) const {
  if (suggestions_.isEmpty()) return 0;
  return kSuggestTopGap + qMin(kMaxHeight, rowsHeight(width));
}

QSize DaDataAddressSuggestions::sizeHint() const { return {320, heightForWidth(320)}; }

void DaDataAddressSuggestions::resizeEvent(QResizeEvent*) {
  const int card = qMin(kMaxHeight, rowsHeight(width()));
  scroll_->setGeometry(0, kSuggestTopGap, width(), card);
}

void DaDataAddressSuggestions::paintEvent(QPaintEvent*) {
  if (suggestions_.isEmpty()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(roundedRect(QRectF(scroll_->geometry()), kSuggestRadius), colors(this).surface);
}

}  // namespace halvoren
