// EventFormScreen: the presets strip of a plain create form ("Like last time" and the saved templates) and the
// defaults the form starts from. The rest of the form is in event_form_screen.cpp.
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/features/calendar/presentation/form/event_form_parts.h"
#include "app/features/calendar/presentation/form/event_form_screen.h"
#include "app/features/calendar/presentation/form/event_form_texts.h"
#include "app/features/calendar/presentation/widgets/event_form_section_header.h"
#include "app/l10n/calendar_form_strings.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kLastUsedGlyph = 0xE094;  // arrows-clockwise
constexpr char32_t kTemplateGlyph = 0xE108;  // calendar

// One chip of the presets strip: an icon, the title and a smaller meta line, at most 220 px wide.
class PresetChip : public TapTarget {
 public:
  PresetChip(char32_t glyph, const QString& title, const QString& meta, QWidget* parent = nullptr)
      : TapTarget(parent), glyph_(glyph) {
    setMaximumWidth(220);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 14, 8);
    layout->setSpacing(8);
    auto* icon = new QWidget(this);
    icon->setFixedSize(20, 20);
    icon_ = icon;
    layout->addWidget(icon, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleLabel = new KitLabel(
        title, TextStyles::calloutSemibold, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
    titleLabel->setMaxLines(1);
    texts->addWidget(titleLabel);
    if (!meta.isEmpty()) {
      auto* metaLabel = new KitLabel(
          meta, TextStyles::caption, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
      metaLabel->setMaxLines(1);
      texts->addWidget(metaLabel);
    }
    layout->addLayout(texts, 1);
    // The strip scrolls rather than squeeze its chips below their natural width.
    setMinimumWidth(std::min(220, layout->sizeHint().width()));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const HalvorenColors c = colors(this);
    p.setPen(QPen(c.border, 1));
    p.setBrush(c.card);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    paintIcon(p, QRectF(icon_->geometry()), glyph_, 18, c.accent);
  }

 private:
  char32_t glyph_;
  QWidget* icon_ = nullptr;
};

}  // namespace

void EventFormScreen::renderPresets(const QList<Calendar>& writable) {
  const CalendarFormStrings s = CalendarFormStrings::of(this);
  const bool plainCreate = !args_.seed;
  QHash<qint64, QString> names;
  for (const Calendar& calendar : writable) names.insert(calendar.id, calendar.name);
  const EventFormPrefs prefs = plainCreate && parts_->prefs ? *parts_->prefs : EventFormPrefs{};
  const bool lastUsed = prefs.lastUsed && names.contains(prefs.lastUsed->calendarId);
  QList<int> templates;
  for (int i = 0; i < prefs.templates.size(); ++i) {
    if (names.contains(prefs.templates.at(i).calendarId)) templates.append(i);
  }
  const bool show = plainCreate && (lastUsed || !templates.isEmpty());

  // Rebuilt only when what it shows changes, so that a tap on a chip is not lost to a rebuild.
  QStringList signatureParts{QString::number(show), localeName()};
  if (lastUsed)
    signatureParts << eventFormPresetMeta(s, prefs.lastUsed->durationMinutes, std::nullopt, false,
                                          names.value(prefs.lastUsed->calendarId), localeName());
  for (int i : templates) {
    const EventFormTemplate& t = prefs.templates.at(i);
    signatureParts << t.title
                   << eventFormPresetMeta(s, t.durationMinutes, t.startMinutesOfDay, t.allDay,
                                          names.value(t.calendarId), localeName());
  }
  const QString signature = signatureParts.join(QChar(0x1F));
  if (signature == parts_->presetsSignature) return;
  parts_->presetsSignature = signature;

  parts_->presetsHeader->setVisible(show);
  parts_->presetsStrip->setVisible(show);
  auto* strip = new QWidget;
  strip->setAutoFillBackground(false);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 2, 0, 6);
  row->setSpacing(8);
  QPointer<EventFormScreen> self(this);
  if (lastUsed) {
    auto* chip = new PresetChip(kLastUsedGlyph, s.calendarFormLikeLastTime(),
                                eventFormPresetMeta(s, prefs.lastUsed->durationMinutes, std::nullopt, false,
                                                    names.value(prefs.lastUsed->calendarId), localeName()),
                                strip);
    chip->setObjectName(u"calendar-preset-last-used"_s);
    const EventLastUsed choice = *prefs.lastUsed;
    chip->setOnTap([self, choice] {
      if (self) self->controller()->applyLastUsed(choice);
    });
    row->addWidget(chip);
  }
  for (int shown = 0; shown < templates.size(); ++shown) {
    const EventFormTemplate t = prefs.templates.at(templates.at(shown));
    auto* chip = new PresetChip(kTemplateGlyph, t.title,
                                eventFormPresetMeta(s, t.durationMinutes, t.startMinutesOfDay, t.allDay,
                                                    names.value(t.calendarId), localeName()),
                                strip);
    chip->setObjectName(u"calendar-preset-template-"_s + QString::number(shown));
    chip->setOnTap([self, t] {
      if (self) self->applyTemplate(t);
    });
    row->addWidget(chip);
  }
  row->addStretch(1);
  setScrollPageWidget(parts_->presetsStrip, strip);
  parts_->presetsStrip->setFixedHeight(show ? strip->sizeHint().height() + 10 : 0);
}

void EventFormScreen::maybeApplyDefaults() {
  if (controller()->state().prefillApplied || parts_->defaultsScheduled) return;
  if (parts_->prefsLoading || !parts_->prefs || !parts_->calendars || !parts_->permissions) return;
  parts_->defaultsScheduled = true;
  QPointer<EventFormScreen> self(this);
  // After the frame, never inside a render; the controller applies them once whatever is scheduled.
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->parts_->defaultsScheduled = false;
    QList<qint64> ids;
    for (const Calendar& calendar : self->writableCalendars()) ids.append(calendar.id);
    self->controller()->applyCreateDefaults(self->parts_->prefs.value_or(EventFormPrefs{}), ids);
  });
}

void EventFormScreen::applyTemplate(const EventFormTemplate& tmpl) {
  controller()->applyTemplate(tmpl);
  parts_->title.setText(tmpl.title);
  parts_->location.setText(tmpl.location.value_or(QString()));
}

}  // namespace halvoren
