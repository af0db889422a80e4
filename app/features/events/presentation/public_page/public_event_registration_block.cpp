#include "app/features/events/presentation/public_page/public_event_registration_block.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/tap_target.h"
#include "app/features/events/presentation/public_page/public_event_labels.h"
#include "app/features/events/presentation/public_page/public_icon.h"
#include "app/features/events/presentation/public_page/public_panel.h"
#include "app/l10n/events_public_strings.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

class PublicRegisterCta : public TapTarget {
 public:
  explicit PublicRegisterCta(QWidget* parent) : TapTarget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = roundedRect(QRectF(rect()), 16);
    p.fillPath(shape, colors(this).accent);
    QColor chevron = colors(this).onAccent;
    chevron.setAlphaF(0.7);
    paintIcon(p, QRectF(width() - 36, (height() - 20) / 2.0, 20, 20), Icons::caretRight, 20, chevron);
    paintInk(p, shape);
  }
};

QCoro::Task<> pushPublicForm(foundation::ProviderContainer* container, QPointer<QWidget> context,
                             QString location) {
  if (!context) co_return;
  co_await adaptivePush(*container, context, location);
}

// The member registered already: when it was sent, and "Register again" when the form takes another.
QWidget* alreadyRegisteredPanel(const events::PublicEventRegistrationInfo& info, const EventsPublicStrings& t,
                                const std::function<void(qint64)>& openForm, QWidget* owner) {
  auto* box = new PublicPanel(owner);
  box->setObjectName(u"public-event-register-done"_s);
  auto* inner = new QVBoxLayout(box);
  inner->setContentsMargins(16, 12, 16, 12);
  auto* row = new QHBoxLayout();
  row->setSpacing(8);
  row->addWidget(new PublicIcon(Icons::checkCircle, 20, box), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout();
  texts->addWidget(publicEventLabel(
      t.eventsPublicAlreadyRegistered(), TextStyles::calloutSemibold,
      [](const QWidget* w) { return kitColors(w).labelPrimary; }, box));
  const QString sent =
      QLocale(textsLocaleName(owner->parentWidget() ? owner->parentWidget() : owner))
          .toString(info.mySubmission->submittedAt.toLocal().toQDateTime().date(), u"d MMMM yyyy"_s);
  texts->addWidget(publicEventLabel(
      t.eventsPublicSent(sent), TextStyles::footnote,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, box));
  row->addLayout(texts, 1);
  inner->addLayout(row);
  if (publicRegistrationOffersAgain(info)) {
    inner->addSpacing(12);
    auto* again = new SecondaryButton(t.eventsPublicRegisterAgain(), box);
    again->setObjectName(u"public-event-register-again"_s);
    const qint64 formId = *info.formId;
    again->setOnPressed([openForm, formId] { openForm(formId); });
    inner->addWidget(again);
  }
  return box;
}

// The call to register while registration is open.
QWidget* registerCta(const events::PublicEventRegistrationInfo& info, const EventsPublicStrings& t,
                     const std::function<void(qint64)>& openForm, QWidget* owner) {
  auto* cta = new PublicRegisterCta(owner);
  cta->setObjectName(u"public-event-register-cta"_s);
  auto* inner = new QVBoxLayout(cta);
  inner->setContentsMargins(16, 12, 48, 12);
  inner->setSpacing(2);
  inner->addWidget(publicEventLabel(
      t.eventsPublicRegister(), TextStyles::headline, [](const QWidget* w) { return colors(w).onAccent; },
      cta));
  inner->addWidget(publicEventLabel(
      t.eventsPublicRegisterNote(), TextStyles::footnote,
      [](const QWidget* w) {
        QColor c = colors(w).onAccent;
        c.setAlphaF(0.8);
        return c;
      },
      cta));
  const qint64 formId = *info.formId;
  cta->setOnTap([openForm, formId] { openForm(formId); });
  return cta;
}

}  // namespace

PublicEventRegistrationBlock::PublicEventRegistrationBlock(foundation::ProviderContainer& container,
                                                           QString slug,
                                                           const events::PublicEventRegistrationInfo& info,
                                                           const PublicEventTimeFormat& format,
                                                           QWidget* parent)
    : QWidget(parent) {
  const EventsPublicStrings t = EventsPublicStrings::of(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  foundation::ProviderContainer* c = &container;
  QPointer<QWidget> self(this);
  const auto openForm = [c, self, slug](qint64 formId) {
    foundation::spawn(pushPublicForm(c, self, AppRoutes::churchFormFillPath(slug, formId)),
                      publicEventArea());
  };
  switch (publicRegistrationState(info)) {
    case PublicRegistrationState::alreadyRegistered: {
      column->addWidget(alreadyRegisteredPanel(info, t, openForm, this));
      break;
    }
    case PublicRegistrationState::open: {
      column->addWidget(registerCta(info, t, openForm, this));
      break;
    }
    case PublicRegistrationState::closed: {
      auto* box = new PublicPanel(this);
      box->setObjectName(u"public-event-register-closed"_s);
      auto* inner = new QVBoxLayout(box);
      inner->setContentsMargins(16, 12, 16, 12);
      inner->addWidget(publicEventLabel(
          publicRegistrationClosedNote(info, container.read(foundation::clockProvider)->now(), format, t),
          TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelSecondary; }, box));
      column->addWidget(box);
      break;
    }
  }
}

}  // namespace halvoren
