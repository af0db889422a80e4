// PublicFormNextSteps: where a visitor who has just sent a public form can go next: the programme of the event
// the form registers for, the organization's public page (named once its showcase is loaded) and up to three
// of its other public forms, with the submission badge on those already sent.
//
//   column->addWidget(new PublicFormNextSteps(container, {.slug = slug, .formId = 7, .eventBrief = brief}));
//
// Keys "public-form-next-event", "public-form-next-org", "public-form-next-forms",
// "public-form-next-form-<id>". UI thread only; the container outlives the view.
#pragma once

#include "app/features/church/domain/church_showcase.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtWidgets/QWidget>

#include <optional>

class QVBoxLayout;

namespace halvoren {

struct PublicFormNextStepsArgs {
  QString slug;
  qint64 formId = 0;
  std::optional<PublicFormEventBriefView> eventBrief;
};

// The other forms to offer: the showcase's cards without this one, the first three in order.
QList<PublicFormCard> publicFormOtherForms(const QList<PublicFormCard>& cards, qint64 formId);

// The programme row's subtitle: the brief's dates and trimmed venue joined by " · ", else the event's title.
QString publicFormEventSubtitle(const PublicFormEventBriefView& brief, const QLocale& locale);

class PublicFormNextSteps : public QWidget {
  Q_OBJECT

 public:
  PublicFormNextSteps(foundation::ProviderContainer& container, PublicFormNextStepsArgs args,
                      QWidget* parent = nullptr);

 private:
  void render();

  foundation::ConsumerScope scope_;
  PublicFormNextStepsArgs args_;
  std::optional<ChurchShowcase> shownShowcase_;
  bool rendered_ = false;
  QVBoxLayout* layout_ = nullptr;
  QWidget* content_ = nullptr;
};

}  // namespace halvoren
