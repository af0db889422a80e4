#include "app/features/storage/presentation/storage_selection_bar.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/l10n/storage_files_strings.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

StorageSelectionBar::StorageSelectionBar(QWidget* parent) : QWidget(parent) {
  setObjectName(u"storage-selection-bar"_s);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 10, 16, 12);
  column->setSpacing(8);
  hint_ = new KitLabel(
      StorageFilesStrings::of(this).storageFilesPartialSelectionHint(), TextStyles::footnote,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  hint_->setObjectName(u"storage-selection-hint"_s);
  hint_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  hint_->setMaxLines(0);
  button_ = new PrimaryButton(QString(), this);
  button_->setObjectName(u"storage-delete-selected"_s);
  column->addWidget(hint_);
  column->addWidget(button_);
  syncButton();
}

void StorageSelectionBar::setContent(const QString& deleteLabel, bool partlyLoaded, bool deleting) {
  button_->setLabel(deleteLabel);
  hint_->setVisible(partlyLoaded);
  deleting_ = deleting;
  syncButton();
}

void StorageSelectionBar::setOnDelete(std::function<void()> onDelete) {
  onDelete_ = std::move(onDelete);
  syncButton();
}

void StorageSelectionBar::syncButton() {
  button_->setLoading(deleting_);
  if (deleting_ || !onDelete_) {
    button_->setOnPressed({});
    return;
  }
  button_->setOnPressed([this] {
    if (!onDelete_ || deleting_) return;
    auto callback = onDelete_;
    callback();
  });
}

void StorageSelectionBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const KitPalette palette = kitColors(this);
  p.fillRect(rect(), colors(this).background);
  p.fillRect(QRectF(0, 0, width(), 1.0 / std::max(1.0, devicePixelRatioF())), palette.separator);
}

}  // namespace halvoren
