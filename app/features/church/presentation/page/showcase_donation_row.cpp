#include "app/features/church/presentation/page/showcase_donation_row.h"

#include "app/features/church/presentation/page/church_page_slots.h"
#include "app/features/church/presentation/rows/showcase_action_row.h"
#include "app/features/church/presentation/rows/showcase_glyphs.h"
#include "app/features/giving/application/donation_providers.h"
#include "app/l10n/giving_strings.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

ShowcaseDonationRow::ShowcaseDonationRow(foundation::ProviderContainer& container, QString slug,
                                         QWidget* parent)
    : QWidget(parent), scope_(container, this), slug_(std::move(slug)) {
  setObjectName(u"showcase-donation"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  setVisible(false);
  QPointer<ShowcaseDonationRow> self(this);
  scope_.watch(donationBlockProvider(slug_),
               [self](const foundation::AsyncValue<std::optional<DonationBlock>>& value) {
                 if (self) self->render(value);
               });
}

void ShowcaseDonationRow::render(const foundation::AsyncValue<std::optional<DonationBlock>>& value) {
  const std::optional<DonationBlock>* loaded = value.hasError() ? nullptr : value.valueOrNull();
  std::optional<DonationBlock> next;
  if (loaded && *loaded && (*loaded)->hasAnyWayToGive()) next = **loaded;
  if (next != block_ || (row_ != nullptr) != next.has_value()) rebuild(std::move(next));
  setVisible(block_.has_value());
  emit rowChanged(block_.has_value());
}

void ShowcaseDonationRow::rebuild(std::optional<DonationBlock> next) {
  block_ = std::move(next);
  if (row_) {
    row_->hide();
    row_->deleteLater();
    row_ = nullptr;
  }
  if (block_) {
    const GivingStrings t = GivingStrings::of(this);
    QPointer<ShowcaseDonationRow> self(this);
    auto* row = new ShowcaseActionRow(
        ShowcaseGlyphs::heart, t.givingDonationRowTitle(), t.givingDonationRowSubtitle(),
        [self] {
          if (!self || !self->block_) return;
          self->scope_.read(churchDonationSheetOpenerProvider)(self, self->scope_.container(), *self->block_,
                                                               self->slug_);
        },
        this);
    row->setObjectName(u"showcase-donation-row"_s);
    layout()->addWidget(row);
    row_ = row;
  }
}

}  // namespace halvoren
