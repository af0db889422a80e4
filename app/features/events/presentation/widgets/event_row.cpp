#include "app/features/events/presentation/widgets/event_row.h"

#include "app/core/auth/media_urls.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/features/events/presentation/widgets/event_dates_format.h"
#include "app/features/events/presentation/widgets/event_logo_thumb.h"
#include "app/l10n/app_localizations.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kRowLogoSize = 40;
constexpr int kRowLogoThumb = 96;

}  // namespace

QString eventRowDetails(const Event& event, const QString& localeName) {
  QString text = formatEventDates(event, localeName);
  if (event.venue && !event.venue->isEmpty()) text += u" \u00b7 "_s + *event.venue;
  return text;
}

EventRow::EventRow(Event event, std::function<void(const Event&)> onTap, QWidget* parent)
    : PaneSelectableRow(new HalvorenFormRow(), parent), event_(std::move(event)) {
  row_ = findChild<HalvorenFormRow*>();
  const QString id = QString::number(event_.id);
  row_->setObjectName(u"event-row-"_s + id);
  row_->setAccessibleName(event_.title);

  auto* texts = new QWidget();
  texts->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* column = new QVBoxLayout(texts);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto* title = new KitLabel(
      event_.title, TextStyles::bodyMedium, [](const QWidget* w) { return kitColors(w).labelPrimary; },
      texts);
  title->setMaxLines(2);
  title->setObjectName(u"event-row-title-"_s + id);
  column->addWidget(title);
  auto* details = new KitLabel(
      eventRowDetails(event_, AppLocalizations::of(this).localeName()), TextStyles::footnote,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, texts);
  details->setMaxLines(2);
  details->setObjectName(u"event-row-details-"_s + id);
  column->addWidget(details);
  row_->setTitleWidget(texts);

  if (isEventMediaKey(event_.logoKey)) {
    auto* logo = new EventLogoThumb(event_.logoKey, kRowLogoSize, kRowLogoThumb);
    logo->setObjectName(u"event-row-logo-"_s + id);
    row_->setLeading(logo);
  }
  row_->setChevron(true);
  if (onTap) {
    row_->setOnTap([onTap = std::move(onTap), event = event_] { onTap(event); });
  }
}

}  // namespace halvoren
