#include "app/features/ministries/presentation/form/ministry_parent_picker_sheet.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/l10n/ministries_form_strings.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kCheckSize = 20;
constexpr int kTileHeight = 48;
// Of the window's height, what the list may take before it scrolls.
constexpr double kListHeightShare = 0.6;

class OptionCheck : public QWidget {
 public:
  explicit OptionCheck(QWidget* parent = nullptr) : QWidget(parent) { setFixedSize(24, 24); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box((width() - kCheckSize) / 2, (height() - kCheckSize) / 2, kCheckSize, kCheckSize);
    paintIcon(p, box, Icons::check, kCheckSize, colors(this).accent, IconStyle::bold);
  }
};

// One choice: its label on one line and, when selected, a check mark at the end; the whole row taps.
class OptionTile : public TapTarget {
 public:
  OptionTile(const QString& label, bool selected, std::function<void()> onTap, QWidget* parent)
      : TapTarget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 0, 12, 0);
    layout->setSpacing(8);
    auto* text = new KitLabel(
        label, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
    text->setMaxLines(1);
    layout->addWidget(text, 1);
    if (selected) {
      auto* check = new OptionCheck(this);
      check->setObjectName(u"ministry-parent-check"_s);
      layout->addWidget(check, 0, Qt::AlignVCenter);
    }
    setMinimumHeight(kTileHeight);
    setOnTap(std::move(onTap));
  }

  QSize sizeHint() const override { return QSize(TapTarget::sizeHint().width(), kTileHeight); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintInk(p, roundedRect(QRectF(rect()), 10));
  }
};

}  // namespace

MinistryParentPickerSheet::MinistryParentPickerSheet(std::optional<qint64> initialParentId,
                                                     QList<Ministry> options, QString noParentLabel,
                                                     QString saveLabel,
                                                     std::function<void(MinistryParentSelection)> onSave,
                                                     QWidget* parent)
    : QWidget(parent),
      selected_(initialParentId),
      options_(std::move(options)),
      noParentLabel_(std::move(noParentLabel)),
      onSave_(std::move(onSave)) {
  setObjectName(u"ministry-parent-picker"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 4, 8, 16);
  layout->setSpacing(12);

  auto* area = makeTransparentScrollArea(this);
  area->setObjectName(u"ministry-parent-list"_s);
  list_ = new QWidget;
  auto* rows = new QVBoxLayout(list_);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  setScrollPageWidget(area, list_);
  // Shrink-wrapped up to a share of the window; longer lists scroll.
  const int natural = kTileHeight * int(options_.size() + 1);
  const int window = parent && parent->window() ? parent->window()->height() : 800;
  area->setFixedHeight(std::min(natural, std::max(kTileHeight * 3, int(window * kListHeightShare))));
  layout->addWidget(area);

  auto* save = new PrimaryButton(saveLabel, this);
  save->setObjectName(u"ministry-parent-save"_s);
  save->setFixedHeight(52);
  QPointer<MinistryParentPickerSheet> self(this);
  save->setOnPressed([self] {
    if (self && self->onSave_) self->onSave_(MinistryParentSelection{self->selected_});
  });
  auto* saveHolder = new QWidget(this);
  auto* saveLayout = new QVBoxLayout(saveHolder);
  saveLayout->setContentsMargins(8, 0, 8, 0);
  saveLayout->addWidget(save);
  layout->addWidget(saveHolder);
  render();
}

void MinistryParentPickerSheet::select(std::optional<qint64> parentId) {
  if (selected_ == parentId) return;
  selected_ = parentId;
  render();
}

void MinistryParentPickerSheet::render() {
  auto* rows = static_cast<QVBoxLayout*>(list_->layout());
  while (QLayoutItem* item = rows->takeAt(0)) {
    if (QWidget* old = item->widget()) {
      // Later: the tap that changed the selection is still running in one of these rows.
      old->hide();
      old->deleteLater();
    }
    delete item;
  }
  QPointer<MinistryParentPickerSheet> self(this);
  auto* none = new OptionTile(
      noParentLabel_, !selected_,
      [self] {
        if (self) self->select(std::nullopt);
      },
      list_);
  none->setObjectName(u"ministry-parent-none"_s);
  rows->addWidget(none);
  for (const Ministry& option : options_) {
    const qint64 id = option.id;
    auto* tile = new OptionTile(
        option.name, selected_ == id,
        [self, id] {
          if (self) self->select(id);
        },
        list_);
    tile->setObjectName(u"ministry-parent-"_s + QString::number(id));
    rows->addWidget(tile);
  }
  rows->addStretch(1);
}

QCoro::Task<std::optional<MinistryParentSelection>> MinistryParentPickerSheet::show(
    QWidget* context, std::optional<qint64> initialParentId, QList<Ministry> options) {
  if (!context) co_return std::nullopt;
  const MinistriesFormStrings s = MinistriesFormStrings::of(context);
  const QString title = s.ministryFormParent();
  const QString noParent = s.ministryFormNoParent();
  const QString save = s.ministryFormSave();
  SheetContentBuilder content = [initialParentId, options, noParent, save](QWidget* sheet) -> QWidget* {
    auto* picker = new MinistryParentPickerSheet(initialParentId, options, noParent, save, {}, sheet);
    QPointer<MinistryParentPickerSheet> guarded(picker);
    picker->onSave_ = [guarded](MinistryParentSelection selection) {
      if (guarded) closeHalvorenSheet(guarded.data(), selection);
    };
    return picker;
  };
  auto shown = showHalvorenSheet<MinistryParentSelection>(context, std::move(content), title);
  co_return co_await shown;
}

}  // namespace halvoren
