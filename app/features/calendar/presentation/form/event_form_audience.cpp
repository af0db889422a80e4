// EventFormScreen: the audience row's summary and the lists it names the audience from. The rest of the form
// is in event_form_screen.cpp.
#include "app/features/calendar/application/calendar_providers.h"
#include "app/features/calendar/presentation/form/event_form_parts.h"
#include "app/features/calendar/presentation/form/event_form_screen.h"
#include "app/l10n/calendar_form_strings.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>

namespace halvoren {

using namespace Qt::StringLiterals;

QString EventFormScreen::audienceSummary(const EventAudience& audience) {
  const CalendarFormStrings s = CalendarFormStrings::of(this);
  const QString dash = u" — "_s;
  if (audience.isNone()) return s.calendarFormAudienceNone();
  if (!audience.as<EventAudienceCustom>()) watchAudienceLists();
  if (const auto* named = audience.as<EventAudienceNamed>()) {
    std::optional<QString> name = named->name;
    if (!name && parts_->audiences) {
      for (const NamedAudience& a : *parts_->audiences) {
        if (a.id == named->audienceId) name = a.name;
      }
    }
    if (name) return *name + dash + s.calendarFormAudienceNamedKind();
  }
  if (const auto* collective = audience.as<EventAudienceCollective>()) {
    const bool ministry = collective->ownerType == u"MINISTRY"_s;
    std::optional<QString> name = collective->name;
    if (!name && ministry && parts_->ministries) {
      for (const Ministry& m : *parts_->ministries) {
        if (m.id == collective->ownerId) name = m.name;
      }
    }
    if (!name && !ministry && parts_->groups) {
      for (const SmallGroup& g : *parts_->groups) {
        if (g.id == collective->ownerId) name = g.name;
      }
    }
    if (name) {
      return *name + dash +
             (ministry ? s.calendarFormAudienceMinistryKind() : s.calendarFormAudienceGroupKind());
    }
  }
  return s.calendarFormAudienceCustom();
}

void EventFormScreen::watchAudienceLists() {
  if (parts_->watchingAudienceLists) return;
  parts_->watchingAudienceLists = true;
  QPointer<EventFormScreen> self(this);
  // Deferred: a watch fires at once, and this runs inside a render.
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->scope_.watch(
        workspaceAudiencesProvider, [self](const foundation::AsyncValue<QList<NamedAudience>>& v) {
          if (!self) return;
          const QList<NamedAudience>* loaded = v.valueOrNull();
          self->parts_->audiences = loaded ? std::optional<QList<NamedAudience>>(*loaded) : std::nullopt;
          self->render();
        });
    self->scope_.watch(
        ministriesListControllerProvider, [self](const foundation::AsyncValue<QList<Ministry>>& v) {
          if (!self) return;
          const QList<Ministry>* loaded = v.valueOrNull();
          self->parts_->ministries = loaded ? std::optional<QList<Ministry>>(*loaded) : std::nullopt;
          self->render();
        });
    self->scope_.watch(
        groupsListControllerProvider, [self](const foundation::AsyncValue<QList<SmallGroup>>& v) {
          if (!self) return;
          const QList<SmallGroup>* loaded = v.valueOrNull();
          self->parts_->groups = loaded ? std::optional<QList<SmallGroup>>(*loaded) : std::nullopt;
          self->render();
        });
  });
}

}  // namespace halvoren
