#include "app/features/church/presentation/page/showcase_forms_block.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/badges/halvoren_status_chip.h"
#include "app/core/ui/badges/my_submission_badge.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/features/church/presentation/rows/showcase_action_row.h"
#include "app/features/church/presentation/rows/showcase_icon_tile.h"
#include "app/l10n/church_page_strings.h"
#include "app/l10n/received_text.h"
#include "app/l10n/texts_locale.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kFormGlyph = 0xE198;   // clipboard-text
constexpr char32_t kEventGlyph = 0xE108;  // calendar
constexpr TextStyle kEventTitleStyle{17, QFont::DemiBold};

QWidget* seatsChip(const ChurchPageStrings& t, const PublicFormCard& form) {
  const std::optional<QString> label = formSeatsLabel(t, form.registration);
  if (!label) return nullptr;
  auto* chip = new HalvorenStatusChip(*label, StatusChipTone::neutral);
  chip->setObjectName(u"form-seats-badge"_s);
  return chip;
}

QWidget* submissionBadge(const ChurchPageStrings& t, const PublicFormCard& form) {
  if (!form.mySubmission) return nullptr;
  return new MySubmissionBadge(t, form.kind);
}

// The title over up to two lines of subtitle and, when given, a chip 4 pixels under them.
QWidget* rowTexts(const QString& title, TextStyle titleStyle, const std::optional<QString>& subtitle,
                  QWidget* chip) {
  auto* texts = new QWidget;
  auto* layout = new QVBoxLayout(texts);
  layout->setContentsMargins(0, 10, 0, 10);
  layout->setSpacing(0);
  auto* titleLabel = new KitLabel(
      title, titleStyle, [](const QWidget* w) { return kitColors(w).labelPrimary; }, texts);
  titleLabel->setMaxLines(2);
  layout->addWidget(titleLabel);
  if (subtitle) {
    auto* sub = new KitLabel(
        *subtitle, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, texts);
    sub->setMaxLines(2);
    layout->addSpacing(2);
    layout->addWidget(sub);
  }
  if (chip) {
    auto* holder = new QWidget(texts);
    auto* h = new QHBoxLayout(holder);
    h->setContentsMargins(0, 4, 0, 0);
    chip->setParent(holder);
    h->addWidget(chip, 0, Qt::AlignLeft);
    h->addStretch(1);
    layout->addWidget(holder);
  }
  return texts;
}

std::optional<QString> eventSubtitle(const PublicFormEventBriefView& event, const QLocale& locale) {
  QStringList parts;
  if (const std::optional<QString> date = showcaseFormsDateLine(event, locale)) parts.append(*date);
  if (const QString venue = event.venue.value_or(QString()).trimmed(); !venue.isEmpty())
    parts.append(receivedRun(venue));
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(u" · "_s);
}

}  // namespace

std::optional<QString> formSeatsLabel(const ChurchPageStrings& t,
                                      const std::optional<PublicFormRegistration>& registration) {
  if (!registration) return std::nullopt;
  const QString& state = registration->state;
  if (state == u"NOT_YET_OPEN"_s) return t.churchPageFormNotYetOpen();
  if (state == u"CLOSED"_s) return t.churchPageFormClosed();
  if (state == u"FULL"_s) return t.churchPageFormNoSeats();
  if (state == u"OPEN"_s) {
    if (registration->seatsLow) return t.churchPageFormFewSeats();
    return std::nullopt;
  }
  return t.churchPageFormUnavailable();
}

QWidget* makeSingleFormRow(const QString& slug, const PublicFormCard& form, ShowcaseNavigate navigate,
                           QWidget* parent) {
  const ChurchPageStrings t = ChurchPageStrings::of(parent);
  const QString to = AppRoutes::churchFormFillPath(slug, form.id);
  auto* row = new ShowcaseActionRow(
      kFormGlyph, form.title, form.description.value_or(t.churchPageFormFillOnline()),
      [navigate, to] { navigate(to); }, parent);
  row->setObjectName(u"showcase-form-"_s + QString::number(form.id));
  row->setChip(seatsChip(t, form));
  row->setTrailing(submissionBadge(t, form));
  return row;
}

ShowcaseFormsBlock::ShowcaseFormsBlock(const QString& slug, const ShowcaseFormsGroup& group,
                                       ShowcaseNavigate navigate, QWidget* parent)
    : QWidget(parent) {
  const ChurchPageStrings t = ChurchPageStrings::of(parent);
  const QLocale locale(textsLocaleName(parent));
  QList<QWidget*> rows;
  if (group.event) {
    const PublicFormEventBriefView& event = *group.event;
    auto* header = new HalvorenFormRow;
    header->setObjectName(u"showcase-forms-event-"_s + showcaseFormsGroupKey(event));
    header->setLeading(new ShowcaseIconTile(kEventGlyph, colors(this).accent, 48, 12));
    header->setTitleWidget(rowTexts(event.title, kEventTitleStyle, eventSubtitle(event, locale), nullptr));
    const QString poster = event.posterSlug.value_or(QString()).trimmed();
    if (!poster.isEmpty()) {
      const QString to = AppRoutes::churchEventPosterPath(slug, poster);
      header->setChevron(true);
      header->setOnTap([navigate, to] { navigate(to); });
    } else {
      header->setChevron(false);
    }
    header_ = header;
    rows.append(header);
  }
  for (const PublicFormCard& form : group.forms) {
    auto* row = new HalvorenFormRow;
    row->setObjectName(u"showcase-form-"_s + QString::number(form.id));
    row->setLeading(new ShowcaseIconTile(kFormGlyph, colors(this).accent, 30, 7));
    std::optional<QString> description = form.description.value_or(QString()).trimmed();
    if (description->isEmpty()) description.reset();
    row->setTitleWidget(rowTexts(form.title, TextStyles::body, description, seatsChip(t, form)));
    if (QWidget* badge = submissionBadge(t, form)) row->setValueWidget(badge);
    row->setChevron(true);
    const QString to = AppRoutes::churchFormFillPath(slug, form.id);
    row->setOnTap([navigate, to] { navigate(to); });
    rows_.append(row);
    rows.append(row);
  }
  auto* card = new HalvorenFormCard(rows, this);
  card->setCornerRadius(26);
  card->setDividerIndent(56);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(card);
}

}  // namespace halvoren
