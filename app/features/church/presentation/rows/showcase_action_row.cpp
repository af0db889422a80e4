#include "app/features/church/presentation/rows/showcase_action_row.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/features/church/presentation/rows/showcase_icon_tile.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

constexpr TextStyle kTitleStyle{17, QFont::DemiBold};

}  // namespace

ShowcaseActionRow::ShowcaseActionRow(char32_t icon, const QString& title, const QString& subtitle,
                                     std::function<void()> onTap, QWidget* parent)
    : QWidget(parent) {
  texts_ = new QWidget(this);
  title_ = new KitLabel(
      title, kTitleStyle, [](const QWidget* w) { return kitColors(w).labelPrimary; }, texts_);
  title_->setMaxLines(2);
  subtitle_ = new KitLabel(
      subtitle, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, texts_);
  subtitle_->setMaxLines(2);
  auto* textLayout = new QVBoxLayout(texts_);
  textLayout->setContentsMargins(0, 10, 0, 10);
  textLayout->setSpacing(0);
  textLayout->addWidget(title_);
  textLayout->addSpacing(2);
  textLayout->addWidget(subtitle_);

  row_ = new HalvorenFormRow({}, this);
  row_->setLeading(new ShowcaseIconTile(icon, std::nullopt, 48, 12));
  row_->setTitleWidget(texts_);
  row_->setChevron(true);
  row_->setOnTap(std::move(onTap));

  card_ = new HalvorenFormCard({row_}, this);
  card_->setCornerRadius(26);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(card_);
}

void ShowcaseActionRow::setChip(QWidget* chip) {
  if (chip_ == chip) return;
  delete chipHolder_;
  chipHolder_ = nullptr;
  chip_ = chip;
  if (!chip) return;
  // The holder keeps the chip at its own width, 4 pixels under the subtitle.
  chipHolder_ = new QWidget(texts_);
  auto* holderLayout = new QHBoxLayout(chipHolder_);
  holderLayout->setContentsMargins(0, 4, 0, 0);
  holderLayout->addWidget(chip, 0, Qt::AlignLeft);
  holderLayout->addStretch(1);
  texts_->layout()->addWidget(chipHolder_);
}

void ShowcaseActionRow::setTrailing(QWidget* trailing) {
  if (trailing_ == trailing) return;
  trailing_ = trailing;
  row_->setValueWidget(trailing);
}

QString ShowcaseActionRow::title() const { return title_->text(); }
QString ShowcaseActionRow::subtitle() const { return subtitle_->text(); }

}  // namespace halvoren
