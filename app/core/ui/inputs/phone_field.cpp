#include "app/core/ui/inputs/phone_field.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_shadow.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/inputs/focus_node.h"
#include "app/core/ui/inputs/input_icons.h"
#include "app/core/ui/inputs/kit_text_input.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace halvoren {

namespace {

// A number typed or pasted with its trunk prefix or calling code ("8 999 …", "+7 999 …") has more digits than
// the mask holds; reading it as normalizeToE164 does keeps the national number instead of its first digits.
InputFormatter nationalNumberFormatter(const Country& country) {
  return [country](const TextEditingValue&, const TextEditingValue& next) {
    const auto digits = std::count_if(next.text.cbegin(), next.text.cend(),
                                      [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    if (digits <= country.maxLength) return next;
    const QString national = normalizeToE164(next.text, country).mid(country.dialCode.size());
    return TextEditingValue{national, static_cast<int>(national.size())};
  };
}

constexpr double kPlateHeight = 52;
constexpr double kPhoneFieldRadius = 26;
constexpr double kPhoneFieldPadX = 16;
constexpr double kBorder = 1.5;
constexpr double kPhoneFieldGap = 12;
constexpr double kSeparatorWidth = 1;
constexpr double kSeparatorHeight = 24;
constexpr double kDialGap = 8;
constexpr double kTrailing = 24;
constexpr double kFlagSize = 22;
constexpr double kFlagCaretGap = 6;
constexpr double kCaret = 16;
constexpr double kErrorGap = 6;
constexpr double kErrorPadX = 4;
constexpr TextStyle kDialStyle{17, QFont::DemiBold, -0.43};

// The flag and caret; its geometry is the 52 px high box they are centred in.
class CountryButton : public TapTarget {
 public:
  explicit CountryButton(PhoneField* field) : TapTarget(field), field_(field) {}

  double contentWidth() const {
    return textWidth(field_->country().flag, kitFont(TextStyle{kFlagSize})) + kFlagCaretGap + kCaret;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintInk(p, roundedRect(QRectF(rect()), 0));
    const QFont flagFont = kitFont(TextStyle{kFlagSize});
    const double flagW = textWidth(field_->country().flag, flagFont);
    const double left = (width() - contentWidth()) / 2;
    drawText(p, QRectF(left, 0, flagW + 1, height()), field_->country().flag, flagFont,
             kitColors(this).labelPrimary,
             {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
    paintIcon(p, QRectF(left + flagW + kFlagCaretGap, (height() - kCaret) / 2, kCaret, kCaret),
              InputIcons::caretDown, kCaret, kitColors(this).labelSecondary);
  }

 private:
  PhoneField* field_;
};

}  // namespace

// The plate under the button and the input: it casts the soft shadow (without shadowing the error line) and
// paints through the field, which holds what it shows.
class PhoneFieldPlate : public QWidget {
 public:
  explicit PhoneFieldPlate(PhoneField* field) : QWidget(field), field_(field) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    field_->paintPlate(p);
  }

 private:
  PhoneField* field_;
};

PhoneField::PhoneField(TextEditingController* controller, Country country, QWidget* parent)
    : QWidget(parent),
      country_(std::move(country)),
      formatter_(country_.mask, country_.maxLength),
      focusNode_(std::make_unique<FocusNode>()),
      countryButton_(nullptr),
      input_(nullptr),
      error_(new KitLabel(
          QString(), TextStyles::caption, [](const QWidget* w) { return colors(w).error; }, this)),
      plate_(new PhoneFieldPlate(this)) {
  setObjectName(QStringLiteral("phone-field"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setKitShadow(plate_, KitShadow{QColor(0, 0, 0, 10), {0, 2}, 4});
  plate_->lower();
  countryButton_ = new CountryButton(this);
  countryButton_->setObjectName(QStringLiteral("phone-field-country-button"));
  input_ = new KitTextInput(controller, focusNode_.get(), KitTextInput::Lines::single, this);
  input_->setTextStyle(TextStyles::body, [](const QWidget* w) {
    return w->isEnabled() ? colors(w).textPrimary : kitColors(w).labelTertiary;
  });
  input_->setHint(country_.mask, [](const QWidget* w) { return kitColors(w).labelTertiary; });
  input_->setAccessiblePrefix(country_.dialCode);
  input_->setFormatters({nationalNumberFormatter(country_), formatter_.asFormatter()});
  input_->editor()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  error_->setObjectName(QStringLiteral("phone-field-error"));
  error_->setMaxLines(0);
  error_->hide();
  syncCountryButton();
}

PhoneField::~PhoneField() {
  delete input_;
  input_ = nullptr;
}

void PhoneField::setCountry(const Country& country) {
  const bool newMask = country.mask != formatter_.mask() || country.maxLength != formatter_.maxLength();
  country_ = country;
  if (newMask) formatter_ = PhoneMaskFormatter(country.mask, country.maxLength);
  input_->setFormatters({nationalNumberFormatter(country_), formatter_.asFormatter()});
  input_->setHint(country_.mask, [](const QWidget* w) { return kitColors(w).labelTertiary; });
  input_->setAccessiblePrefix(country_.dialCode);
  layoutChildren();
  plate_->update();
  countryButton_->update();
}

void PhoneField::setOnCountryTap(std::function<void()> onCountryTap) {
  onCountryTap_ = std::move(onCountryTap);
  syncCountryButton();
}

void PhoneField::setErrorText(std::optional<QString> errorText) {
  errorText_ = std::move(errorText);
  error_->setText(errorText_.value_or(QString()));
  error_->setVisible(errorText_.has_value());
  updateGeometry();
  layoutChildren();
  plate_->update();
}

void PhoneField::setOnSubmitted(std::function<void(const QString&)> onSubmitted) {
  input_->setOnSubmitted(std::move(onSubmitted));
}

void PhoneField::setCountryButtonLabel(const QString& label) {
  countryButtonLabel_ = label;
  syncCountryButton();
}

void PhoneField::setLabelledBy(KitLabel* label) { input_->setLabelledBy(label); }

void PhoneField::syncCountryButton() {
  // The button is inert (no touch response, no button role) while the field is disabled.
  const bool tappable = isEnabled() && onCountryTap_;
  if (tappable) {
    countryButton_->setOnTap([this] {
      if (onCountryTap_) onCountryTap_();
    });
  } else {
    countryButton_->setOnTap(nullptr);
  }
  countryButton_->setAccessibleName(tappable ? countryButtonLabel_ : QString());
  // A disabled target is drawn dimmed by the kit; this one keeps its look and only stops reacting.
  countryButton_->setEnabled(true);
  countryButton_->setAttribute(Qt::WA_TransparentForMouseEvents, !tappable);
  countryButton_->setFocusPolicy(tappable ? Qt::TabFocus : Qt::NoFocus);
}

double PhoneField::dialCodeWidth() const { return textWidth(country_.dialCode, kitFont(this, kDialStyle)); }

int PhoneField::heightForWidth(int width) const {
  double h = kPlateHeight;
  if (errorText_)
    h += kErrorGap + error_->heightForWidth(static_cast<int>(std::max(1.0, width - 2 * kErrorPadX)));
  return static_cast<int>(std::ceil(h));
}

QSize PhoneField::sizeHint() const { return QSize(343, heightForWidth(343)); }

QSize PhoneField::minimumSizeHint() const { return QSize(200, heightForWidth(200)); }

void PhoneField::resizeEvent(QResizeEvent*) { layoutChildren(); }

void PhoneField::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) {
    syncCountryButton();
    plate_->update();
  }
  QWidget::changeEvent(event);
}

void PhoneField::layoutChildren() {
  if (!input_) return;
  plate_->setGeometry(0, 0, width(), static_cast<int>(kPlateHeight));
  const auto* button = static_cast<CountryButton*>(countryButton_);
  const double buttonW = button->contentWidth();
  countryButton_->setGeometry(QRectF(kPhoneFieldPadX, 0, buttonW, kPlateHeight).toRect());
  const double dialLeft = kPhoneFieldPadX + buttonW + kPhoneFieldGap + kSeparatorWidth + kPhoneFieldGap;
  const double inputLeft = dialLeft + dialCodeWidth() + kDialGap;
  const double inputRight = width() - kPhoneFieldPadX - kTrailing - kPhoneFieldGap;
  const double lineH = input_->sizeHint().height();
  input_->setGeometry(
      QRectF(inputLeft, (kPlateHeight - lineH) / 2, std::max(0.0, inputRight - inputLeft), lineH).toRect());
  const int errorW = static_cast<int>(std::max(0.0, width() - 2 * kErrorPadX));
  error_->setGeometry(
      QRectF(kErrorPadX, kPlateHeight + kErrorGap, errorW, error_->heightForWidth(errorW)).toRect());
}

void PhoneField::paintPlate(QPainter& p) {
  const auto c = colors(this);
  const auto k = kitColors(this);
  const QRectF plate(0, 0, width(), kPlateHeight);
  p.fillPath(roundedRect(plate, kPhoneFieldRadius), c.surface);
  if (errorText_) {
    p.setPen(QPen(c.error, kBorder));
    p.drawPath(
        roundedRect(plate.adjusted(kBorder / 2, kBorder / 2, -kBorder / 2, -kBorder / 2), kPhoneFieldRadius));
  }
  const double separatorLeft = countryButton_->geometry().right() + 1 + kPhoneFieldGap;
  p.fillRect(QRectF(separatorLeft, (kPlateHeight - kSeparatorHeight) / 2, kSeparatorWidth, kSeparatorHeight),
             k.fillTertiary);
  const QColor textColor = isEnabled() ? c.textPrimary : k.labelTertiary;
  const double dialLeft = separatorLeft + kSeparatorWidth + kPhoneFieldGap;
  const QRect inputBox = input_->geometry();
  drawText(p, QRectF(dialLeft, inputBox.top(), dialCodeWidth() + 1, inputBox.height()), country_.dialCode,
           kitFont(this, kDialStyle), textColor,
           {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
  const QRectF trailing(width() - kPhoneFieldPadX - kTrailing, (kPlateHeight - kTrailing) / 2, kTrailing,
                        kTrailing);
  if (errorText_) {
    paintIcon(p, trailing, Icons::xCircle, kTrailing, c.error);
  } else {
    paintIcon(p, trailing, InputIcons::phone, kTrailing, k.labelSecondary);
  }
}

}  // namespace halvoren
