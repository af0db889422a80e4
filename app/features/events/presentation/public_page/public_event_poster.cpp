#include "app/features/events/presentation/public_page/public_event_poster.h"

#include "app/core/motion/clock_animation.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/media/avatar_images.h"
#include "app/core/ui/media/picture_painting.h"
#include "app/features/events/domain/schedule/session_types.h"
#include "app/features/events/presentation/day_view/schedule_marks.h"
#include "app/features/events/presentation/session/session_speaker_row.h"
#include "app/features/events/presentation/widgets/events_glyphs.h"
#include "app/l10n/events_public_strings.h"
#include "app/l10n/events_schedule_strings.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kPublicArea = u"[PublicEvent]"_s;
constexpr TextStyle kPublicTitleStyle{26, QFont::Bold};
constexpr int kSpeakerCardWidth = 144;

// A picture from the network drawn to cover its box with rounded corners; nothing while it loads or when it
// fails.
class PublicNetworkImage : public QWidget {
 public:
  PublicNetworkImage(QString url, double radius, bool circle, QWidget* parent)
      : QWidget(parent), url_(std::move(url)), radius_(radius), circle_(circle) {}
  bool hasImage() const { return image_.has_value(); }
  void setOnLoaded(std::function<void()> onLoaded) { onLoaded_ = std::move(onLoaded); }

 protected:
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    if (requested_) return;
    requested_ = true;
    if (std::shared_ptr<AvatarImages> images = avatarImagesOf(this)) {
      loading_ = true;
      foundation::spawn(load(images, url_, QPointer<PublicNetworkImage>(this)), kPublicArea);
    }
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(rect());
    QPainterPath clip;
    if (circle_)
      clip.addEllipse(box);
    else
      clip = roundedRect(box, radius_);
    paintPicture(p, PictureFrame{.box = box, .clip = clip}, image_ ? &*image_ : nullptr,
                 loading_ ? PictureState::loading : PictureState::placeholder);
  }

 private:
  static QCoro::Task<> load(std::shared_ptr<AvatarImages> images, QString url,
                            QPointer<PublicNetworkImage> self) {
    std::optional<QImage> image;
    try {
      image = co_await images->load(url, std::nullopt, 1024);
    } catch (...) {
      image.reset();
    }
    if (!self) co_return;
    self->loading_ = false;
    if (!image) {
      self->update();
      co_return;
    }
    self->image_ = std::move(image);
    self->update();
    if (self->onLoaded_) self->onLoaded_();
  }

  QString url_;
  double radius_;
  bool circle_;
  bool requested_ = false;
  bool loading_ = false;
  std::optional<QImage> image_;
  std::function<void()> onLoaded_;
};

class PublicIcon : public QWidget {
 public:
  PublicIcon(char32_t glyph, int side, QWidget* parent) : QWidget(parent), glyph_(glyph), side_(side) {
    setFixedSize(side, side);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintIcon(p, QRectF(rect()), glyph_, side_, kitColors(this).labelSecondary);
  }

 private:
  char32_t glyph_;
  int side_;
};

// A rounded box with the kit's fill and a thin outline.
class PublicPanel : public QWidget {
 public:
  explicit PublicPanel(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16);
    p.fillPath(shape, kitColors(this).fillQuaternary);
    p.setPen(QPen(kitColors(this).separator, 1));
    p.drawPath(shape);
  }
};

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

// The neutral circle behind a speaker's initial.
class PublicAvatarCircle : public QWidget {
 public:
  PublicAvatarCircle(int side, QWidget* parent) : QWidget(parent) { setFixedSize(side, side); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kitColors(this).fillTertiary);
    p.drawEllipse(QRectF(rect()));
  }
};

// A day of the programme: the accent fill when it is the shown day, the neutral one otherwise, and between
// the two (`fill` from 0 to 1) while the shown day changes.
class PublicDayTab : public TapTarget {
 public:
  PublicDayTab(std::function<double()> fill, QWidget* parent) : TapTarget(parent), fill_(std::move(fill)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = roundedRect(QRectF(rect()), height() / 2.0);
    p.fillPath(shape, lerpColor(kitColors(this).fillTertiary, colors(this).accent, fill_()));
    paintInk(p, shape);
  }

 private:
  std::function<double()> fill_;
};

KitLabel* publicLabel(const QString& text, TextStyle style, KitLabel::ColorOf color, QWidget* parent,
                      int maxLines = 2) {
  auto* label = new KitLabel(text, style, std::move(color), parent);
  label->setMaxLines(maxLines);
  return label;
}

QCoro::Task<> pushPublicForm(foundation::ProviderContainer* container, QPointer<QWidget> context,
                             QString location) {
  if (!context) co_return;
  co_await adaptivePush(*container, context, location);
}

QWidget* sectionLabel(const QString& text, QWidget* parent) {
  return publicLabel(
      text.toUpper(), TextStyles::footnoteMedium,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, parent, 1);
}

}  // namespace

PublicEventHeader::PublicEventHeader(const events::PublicEvent& event, const PublicEventMediaProxy& proxy,
                                     const PublicEventTimeFormat& format, QWidget* parent)
    : QWidget(parent) {
  const EventsPublicStrings t = EventsPublicStrings::of(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (std::optional<QString> banner = proxy.url(event.bannerUrl)) {
    auto* image = new PublicNetworkImage(*banner, 16, false, this);
    image->setObjectName(u"public-event-banner"_s);
    image->setFixedHeight(180);
    column->addWidget(image);
    column->addSpacing(16);
  }
  auto* row = new QHBoxLayout();
  row->setSpacing(12);
  if (std::optional<QString> logo = proxy.url(event.logoUrl, u"thumb-240"_s)) {
    auto* image = new PublicNetworkImage(*logo, 10, false, this);
    image->setObjectName(u"public-event-logo"_s);
    image->setFixedSize(64, 64);
    row->addWidget(image, 0, Qt::AlignTop);
  }
  auto* titleBlock = new QVBoxLayout();
  titleBlock->setSpacing(0);
  titleBlock->addWidget(publicLabel(
      event.title, kPublicTitleStyle, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this, 4));
  titleBlock->addSpacing(4);
  KitLabel* dates = publicLabel(
      format.eventDates(event.startsAt, event.endsAt), TextStyles::callout,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  dates->setObjectName(u"public-event-dates"_s);
  titleBlock->addWidget(dates);
  titleBlock->addSpacing(2);
  titleBlock->addWidget(publicLabel(
      t.eventsPublicTimesInZone(event.timezone), TextStyles::caption,
      [](const QWidget* w) { return kitColors(w).labelTertiary; }, this));
  row->addLayout(titleBlock, 1);
  column->addLayout(row);
  const QString venue = event.venue.value_or(QString()).trimmed();
  if (!venue.isEmpty()) {
    column->addSpacing(16);
    auto* line = new QHBoxLayout();
    line->setSpacing(8);
    line->addWidget(new PublicIcon(EventsGlyphs::mapPin, 20, this), 0, Qt::AlignTop);
    KitLabel* text = publicLabel(
        venue, TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this, 3);
    text->setObjectName(u"public-event-venue"_s);
    text->setAccessibleName(t.eventsPublicVenue() + u": "_s + venue);
    line->addWidget(text, 1);
    column->addLayout(line);
  }
  const QString description = event.description.value_or(QString()).trimmed();
  if (!description.isEmpty()) {
    column->addSpacing(16);
    KitLabel* text = publicLabel(
        description, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this, 200);
    text->setObjectName(u"public-event-description"_s);
    column->addWidget(text);
  }
}

namespace {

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
  texts->addWidget(publicLabel(
      t.eventsPublicAlreadyRegistered(), TextStyles::calloutSemibold,
      [](const QWidget* w) { return kitColors(w).labelPrimary; }, box));
  const QString sent =
      QLocale(textsLocaleName(owner->parentWidget() ? owner->parentWidget() : owner))
          .toString(info.mySubmission->submittedAt.toLocal().toQDateTime().date(), u"d MMMM yyyy"_s);
  texts->addWidget(publicLabel(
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
  inner->addWidget(publicLabel(
      t.eventsPublicRegister(), TextStyles::headline, [](const QWidget* w) { return colors(w).onAccent; },
      cta));
  inner->addWidget(publicLabel(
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
    foundation::spawn(pushPublicForm(c, self, AppRoutes::churchFormFillPath(slug, formId)), kPublicArea);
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
      inner->addWidget(publicLabel(
          publicRegistrationClosedNote(info, container.read(foundation::clockProvider)->now(), format, t),
          TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelSecondary; }, box));
      column->addWidget(box);
      break;
    }
  }
}

namespace {

// A speaker's avatar: the initial on the neutral circle, covered by the photo once it loads (the initial stays
// when it fails). The card and the biography sheet show the same one, at their own sizes.
QWidget* publicSpeakerAvatar(const std::optional<QString>& photo, const QString& name, int side,
                             QWidget* parent) {
  auto* avatar = new PublicAvatarCircle(side, parent);
  auto* initial = publicLabel(
      publicSpeakerInitial(name), TextStyle{std::round(side * 0.35), QFont::Bold},
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, avatar, 1);
  initial->setAlignment(Qt::AlignCenter);
  initial->setGeometry(0, 0, side, side);
  if (photo) {
    auto* picture = new PublicNetworkImage(*photo, side / 2.0, true, avatar);
    picture->setObjectName(u"public-speaker-photo"_s);
    picture->setGeometry(0, 0, side, side);
  }
  return avatar;
}

}  // namespace

PublicEventSpeakers::PublicEventSpeakers(const QList<events::PublicEventSpeaker>& speakers,
                                         const PublicEventMediaProxy& proxy, QWidget* parent)
    : QWidget(parent) {
  if (speakers.isEmpty()) {
    hide();
    return;
  }
  setObjectName(u"public-event-speakers"_s);
  const EventsPublicStrings t = EventsPublicStrings::of(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(sectionLabel(t.eventsPublicSpeakers(), this));
  auto* area = new ScrollPageArea(this);
  area->setObjectName(u"public-event-speakers-ribbon"_s);
  area->setFrameShape(QFrame::NoFrame);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setStyleSheet(u"background: transparent;"_s);
  auto* strip = new QWidget(area);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  const int height = int(std::ceil(112 + 4 + 4 + 2 * 15 * 4.0 / 3 + 2 * 13 * 18.0 / 13 + 13 * 18.0 / 13));
  for (const events::PublicEventSpeaker& speaker : speakers) {
    auto* card = new TapTarget(strip);
    card->setObjectName(u"public-event-speaker-"_s + QString::number(speaker.id));
    card->setFixedSize(kSpeakerCardWidth, height);
    auto* inner = new QVBoxLayout(card);
    inner->setContentsMargins(8, 8, 8, 8);
    inner->setSpacing(4);
    const std::optional<QString> photo = proxy.url(speaker.photoUrl, u"thumb-240"_s);
    inner->addWidget(publicSpeakerAvatar(photo, speaker.name, 80, card), 0, Qt::AlignHCenter);
    KitLabel* name = publicLabel(
        speaker.name, TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelPrimary; }, card);
    name->setAlignment(Qt::AlignHCenter);
    inner->addWidget(name);
    const QString bio = speaker.bio.value_or(QString()).trimmed();
    if (!bio.isEmpty()) {
      KitLabel* bioText = publicLabel(
          bio, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, card);
      bioText->setAlignment(Qt::AlignHCenter);
      bioText->setObjectName(u"public-event-speaker-bio-"_s + QString::number(speaker.id));
      inner->addWidget(bioText);
      KitLabel* more = publicLabel(
          t.eventsPublicMore(), TextStyles::footnote, [](const QWidget* w) { return colors(w).accent; }, card,
          1);
      more->setAlignment(Qt::AlignHCenter);
      inner->addWidget(more);
      const QString title = speaker.name;
      card->setOnTap([card, bio, title, photo] {
        foundation::spawn(
            showSpeakerBioSheet(card, publicSpeakerAvatar(photo, title, 96, nullptr), bio, title),
            kPublicArea);
      });
    }
    inner->addStretch(1);
    row->addWidget(card);
  }
  strip->adjustSize();
  area->setWidget(strip);
  area->setFixedHeight(height + 4);
  column->addWidget(area);
}

PublicEventSchedule::~PublicEventSchedule() = default;

PublicEventSchedule::PublicEventSchedule(QList<events::PublicEventSession> sessions,
                                         QList<events::PublicEventSpeaker> speakers,
                                         PublicEventTimeFormat format, QWidget* parent)
    : QWidget(parent),
      sessions_(std::move(sessions)),
      speakers_(std::move(speakers)),
      format_(std::move(format)) {
  days_ = groupPublicSchedule(sessions_, format_.timezone());
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(8);
  render();
}

void PublicEventSchedule::selectDay(int index) {
  if (index < 0 || index >= days_.size()) return;
  selected_ = days_[index].day;
  render();
}

double PublicEventSchedule::tabFill(int index) const {
  if (index < 0 || index >= fillTo_.size()) return 0;
  const double t = fill_ ? fill_->value() : 1.0;
  return fillFrom_[index] + (fillTo_[index] - fillFrom_[index]) * t;
}

void PublicEventSchedule::changeFills(int shown) {
  QList<double> target(days_.size(), 0.0);
  if (shown >= 0 && shown < target.size()) target[shown] = 1.0;
  // The first tabs, and tabs of a new programme, start as they are.
  if (fillTo_.size() != target.size()) {
    fillFrom_ = target;
    fillTo_ = target;
    if (fill_) fill_->setValue(1);
    return;
  }
  if (target == fillTo_) return;
  QList<double> from(target.size());
  for (int i = 0; i < target.size(); ++i) from[i] = tabFill(i);
  fillFrom_ = from;
  fillTo_ = target;
  // Made on first use: by then the schedule sits in the window whose clock it runs on.
  if (!fill_) {
    fill_ = std::make_unique<ClockAnimation>(clockOf(this), kTabFillDuration);
    fill_->setOnTick([this] {
      for (QWidget* tab : std::as_const(tabs_)) tab->update();
    });
  }
  fill_->setValue(0);
  fill_->forward();
}

void PublicEventSchedule::render() {
  while (QLayoutItem* item = layout_->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    if (QLayout* l = item->layout()) {
      while (QLayoutItem* inner = l->takeAt(0)) {
        if (QWidget* w = inner->widget()) w->deleteLater();
        delete inner;
      }
    }
    delete item;
  }
  const EventsPublicStrings t = EventsPublicStrings::of(this);
  layout_->addWidget(sectionLabel(t.eventsPublicProgramme(), this));
  if (days_.isEmpty()) {
    setObjectName(QString());
    KitLabel* empty = publicLabel(
        t.eventsPublicProgrammeEmpty(), TextStyles::callout,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
    empty->setObjectName(u"public-event-schedule-empty"_s);
    layout_->addWidget(empty);
    return;
  }
  setObjectName(u"public-event-schedule"_s);
  int shown = 0;
  for (int i = 0; i < days_.size(); ++i) {
    if (selected_ && days_[i].day == *selected_) shown = i;
  }
  changeFills(shown);
  tabs_.clear();
  if (days_.size() >= 2) addDayTabs();
  const PublicScheduleDay& day = days_[shown];
  layout_->addWidget(publicLabel(
      format_.dayHeader(day.firstStart), TextStyles::headline,
      [](const QWidget* w) { return kitColors(w).labelPrimary; }, this, 1));
  for (const PublicScheduleTrack& track : day.tracks) {
    const QString title = track.title.value_or(QString()).trimmed();
    if (!title.isEmpty())
      layout_->addWidget(publicLabel(
          title, TextStyles::caption, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this, 1));
    for (const PublicScheduleItem& item : track.items) {
      QWidget* card = buildSessionCard(item);
      layout_->addWidget(card);
    }
  }
}

// A tab per day; a tap shows that day from a later turn, the tab being inside its own tap.
void PublicEventSchedule::addDayTabs() {
  auto* tabs = new QHBoxLayout();
  tabs->setSpacing(6);
  for (int i = 0; i < days_.size(); ++i) {
    const auto fill = [this, i] { return tabFill(i); };
    auto* tab = new PublicDayTab(fill, this);
    tab->setObjectName(u"public-event-day-tab-"_s + QString::number(i));
    tabs_.append(tab);
    auto* inner = new QHBoxLayout(tab);
    inner->setContentsMargins(14, 6, 14, 6);
    inner->addWidget(publicLabel(
        format_.dayTab(days_[i].firstStart), TextStyles::footnoteMedium,
        [fill](const QWidget* w) { return lerpColor(kitColors(w).labelPrimary, colors(w).onAccent, fill()); },
        tab, 1));
    tab->setOnTap([this, i] {
      QMetaObject::invokeMethod(
          this, [this, i] { selectDay(i); }, Qt::QueuedConnection);
    });
    tabs->addWidget(tab);
  }
  tabs->addStretch(1);
  layout_->addLayout(tabs);
}

// A session's card: its time and type, title, speakers and place, and the times of its parts.
QWidget* PublicEventSchedule::buildSessionCard(const PublicScheduleItem& item) {
  const EventsScheduleStrings texts = EventsScheduleStrings::of(this);
  const events::PublicEventSession& s = item.session;
  auto* card = new PublicPanel(this);
  card->setObjectName(u"public-session-"_s + QString::number(s.id));
  auto* inner = new QVBoxLayout(card);
  inner->setContentsMargins(14, 10, 14, 10);
  inner->setSpacing(2);
  auto* firstRow = new QHBoxLayout;
  firstRow->setContentsMargins(0, 0, 0, 0);
  firstRow->setSpacing(4);
  firstRow->addWidget(publicLabel(
      format_.timeRange(s.startsAt, s.endsAt), TextStyles::footnote,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, card, 1));
  const auto tertiary = [](const QWidget* w) { return kitColors(w).labelTertiary; };
  if (const std::optional<char32_t> glyph = sessionTypeIcon(s.type)) {
    auto* icon = new ScheduleGlyphView(*glyph, 14, tertiary, IconStyle::regular, card);
    icon->setObjectName(u"public-session-type-icon-"_s + QString::number(s.id));
    firstRow->addWidget(icon, 0, Qt::AlignVCenter);
  }
  if (std::optional<QString> label = publicSessionTypeLabel(texts, s.type))
    firstRow->addWidget(publicLabel(*label, TextStyles::footnote, tertiary, card, 1));
  firstRow->addStretch(1);
  inner->addLayout(firstRow);
  inner->addWidget(publicLabel(
      s.title, TextStyles::headline, [](const QWidget* w) { return kitColors(w).labelPrimary; }, card, 3));
  QStringList names;
  for (const auto& speaker : resolvePublicSpeakers(s.speakerIds, speakers_)) names << speaker.name;
  QStringList meta;
  if (!names.isEmpty()) meta << names.join(u", "_s);
  const QString where = s.locationName.value_or(QString()).trimmed();
  if (!where.isEmpty()) meta << where;
  if (!meta.isEmpty())
    inner->addWidget(publicLabel(
        meta.join(u" · "_s), TextStyles::footnote,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, card));
  for (const events::PublicEventSession& part : item.parts) {
    KitLabel* line = publicLabel(
        format_.time(part.startsAt) + u"–"_s + format_.time(part.endsAt) + u" · "_s + part.title,
        TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, card);
    line->setContentsMargins(12, 0, 0, 0);
    inner->addWidget(line);
  }
  return card;
}

}  // namespace halvoren
