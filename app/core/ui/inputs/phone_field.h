// PhoneField: a phone number entry: a country button (flag and caret) that opens the country picker, the
// country's dialling code, and an input that formats the national digits with the country's mask as the user
// types. The screen owns the controller (the formatted national number) and the selected country, and turns
// the entry into an international number with normalizeToE164 (country.h).
//
//   TextEditingController phone_;
//   auto* field = new PhoneField(&phone_, russia, this);
//   field->setOnCountryTap([this] { pickCountry(); });      // showCountryPickerSheet, then setCountry
//   field->setCountryButtonLabel(u"Choose country, currently selected: "_s + localizedName(country, this));
//   field->setErrorText(u"Enter the full number"_s);
//   field->setLabelledBy(title);                             // read as "Your phone number, +7"
//
// Keys: "phone-field-country-button", "phone-field-error"; the editor is input()->editor().
// UI thread only. The controller must outlive the field; the focus node is the field's own.
#pragma once

#include "app/core/ui/inputs/country.h"
#include "app/core/ui/inputs/phone_mask_formatter.h"

#include <QtWidgets/QWidget>

class QPainter;

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class FocusNode;
class PhoneFieldPlate;
class KitLabel;
class KitTextInput;
class TapTarget;
class TextEditingController;

class PhoneField : public QWidget {
  Q_OBJECT

 public:
  PhoneField(TextEditingController* controller, Country country, QWidget* parent = nullptr);
  ~PhoneField() override;

  // A country with another mask or length gets a new formatter; the text is left as it is.
  void setCountry(const Country& country);
  void setOnCountryTap(std::function<void()> onCountryTap);
  void setErrorText(std::optional<QString> errorText);
  void setOnSubmitted(std::function<void(const QString&)> onSubmitted);
  void setCountryButtonLabel(const QString& label);
  // The visible label the field stands under names its editor for screen readers, followed by the dialling
  // code; the mask describes it.
  void setLabelledBy(KitLabel* label);

  Country country() const { return country_; }
  FocusNode* focusNode() const { return focusNode_.get(); }
  KitTextInput* input() const { return input_; }
  TapTarget* countryButton() const { return countryButton_; }
  const PhoneMaskFormatter& formatter() const { return formatter_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  friend class PhoneFieldPlate;

  void paintPlate(QPainter& painter);
  void syncCountryButton();
  void layoutChildren();
  double dialCodeWidth() const;

  Country country_;
  PhoneMaskFormatter formatter_;
  std::unique_ptr<FocusNode> focusNode_;
  TapTarget* countryButton_;
  KitTextInput* input_;
  KitLabel* error_;
  std::function<void()> onCountryTap_;
  std::optional<QString> errorText_;
  QString countryButtonLabel_;
  QWidget* plate_;
};

}  // namespace halvoren
