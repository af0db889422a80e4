#include "app/features/giving/presentation/donation_sheet.h"

#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/giving/domain/donation_texts.h"
#include "app/features/giving/presentation/donation_sheet_body.h"
#include "app/l10n/giving_strings.h"

namespace halvoren {

QString donationSheetTitle(const DonationBlock& block, const QString& fallback) {
  return donationVisibleText(block.headline).value_or(fallback);
}

QCoro::Task<> showDonationSheet(QWidget* context, foundation::ProviderContainer& container,
                                DonationBlock block, QString slug) {
  if (!context) co_return;
  const QString title = donationSheetTitle(block, GivingStrings::of(context).givingDonationSheetTitle());
  foundation::ProviderContainer* c = &container;
  // Named before the await: a temporary in the awaited expression would be destroyed twice by g++ 12, and
  // the block it holds with it.
  SheetContentBuilder content = [c, block, slug](QWidget* sheet) -> QWidget* {
    return new DonationSheetBody(*c, slug, block, sheet);
  };
  QCoro::Task<std::optional<bool>> shown = showHalvorenSheet<bool>(context, std::move(content), title);
  co_await std::move(shown);
}

}  // namespace halvoren
