#include "app/features/forms/presentation/public_fill/public_form_next_steps.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/badges/my_submission_badge.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/form/settings_icon_tile.h"
#include "app/features/church/application/church_vitrine_providers.h"
#include "app/features/forms/presentation/hub/forms_glyphs.h"
#include "app/features/forms/presentation/public_fill/public_form_stage_views.h"
#include "app/l10n/forms_fill_strings.h"
#include "app/l10n/received_text.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/spawn.h"
#include "foundation/router/router.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kNextStepsArea = u"[PublicFormNext]"_s;

KitLabel* nextRowText(const QString& text, TextStyle style, bool secondary, QWidget* parent) {
  auto* label = new KitLabel(text, style, labelColor(secondary), parent);
  label->setMaxLines(2);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

HalvorenFormRow* nextRow(char32_t icon, const QColor& tint, const QString& title,
                         const std::optional<QString>& subtitle, QWidget* badge,
                         std::function<void()> onTap) {
  auto* row = new HalvorenFormRow;
  row->setLeading(new SettingsIconTile(icon, tint));
  auto* texts = new QWidget(row);
  texts->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* column = new QVBoxLayout(texts);
  column->setContentsMargins(0, 10, 0, 10);
  column->setSpacing(0);
  column->addWidget(nextRowText(title, TextStyles::body, false, texts));
  const QString trimmed = subtitle.value_or(QString()).trimmed();
  if (!trimmed.isEmpty()) {
    column->addSpacing(2);
    column->addWidget(nextRowText(trimmed, TextStyles::footnote, true, texts));
  }
  row->setTitleWidget(texts);
  if (badge) row->setValueWidget(badge);
  row->setChevron(true);
  row->setOnTap(std::move(onTap));
  return row;
}

// A section's caption over its card, in capitals.
QWidget* nextSectionLabel(const QString& text, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* label = new KitLabel(
      text.toUpper(), TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; },
      box);
  label->setMaxLines(2);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(16, 0, 16, 8);
  layout->addWidget(label);
  return box;
}

}  // namespace

QList<PublicFormCard> publicFormOtherForms(const QList<PublicFormCard>& cards, qint64 formId) {
  QList<PublicFormCard> others;
  for (const PublicFormCard& card : cards) {
    if (card.id == formId) continue;
    others.append(card);
    if (others.size() == 3) break;
  }
  return others;
}

QString publicFormEventSubtitle(const PublicFormEventBriefView& brief, const QLocale& locale) {
  QStringList parts;
  if (const std::optional<QString> dates = formatBriefDates(brief, locale)) parts.append(*dates);
  const QString venue = brief.venue.value_or(QString()).trimmed();
  if (!venue.isEmpty()) parts.append(receivedRun(venue));
  return parts.isEmpty() ? brief.title : parts.join(u" · "_s);
}

PublicFormNextSteps::PublicFormNextSteps(foundation::ProviderContainer& container,
                                         PublicFormNextStepsArgs args, QWidget* parent)
    : QWidget(parent), scope_(container, this), args_(std::move(args)) {
  setObjectName(u"public-form-next-steps"_s);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  QPointer<PublicFormNextSteps> self(this);
  scope_.watch(churchVitrineProvider(args_.slug), [self](const auto&) {
    if (self) self->render();
  });
  render();
}

void PublicFormNextSteps::render() {
  foundation::ProviderContainer* c = &scope_.container();
  const foundation::AsyncValue<ChurchShowcase> value = c->read(churchVitrineProvider(args_.slug));
  const std::optional<ChurchShowcase> showcase =
      value.valueOrNull() ? std::optional<ChurchShowcase>(*value.valueOrNull()) : std::nullopt;
  if (rendered_ && showcase == shownShowcase_) return;
  rendered_ = true;
  shownShowcase_ = showcase;
  if (content_) {
    content_->hide();
    content_->deleteLater();
  }
  content_ = new QWidget(this);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const FormsFillStrings t = FormsFillStrings::of(this);
  const QLocale locale(textsLocaleName(this));
  const KitPalette palette = kitColors(this);
  const QString slug = args_.slug;
  const auto go = [c](const QString& to) { c->read(appRouterProvider)->go(to); };

  column->addWidget(nextSectionLabel(t.publicFormWhatsNext(), content_));
  QList<QWidget*> rows;
  const QString poster =
      args_.eventBrief ? args_.eventBrief->posterSlug.value_or(QString()).trimmed() : QString();
  if (!poster.isEmpty()) {
    // The event's public poster: the member event page needs the public event, which no provider reads yet.
    const QString to = AppRoutes::churchEventPosterPath(slug, poster);
    HalvorenFormRow* row = nextRow(FormsGlyphs::calendarStar, palette.orange, t.publicFormProgramme(),
                                   publicFormEventSubtitle(*args_.eventBrief, locale), nullptr, [c, to] {
                                     foundation::spawn(c->read(appRouterProvider)->push(to), kNextStepsArea);
                                   });
    row->setObjectName(u"public-form-next-event"_s);
    rows.append(row);
  }
  HalvorenFormRow* org =
      showcase ? nextRow(FormsGlyphs::house, palette.blue, showcase->name, t.publicFormOrgPage(), nullptr,
                         [go, slug] { go(AppRoutes::churchVitrinePath(slug)); })
               : nextRow(FormsGlyphs::house, palette.blue, t.publicFormOrgPage(), std::nullopt, nullptr,
                         [go, slug] { go(AppRoutes::churchVitrinePath(slug)); });
  org->setObjectName(u"public-form-next-org"_s);
  rows.append(org);
  column->addWidget(new HalvorenFormCard(rows, content_));

  const QList<PublicFormCard> others =
      showcase ? publicFormOtherForms(showcase->forms, args_.formId) : QList<PublicFormCard>();
  if (!others.isEmpty()) {
    column->addSpacing(24);
    column->addWidget(nextSectionLabel(t.publicFormOtherForms(), content_));
    const ChurchPageStrings texts = ChurchPageStrings::of(this);
    QList<QWidget*> formRows;
    for (const PublicFormCard& card : others) {
      const QString to = AppRoutes::churchFormFillPath(slug, card.id);
      QWidget* badge = card.mySubmission ? new MySubmissionBadge(texts, card.kind) : nullptr;
      HalvorenFormRow* row = nextRow(FormsGlyphs::clipboardText, palette.green, card.title, card.description,
                                     badge, [go, to] { go(to); });
      row->setObjectName(u"public-form-next-form-"_s + QString::number(card.id));
      formRows.append(row);
    }
    auto* card = new HalvorenFormCard(formRows, content_);
    card->setObjectName(u"public-form-next-forms"_s);
    column->addWidget(card);
  }
  layout_->addWidget(content_);
}

}  // namespace halvoren
