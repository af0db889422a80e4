#include "app/features/events/presentation/session/session_body.h"

#include "app/core/auth/media_urls.h"
#include "app/core/config/config_providers.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/features/events/domain/schedule/schedule_texts.h"
#include "app/features/events/domain/schedule/session_types.h"
#include "app/features/events/presentation/day_view/schedule_session_row.h"
#include "app/features/events/presentation/session/event_location_details.h"
#include "app/features/events/presentation/session/session_materials_section.h"
#include "app/features/events/presentation/session/session_sign_up_block.h"
#include "app/features/events/presentation/session/session_speaker_row.h"
#include "app/l10n/events_schedule_strings.h"
#include "app/l10n/events_session_strings.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr TextStyle kSessionTitleStyle{24, QFont::Bold};

class SessionKindIcon : public QWidget {
 public:
  SessionKindIcon(char32_t glyph, QWidget* parent) : QWidget(parent), glyph_(glyph) {
    setFixedSize(14, 14);
    setObjectName(u"session-type-icon"_s);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintIcon(p, QRectF(rect()), glyph_, 14, kitColors(this).labelSecondary);
  }

 private:
  char32_t glyph_;
};

KitLabel* sessionSectionTitle(const QString& text, QWidget* parent) {
  auto* label = new KitLabel(
      text, TextStyles::footnoteMedium, [](const QWidget* w) { return kitColors(w).labelSecondary; }, parent);
  label->setContentsMargins(8, 0, 0, 0);
  return label;
}

void addSessionSection(QVBoxLayout* column, const QString& title, QWidget* card) {
  column->addSpacing(20);
  column->addWidget(sessionSectionTitle(title, card->parentWidget()));
  column->addSpacing(8);
  column->addWidget(card);
}

// The hall's row: its name in semibold and, when it has any, its details under it. Not tappable.
QWidget* sessionLocationRow(foundation::ProviderContainer& container, const EventLocation& hall,
                            QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(u"session-location-"_s + QString::number(hall.id));
  auto* column = new QVBoxLayout(row);
  column->setContentsMargins(16, 12, 16, 12);
  column->setSpacing(0);
  auto* name = new KitLabel(
      hall.name, TextStyles::headline, [](const QWidget* w) { return kitColors(w).labelPrimary; }, row);
  name->setMaxLines(2);
  column->addWidget(name);
  if (locationHasContent(hall)) {
    column->addSpacing(8);
    column->addWidget(new EventLocationDetails(container, hall, row));
  }
  return row;
}

// The line above the title: the kind's icon, the time and the kind.
QWidget* sessionMetaLine(const EventsScheduleStrings& texts, const EventSession& session, QWidget* owner) {
  auto* meta = new QWidget(owner);
  auto* metaRow = new QHBoxLayout(meta);
  metaRow->setContentsMargins(0, 0, 0, 0);
  metaRow->setSpacing(6);
  const std::optional<char32_t> glyph = sessionTypeIcon(session.type);
  const std::optional<QString> kind = knownSessionTypeLabel(texts, session.type);
  if (glyph && kind) metaRow->addWidget(new SessionKindIcon(*glyph, meta), 0, Qt::AlignVCenter);
  QString metaText = sessionTimeRange(session, texts.localeName());
  if (kind) metaText += u" · "_s + *kind;
  auto* metaLabel = new KitLabel(
      metaText, TextStyles::footnoteMedium, [](const QWidget* w) { return kitColors(w).labelSecondary; },
      meta);
  metaLabel->setObjectName(u"session-meta"_s);
  metaRow->addWidget(metaLabel, 1);
  return meta;
}

// The parts of a session, each opening its own page.
void addSessionParts(QVBoxLayout* column, const SessionBodyArgs& args, const EventsSessionStrings& t,
                     QWidget* owner) {
  const EventSession& session = args.session;
  QList<QWidget*> rows;
  for (const EventSession& part : session.parts) {
    auto* row = new ScheduleSessionRow(part, args.schedule);
    row->setState({.timeState = ScheduleTimeState::upcoming});
    const auto onOpenPart = args.onOpenPart;
    row->setOnOpen([onOpenPart](const EventSession& s) {
      if (onOpenPart) onOpenPart(s.id);
    });
    rows.append(row);
  }
  auto* card = new HalvorenFormCard(rows, owner);
  card->setObjectName(u"session-parts"_s);
  addSessionSection(column, t.eventsSessionParts(), card);
}

// The session's hosts and speakers, each in a card of its own with their photos.
void addSessionPeople(QVBoxLayout* column, foundation::ProviderContainer& container,
                      const SessionBodyArgs& args, const EventsSessionStrings& t, QWidget* owner) {
  const EventSession& session = args.session;
  const AppEnvironment environment = container.read(appEnvironmentProvider);
  const MediaUrlBases bases{environment.apiBaseUrl(), environment.cdnBaseUrl()};
  const SpeakerPhotoUrl photoUrl = [bases](const std::optional<QString>& key, int size) {
    return eventMediaThumbUrl(key, size, bases);
  };
  const auto speakerCard = [&](const QList<EventSpeaker>& speakers, const QString& key) {
    QList<QWidget*> rows;
    for (const EventSpeaker& speaker : speakers) rows.append(new SessionSpeakerRow(speaker, photoUrl));
    auto* card = new HalvorenFormCard(rows, owner);
    card->setObjectName(key);
    return card;
  };
  const QList<EventSpeaker> hosts = args.schedule.hostsOf(session);
  if (!hosts.isEmpty())
    addSessionSection(column, t.eventsSessionHosts(), speakerCard(hosts, u"session-hosts"_s));
  const QList<EventSpeaker> speakers = args.schedule.speakersOf(session);
  if (!speakers.isEmpty())
    addSessionSection(column, t.eventsSessionSpeakers(), speakerCard(speakers, u"session-speakers"_s));
}

}  // namespace

SessionBody::SessionBody(foundation::ProviderContainer& container, SessionBodyArgs args, QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"session-body"_s);
  const EventsScheduleStrings texts = EventsScheduleStrings::of(parent ? parent : this);
  const EventsSessionStrings t = EventsSessionStrings::of(parent ? parent : this);
  const EventSession& session = args.session;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  column->addWidget(sessionMetaLine(texts, session, this));

  column->addSpacing(4);
  auto* title = new KitLabel(
      session.title, kSessionTitleStyle, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
  title->setMaxLines(6);
  title->setObjectName(u"session-title"_s);
  column->addWidget(title);

  if (session.description && !session.description->isEmpty()) {
    column->addSpacing(12);
    auto* description = new KitLabel(
        *session.description, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; },
        this);
    description->setMaxLines(200);
    description->setObjectName(u"session-description"_s);
    column->addWidget(description);
  }

  if (session.isRegisterable())
    column->addWidget(new SessionSignUpBlock(container, args.eventId, session, args.registration, this));

  if (!session.parts.isEmpty()) addSessionParts(column, args, t, this);

  addSessionPeople(column, container, args, t, this);

  if (const EventLocation* hall = args.schedule.locationById(session.effectiveLocationId)) {
    auto* card = new HalvorenFormCard({sessionLocationRow(container, *hall, this)}, this);
    addSessionSection(column, t.eventsSessionHall(), card);
  }

  column->addWidget(new SessionMaterialsSection(container, args.eventId, session.id, this));
}

}  // namespace halvoren
