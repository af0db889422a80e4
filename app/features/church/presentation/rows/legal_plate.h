// LegalPlate: the legal footer of a church's public page: a hairline, then the organisation's normalised
// legal name, "OGRN <number>" and "INN <number>" joined by " · " (each only when it has a value, the line only
// when one has), then always the line saying who keeps the page and where it is hosted.
//
//   layout->addWidget(new LegalPlate(showcase.legal, this));   // no legal block: the hosted-on line alone
//
// UI thread only.
#pragma once

#include "app/features/church/domain/church_showcase.h"

#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class KitLabel;

// The identity line: the parts that have a value joined by " · ", or an empty text when none has.
// `ogrnLabel` and `innLabel` are the words put before the numbers ("OGRN", "INN").
QString legalPlateIdentityLine(const ShowcaseLegal& legal, const QString& ogrnLabel, const QString& innLabel);

class LegalPlate : public QWidget {
  Q_OBJECT

 public:
  explicit LegalPlate(const std::optional<ShowcaseLegal>& legal, QWidget* parent = nullptr);

  // The identity line shown, or none when there is no such line.
  std::optional<QString> identityText() const;
  QString hostedText() const;

 private:
  KitLabel* identity_ = nullptr;
  KitLabel* hosted_ = nullptr;
};

}  // namespace halvoren
