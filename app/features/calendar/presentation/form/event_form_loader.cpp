#include "app/features/calendar/presentation/form/event_form_loader.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/spinner.h"
#include "app/features/calendar/application/calendar_providers.h"
#include "app/features/calendar/domain/calendar_exception.h"
#include "app/features/calendar/presentation/form/event_form_screen.h"
#include "app/l10n/calendar_form_strings.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

EventFormLoader::EventFormLoader(foundation::ProviderContainer& container, qint64 eventId, QWidget* parent)
    : QWidget(parent), container_(container), scope_(container, this), eventId_(eventId) {
  setObjectName(u"calendar-event-form-loader"_s);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  QPointer<EventFormLoader> self(this);
  scope_.watch(
      calendarEventProvider(eventId_), [self](const foundation::AsyncValue<CalendarEventDetail>& value) {
        if (!self || self->formShown_) return;
        if (const CalendarEventDetail* event = value.valueOrNull()) {
          self->formShown_ = true;
          self->show(new EventFormScreen(
              self->container_, EventFormArgs{.seed = std::make_shared<const CalendarEventDetail>(*event)}));
          return;
        }
        if (value.hasError()) {
          const CalendarFormStrings s = CalendarFormStrings::of(self);
          QString message = s.calendarFormLoadFailed();
          try {
            std::rethrow_exception(value.error());
          } catch (const CalendarException& e) {
            if (e.message() && !e.message()->isEmpty()) message = *e.message();
          } catch (...) {
          }
          auto* label = new KitLabel(message, TextStyles::body,
                                     [](const QWidget* w) { return kitColors(w).labelSecondary; });
          label->setObjectName(u"calendar-event-form-load-error"_s);
          label->setMaxLines(0);
          label->setAlignment(Qt::AlignCenter);
          label->setContentsMargins(32, 32, 32, 32);
          self->show(label);
          return;
        }
        auto* spinner = new Spinner;
        spinner->setFixedSize(28, 28);
        auto* holder = new QWidget;
        auto* centre = new QVBoxLayout(holder);
        centre->addWidget(spinner, 0, Qt::AlignCenter);
        self->show(holder);
      });
}

void EventFormLoader::show(QWidget* content) {
  delete content_;
  content_ = content;
  layout_->addWidget(content_);
  content_->show();
}

}  // namespace halvoren
