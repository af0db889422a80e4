#include "app/features/giving/presentation/covenant_wizard/covenant_campaign_list_screen.h"

#include "app/features/giving/presentation/covenant_glyphs.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_page.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_shared_views.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_walk.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_wizard_glyphs.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_wizard_slots.h"
#include "app/l10n/covenant_strings.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

CovenantCampaignListScreen::CovenantCampaignListScreen(foundation::ProviderContainer& container,
                                                       const QList<CommitmentCampaignSummary>& campaigns,
                                                       std::function<void()> onBack,
                                                       std::function<void(qint64 campaignId)> onSelect,
                                                       QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"covenant-list"_s);
  // The list's titles are those of the church page's covenant row.
  const CovenantStrings t = CovenantStrings::of(parent ? parent : this);
  const QString title = covenantAllConfirmed(campaigns) ? t.covenantSectionAllConfirmedTitle()
                                                        : t.covenantSectionToConfirmTitle();
  auto* page = new CovenantPage({.title = title, .onBack = std::move(onBack)}, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);
  const CovenantCampaignRowBuilder build = container.read(covenantCampaignRowBuilderProvider);
  for (const CommitmentCampaignSummary& campaign : campaigns) {
    const qint64 id = campaign.campaignId;
    QWidget* trailing = covenantIsConfirmed(campaign.myState) ? makeCovenantConfirmedCheck(page) : nullptr;
    const QString state = covenantStateLine(parent ? parent : this, campaign);
    QWidget* row = build({.icon = kCovenantGlyph,
                          .title = campaign.title,
                          .subtitle = state,
                          .trailing = trailing,
                          .onTap = [onSelect, id] { onSelect(id); }},
                         page);
    row->setObjectName(u"covenant-list-item-"_s + QString::number(id));
    // Read out as one: the campaign and where the member stands in it.
    row->setAccessibleName(campaign.title + u", "_s + state);
    page->content()->addWidget(row);
  }
}

}  // namespace halvoren
