// The small views that frame the stages of a public form: PublicFormStageList (the scrolling column every
// stage is laid out in, headed by the form's banner and the event card) and PublicFormEventBriefCard (the
// event the form registers for; tapping it opens the event's public poster). Also the texts of the
// registration gate and the dates of an event brief. The stages' centred messages are the kit's
// CentredMessage.
//
//   auto* list = new PublicFormStageList(container, {.slug = slug, .eventBrief = brief, .bannerUrl = banner});
//   list->column()->addWidget(stageTitle);
//
// UI thread only (the text functions are pure).
#pragma once

#include "app/features/church/domain/church_showcase.h"

#include "foundation/di/provider_container.h"
#include "foundation/time/date_time.h"

#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace halvoren {

class FormsFillStrings;

struct PublicFormGateTexts {
  QString title;
  QString text;
  bool operator==(const PublicFormGateTexts&) const = default;
};

// The title and text of a registration that is not open; the opening time as "d MMMM, HH:mm" in local time.
PublicFormGateTexts publicFormGateTexts(const FormsFillStrings& texts,
                                        const PublicFormRegistration& registration, const QLocale& locale);

// "d MMMM, HH:mm" of the instant in local time.
QString publicFormDayTime(const foundation::DateTime& instant, const QLocale& locale);

// The dates of an event brief in local time: none without a start; the start as "d MMMM, HH:mm" without an
// end or on one day; "12–14 May" within a month; "30 May – 2 June" otherwise.
std::optional<QString> formatBriefDates(const PublicFormEventBriefView& brief, const QLocale& locale);

struct PublicFormStageArgs {
  QString slug;
  std::optional<PublicFormEventBriefView> eventBrief;
  std::optional<QString> bannerUrl;
};

class PublicFormStageList : public QWidget {
  Q_OBJECT

 public:
  PublicFormStageList(foundation::ProviderContainer& container, PublicFormStageArgs args,
                      QWidget* parent = nullptr);
  // Where the stage adds its own views, below the banner and the event card.
  QVBoxLayout* column() const { return column_; }
  QWidget* columnWidget() const { return columnWidget_; }

 private:
  QScrollArea* area_ = nullptr;
  QWidget* columnWidget_ = nullptr;
  QVBoxLayout* column_ = nullptr;
};

class PublicFormEventBriefCard : public QWidget {
  Q_OBJECT

 public:
  PublicFormEventBriefCard(foundation::ProviderContainer& container, const QString& slug,
                           const PublicFormEventBriefView& brief, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* tap_ = nullptr;
};

}  // namespace halvoren
