#include "app/core/ui/pickers/country_picker_sheet.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/theme/ui_language.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/common/toggle_target.h"
#include "app/core/ui/inputs/input_glyph_button.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/l10n/kit_strings.h"

#include <QtCore/QPointer>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

#include <cmath>

namespace halvoren {

namespace {

constexpr double kHeightFactor = 0.9;
constexpr double kSearchHeight = 44;
constexpr double kSearchPadX = 12;
constexpr double kGlyph = 20;
constexpr double kSearchGap = 8;
constexpr double kClearInk = 20;
constexpr double kRowPadX = 16;
constexpr double kRowPadY = 10;
constexpr double kFlagSize = 28;
constexpr double kRowGap = 12;
constexpr double kTrailingGap = 8;
constexpr double kCheck = 20;
constexpr double kDividerHeight = 0.5;
constexpr double kDividerInsetLeft = 56;
constexpr double kDividerInsetRight = 16;
constexpr int kListPadY = 4;

// The picker's own search plate: 44 high, fully rounded, the page colour.
class PickerSearchField : public QWidget {
 public:
  PickerSearchField(TextEditingController* query, QWidget* parent)
      : QWidget(parent),
        input_(new KitTextInput(query, &focus_, KitTextInput::Lines::single, this)),
        clear_(new InputGlyphButton(Icons::xCircle, IconStyle::regular, kGlyph, this)),
        query_(query) {
    setObjectName(QStringLiteral("country-picker-search"));
    setFixedHeight(static_cast<int>(kSearchHeight));
    input_->setTextStyle(TextStyles::body, [](const QWidget* w) { return colors(w).textPrimary; });
    input_->setHint(KitStrings::of(parent).kitCountryPickerSearch(),
                    [](const QWidget* w) { return kitColors(w).labelTertiary; });
    clear_->setObjectName(QStringLiteral("country-picker-clear"));
    clear_->setColor([](const QWidget* w) { return kitColors(w).labelTertiary; });
    clear_->setInkRadius(kClearInk);
    clear_->setAccessibleName(KitStrings::of(parent).kitCountryPickerClear());
    clear_->setOnTap([this] { query_->clear(); });
    QObject::connect(query_, &TextEditingController::changed, this, [this] { sync(); });
    sync();
  }
  ~PickerSearchField() override { delete input_; }

  KitTextInput* input() const { return input_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(pillPath(QRectF(rect())), colors(this).background);
    paintIcon(p, QRectF(kSearchPadX, (height() - kGlyph) / 2, kGlyph, kGlyph), Icons::magnifyingGlass, kGlyph,
              kitColors(this).labelSecondary);
  }
  void resizeEvent(QResizeEvent*) override { layoutChildren(); }

 private:
  void sync() {
    clear_->setVisible(!query_->text().isEmpty());
    layoutChildren();
  }
  void layoutChildren() {
    double right = width() - kSearchPadX;
    if (clear_->isVisibleTo(this)) {
      clear_->setGeometry(QRectF(right - kGlyph, (height() - kGlyph) / 2, kGlyph, kGlyph).toRect());
      right -= kGlyph + kSearchGap;
    }
    const double left = kSearchPadX + kGlyph + kSearchGap;
    const double lineH = input_->sizeHint().height();
    input_->setGeometry(QRectF(left, (height() - lineH) / 2, std::max(0.0, right - left), lineH).toRect());
  }

  FocusNode focus_;
  KitTextInput* input_;
  InputGlyphButton* clear_;
  TextEditingController* query_;
};

class CountryRow : public ToggleTarget {
 public:
  CountryRow(Country country, bool selected, bool divider, QWidget* parent)
      : ToggleTarget(ToggleKind::radio, parent), country_(std::move(country)), divider_(divider) {
    setChecked(selected);
    setObjectName(QStringLiteral("country-picker-row-") + country_.isoCode);
    setAccessibleName(localizedName(country_, parent) + QLatin1Char(' ') + country_.dialCode);
  }

  QSize sizeHint() const override {
    const double line = std::max(QFontMetricsF(kitFont(TextStyle{kFlagSize})).height(),
                                 QFontMetricsF(kitFont(this, TextStyles::body)).height());
    return QSize(360, static_cast<int>(std::ceil(line + 2 * kRowPadY)));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintInk(p, roundedRect(QRectF(rect()), 0));
    const auto k = kitColors(this);
    const QRectF content = QRectF(rect()).adjusted(kRowPadX, kRowPadY, -kRowPadX, -kRowPadY);
    const QFont flagFont = kitFont(TextStyle{kFlagSize});
    const double flagW = textWidth(country_.flag, flagFont);
    const TextOptions line{.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false};
    drawText(p, QRectF(content.left(), content.top(), flagW + 1, content.height()), country_.flag, flagFont,
             k.labelPrimary, line);
    double right = content.right();
    if (isChecked()) {
      paintIcon(p, QRectF(right - kCheck, content.center().y() - kCheck / 2, kCheck, kCheck), Icons::check,
                kCheck, colors(this).accent, IconStyle::bold);
      right -= kCheck + kTrailingGap;
    }
    const QFont body = kitFont(this, TextStyles::body);
    const double dialW = textWidth(country_.dialCode, body);
    drawText(p, QRectF(right - dialW, content.top(), dialW + 1, content.height()), country_.dialCode, body,
             k.labelSecondary, line);
    right -= dialW + kTrailingGap;
    const double nameLeft = content.left() + flagW + kRowGap;
    drawText(p, QRectF(nameLeft, content.top(), std::max(0.0, right - nameLeft), content.height()),
             localizedName(country_, this), body, k.labelPrimary, line);
    if (divider_) {
      p.fillRect(QRectF(kDividerInsetLeft, height() - kDividerHeight,
                        width() - kDividerInsetLeft - kDividerInsetRight, kDividerHeight),
                 colors(this).textDisabled);
    }
  }

 private:
  Country country_;
  bool divider_;
};

}  // namespace

CountryPickerContent::CountryPickerContent(std::optional<Country> current,
                                           std::function<void(const Country&)> onPicked, QWidget* parent)
    : QWidget(parent), current_(std::move(current)), onPicked_(std::move(onPicked)) {
  setObjectName(QStringLiteral("country-picker"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* searchRow = new QWidget(this);
  auto* searchLayout = new QVBoxLayout(searchRow);
  searchLayout->setContentsMargins(16, 4, 16, 12);
  auto* search = new PickerSearchField(&query_, this);
  input_ = search->input();
  searchLayout->addWidget(search);
  column->addWidget(searchRow);

  auto* scroll = new ScrollPageArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  list_ = new QWidget;
  list_->setAutoFillBackground(false);
  listLayout_ = new QVBoxLayout(list_);
  listLayout_->setContentsMargins(0, kListPadY, 0, kListPadY);
  listLayout_->setSpacing(0);
  setScrollPageWidget(scroll, list_);
  column->addWidget(scroll, 1);

  connect(&query_, &TextEditingController::changed, this, &CountryPickerContent::rebuildList);
  rebuildList();
}

void CountryPickerContent::rebuildList() {
  while (QLayoutItem* item = listLayout_->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  shown_.clear();
  const QList<Country> matches = matchingCountries(query_.text(), isRussianUi(this));
  if (matches.isEmpty()) {
    auto* empty = new KitLabel(
        KitStrings::of(this).kitCountryPickerNotFound(), TextStyles::body,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, list_);
    empty->setObjectName(QStringLiteral("country-picker-empty"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setMaxLines(0);
    auto* holder = new QWidget(list_);
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(16, 24, 16, 24);
    holderLayout->addWidget(empty);
    listLayout_->addWidget(holder);
  }
  for (int i = 0; i < matches.size(); ++i) {
    const Country& country = matches[i];
    const bool selected = current_ && *current_ == country;
    auto* row = new CountryRow(country, selected, i + 1 < matches.size(), list_);
    row->setOnTap([this, country] {
      if (onPicked_) onPicked_(country);
    });
    listLayout_->addWidget(row);
    shown_ << country.isoCode;
  }
  listLayout_->addStretch(1);
}

QCoro::Task<std::optional<Country>> showCountryPickerSheet(QWidget* context, std::optional<Country> current) {
  const QString title = KitStrings::of(context).kitCountryPickerTitle();
  SheetContentBuilder build = [current](QWidget* sheet) -> QWidget* {
    auto* content = new CountryPickerContent(current, nullptr, sheet);
    QPointer<CountryPickerContent> guard(content);
    // The row closes the sheet it lies in with its country.
    auto pick = [guard](const Country& country) {
      if (guard) closeHalvorenSheet(guard.data(), country);
    };
    content->setOnPicked(pick);
    return content;
  };
  co_return co_await showHalvorenSheet<Country>(context, std::move(build), title, kHeightFactor);
}

}  // namespace halvoren
