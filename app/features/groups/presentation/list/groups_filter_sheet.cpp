#include "app/features/groups/presentation/list/groups_filter_sheet.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/toggle_target.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/groups/presentation/list/groups_list_glyphs.h"
#include "app/l10n/groups_list_strings.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kSheetInset = 16;
constexpr double kCheckSize = 20;
constexpr int kFacetRowHeight = 48;

// One row of the facet picker: the label and, when chosen, a bold check in the palette's blue. Read as one
// choice of the picker, by its label.
class FacetRow : public ToggleTarget {
 public:
  FacetRow(QString label, bool selected, QWidget* parent)
      : ToggleTarget(ToggleKind::radio, parent), label_(std::move(label)) {
    setAccessibleName(label_);
    setChecked(selected);
    setMinimumHeight(kFacetRowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  QSize sizeHint() const override { return QSize(240, kFacetRowHeight); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(kSheetInset, 0, -kSheetInset, 0);
    const double checkRoom = isChecked() ? kCheckSize + 8 : 0;
    drawText(p, box.adjusted(0, 0, -checkRoom, 0), label_, kitFont(this, TextStyles::body),
             kitColors(this).labelPrimary,
             {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
    if (isChecked()) {
      paintIcon(p,
                QRectF(box.right() - kCheckSize, box.center().y() - kCheckSize / 2, kCheckSize, kCheckSize),
                GroupsListGlyphs::check, kCheckSize, kitColors(this).blue, IconStyle::bold);
    }
  }

 private:
  QString label_;
};

}  // namespace

GroupsFacetPicker::GroupsFacetPicker(QString allText, QList<GroupsFacetOption> options,
                                     std::optional<qint64> current, QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"groups-facet-picker"_s);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 12);
  column->setSpacing(0);
  auto* all = new FacetRow(std::move(allText), !current, this);
  all->setObjectName(u"groups-facet-option-all"_s);
  all->setOnTap([this] { closeHalvorenSheet(this, GroupsFacetChoice{}); });
  column->addWidget(all);
  for (const GroupsFacetOption& option : options) {
    auto* row = new FacetRow(option.label, current == option.id, this);
    row->setObjectName(u"groups-facet-option-"_s + QString::number(option.id));
    const qint64 id = option.id;
    row->setOnTap([this, id] { closeHalvorenSheet(this, GroupsFacetChoice{id}); });
    column->addWidget(row);
  }
  column->addStretch(1);
}

GroupsFilterBody::GroupsFilterBody(QList<GroupsFacetOption> districts, QList<GroupsFacetOption> stations,
                                   GroupsFilterSelection selection, GroupsFilterApply apply, QWidget* parent)
    : QWidget(parent),
      districts_(std::move(districts)),
      stations_(std::move(stations)),
      selection_(selection),
      apply_(std::move(apply)) {
  setObjectName(u"groups-filter-sheet"_s);
  const GroupsListStrings s = GroupsListStrings::of(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kSheetInset, 0, kSheetInset, 16);
  column->setSpacing(16);
  districtRow_ = new HalvorenFormRow(s.groupsListDistrict());
  districtRow_->setObjectName(u"groups-filter-district-row"_s);
  metroRow_ = new HalvorenFormRow(s.groupsListMetro());
  metroRow_->setObjectName(u"groups-filter-metro-row"_s);
  auto* facets = new HalvorenFormCard({districtRow_, metroRow_}, this);
  facets->setOnSheet(true);
  column->addWidget(facets);
  auto* reset = new HalvorenFormRow();
  reset->setTitleWidget(
      new KitLabel(s.groupsListReset(), TextStyles::body, [](const QWidget* w) { return kitColors(w).red; }));
  reset->setObjectName(u"groups-filter-reset"_s);
  reset->setOnTap([this] { this->apply(kEmptyGroupsFilterSelection); });
  auto* resetCard = new HalvorenFormCard({reset}, this);
  resetCard->setOnSheet(true);
  resetCard_ = resetCard;
  column->addWidget(resetCard_);
  column->addStretch(1);

  QPointer<GroupsFilterBody> self(this);
  if (!districts_.isEmpty()) {
    districtRow_->setChevron(true);
    districtRow_->setOnTap([self] { foundation::spawn(pick(self, true), u"[Groups]"_s); });
  }
  if (!stations_.isEmpty()) {
    metroRow_->setChevron(true);
    metroRow_->setOnTap([self] { foundation::spawn(pick(self, false), u"[Groups]"_s); });
  }
  render();
}

void GroupsFilterBody::render() {
  const GroupsListStrings s = GroupsListStrings::of(this);
  districtRow_->setValue(groupsFacetLabel(districts_, selection_.districtId, s.groupsListAllDistricts()));
  metroRow_->setValue(groupsFacetLabel(stations_, selection_.metroStationId, s.groupsListAllStations()));
  resetCard_->setVisible(!selection_.isEmpty());
}

void GroupsFilterBody::apply(const GroupsFilterSelection& selection) {
  selection_ = selection;
  render();
  if (apply_) apply_(selection);
}

QCoro::Task<> GroupsFilterBody::pick(QPointer<GroupsFilterBody> self, bool district) {
  if (!self) co_return;
  const GroupsListStrings s = GroupsListStrings::of(self);
  const QString title = district ? s.groupsListDistrict() : s.groupsListMetro();
  const QString allText = district ? s.groupsListAllDistricts() : s.groupsListAllStations();
  const QList<GroupsFacetOption> options = district ? self->districts_ : self->stations_;
  const std::optional<qint64> current =
      district ? self->selection_.districtId : self->selection_.metroStationId;
  auto sheet = showHalvorenSheet<GroupsFacetChoice>(
      self,
      [allText, options, current](QWidget* sheetWidget) -> QWidget* {
        return new GroupsFacetPicker(allText, options, current, sheetWidget);
      },
      title);
  const std::optional<GroupsFacetChoice> choice = co_await std::move(sheet);
  if (!choice || !self) co_return;
  GroupsFilterSelection next = self->selection_;
  if (district) {
    next.districtId = choice->id;
  } else {
    next.metroStationId = choice->id;
  }
  self->apply(next);
}

QCoro::Task<> showGroupsFilterSheet(QWidget* context, QList<GroupsFacetOption> districts,
                                    QList<GroupsFacetOption> stations, GroupsFilterSelection selection,
                                    GroupsFilterApply apply) {
  if (!context) co_return;
  const QString title = GroupsListStrings::of(context).groupsListFilters();
  auto sheet = showHalvorenSheet<bool>(
      context,
      [districts, stations, selection, apply](QWidget* sheetWidget) -> QWidget* {
        return new GroupsFilterBody(districts, stations, selection, apply, sheetWidget);
      },
      title);
  co_await std::move(sheet);
}

}  // namespace halvoren
