#include "app/features/giving/presentation/covenant_wizard/covenant_cover_screen.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/giving/presentation/covenant_glyphs.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_buttons.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_marks.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_page.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_shared_views.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_walk.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_wizard_glyphs.h"
#include "app/l10n/covenant_strings.h"
#include "app/l10n/covenant_wizard_strings.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// The 96 px accent tile with the covenant glyph in white.
class CoverScreenTile : public QWidget {
 public:
  explicit CoverScreenTile(QWidget* parent) : QWidget(parent) { setFixedSize(96, 96); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const HalvorenColors c = colors(this);
    p.fillPath(roundedRect(QRectF(rect()), 28), c.accent);
    paintIcon(p, QRectF(rect()), kCovenantGlyph, 48, c.onAccent);
  }
};

KitLabel* coverScreenLabel(const QString& text, TextStyle style, bool secondary, QWidget* parent) {
  auto* label = new KitLabel(text, style, labelColor(secondary), parent);
  label->setMaxLines(0);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  return label;
}

}  // namespace

CovenantCoverScreen::CovenantCoverScreen(const CommitmentCampaignDetail& campaign,
                                         std::function<void()> onBack, std::function<void()> onBegin,
                                         QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"covenant-cover"_s);
  const QWidget* context = parent ? parent : this;
  const CovenantWizardStrings t = CovenantWizardStrings::of(context);
  auto* page = new CovenantPage({.onBack = std::move(onBack), .centred = true}, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);
  QVBoxLayout* content = page->content();
  content->addWidget(new CoverScreenTile(page), 0, Qt::AlignHCenter);
  auto* title = coverScreenLabel(campaign.title, TextStyles::title, false, page);
  title->setObjectName(u"covenant-cover-title"_s);
  content->addWidget(title);
  auto* count = coverScreenLabel(CovenantStrings::of(context).covenantCoverItemsCount(campaign.items.size()),
                                 TextStyles::callout, true, page);
  count->setObjectName(u"covenant-cover-count"_s);
  content->addWidget(count);
  const QString summary = covenantTrimmed(campaign.introSummary);
  const QString body = covenantTrimmed(campaign.introBody);
  if (!summary.isEmpty() || !body.isEmpty()) {
    auto* card = new CovenantCard(page);
    if (!summary.isEmpty())
      card->column()->addWidget(
          makeCovenantBodyText(summary, kCovenantIntroStyle, u"covenant-cover-intro"_s, card));
    if (!body.isEmpty()) {
      auto* link = new CovenantInlineLinkRow(
          t.covenantWizardCoverReadFull(), CovenantGlyphs::chevron,
          [card, body] { showIntroSheet(card, body); }, card);
      link->setObjectName(u"covenant-cover-read-full"_s);
      card->column()->addWidget(link);
    }
    content->addWidget(card);
  }
  auto* start = new PrimaryButton(t.covenantWizardCoverStart(), page);
  start->setObjectName(u"covenant-cover-start"_s);
  start->setOnPressed(std::move(onBegin));
  page->footer()->addWidget(start);
  page->footer()->addWidget(
      coverScreenLabel(t.covenantWizardCoverCaption(), TextStyles::footnote, true, page));
}

void CovenantCoverScreen::showIntroSheet(QWidget* context, const QString& introBody) {
  const QString title = CovenantWizardStrings::of(context).covenantWizardIntroSheetTitle();
  openHalvorenSheet(
      context,
      [introBody](QWidget* sheet) -> QWidget* {
        ScrollPage body = makeScrollPage(sheet, {.margins = {20, 4, 20, 24}});
        body.area->setMinimumHeight(240);
        body.layout->addWidget(
            makeCovenantBodyText(introBody, std::nullopt, u"covenant-intro-sheet-body"_s, body.column));
        return body.area;
      },
      title);
}

}  // namespace halvoren
