#include "app/features/ministries/presentation/detail/ministry_info_card.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/form/settings_icon_tile.h"
#include "app/features/ministries/application/ministries_list_controller.h"
#include "app/features/ministries/application/ministry_providers.h"
#include "app/features/ministries/presentation/detail/ministry_detail_glyphs.h"
#include "app/features/ministries/presentation/detail/ministry_detail_rules.h"
#include "app/l10n/ministries_detail_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// The title over a one-line secondary value, as the parent and attendance rows show them.
QWidget* twoLineTitle(const QString& title, const QString& value) {
  auto* box = new QWidget;
  box->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* lines = new QVBoxLayout(box);
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(1);
  auto* top = new KitLabel(
      title, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; }, box);
  top->setMaxLines(1);
  auto* bottom = new KitLabel(
      value, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, box);
  bottom->setMaxLines(1);
  lines->addWidget(top);
  lines->addWidget(bottom);
  return box;
}

}  // namespace

MinistryInfoCard::MinistryInfoCard(foundation::ProviderContainer& container, Ministry ministry,
                                   std::function<void()> onOpenMembers, QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      ministry_(std::move(ministry)),
      onOpenMembers_(std::move(onOpenMembers)) {
  setObjectName(u"ministry-info-card"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 0, 16, 0);
  layout->setSpacing(0);
  QPointer<MinistryInfoCard> self(this);
  const auto rerender = [self](const auto&) {
    if (self && self->started_) self->render();
  };
  scope_.watch(ministryRosterProvider(ministry_.id), rerender);
  scope_.watch(ministriesListControllerProvider, rerender);
  started_ = true;
  render();
}

void MinistryInfoCard::render() {
  const MinistriesDetailStrings s = MinistriesDetailStrings::of(this);
  const auto k = kitColors(this);
  QPointer<MinistryInfoCard> self(this);
  QList<QWidget*> rows;

  const auto list = scope_.read(ministriesListControllerProvider);
  const QList<Ministry> ministries = list.valueOrNull() ? *list.valueOrNull() : QList<Ministry>{};
  if (const std::optional<Ministry> parent = ministryParentIn(ministries, ministry_)) {
    auto* row = new HalvorenFormRow();
    row->setObjectName(u"ministry-info-parent"_s);
    row->setLeading(new SettingsIconTile(MinistryDetailGlyphs::parent, k.indigo));
    row->setTitleWidget(twoLineTitle(s.ministriesDetailParent(), parent->name));
    row->setChevron(true);
    auto parentPtr = std::make_shared<const Ministry>(*parent);
    row->setOnTap([self, parentPtr] {
      if (!self) return;
      foundation::spawn(
          adaptivePush(self->scope_.container(), self, AppRoutes::ministryDetailPath(parentPtr->id),
                       std::any(MinistryPtr(parentPtr))),
          u"[MinistryDetail]"_s);
    });
    rows.append(row);
  }
  if (ministry_.canEdit()) {
    auto* row = new HalvorenFormRow();
    row->setObjectName(u"ministry-info-attendance"_s);
    row->setLeading(new SettingsIconTile(MinistryDetailGlyphs::attendance, k.orange));
    row->setTitleWidget(twoLineTitle(
        s.ministriesDetailAttendance(),
        ministry_.attendanceEnabled ? s.ministriesDetailAttendanceOn() : s.ministriesDetailAttendanceOff()));
    rows.append(row);
  }
  const auto roster = scope_.read(ministryRosterProvider(ministry_.id));
  const qint64 count = roster.valueOrNull() ? roster.valueOrNull()->size() : ministry_.memberCount;
  auto* members = new HalvorenFormRow(s.ministriesDetailMembers());
  members->setObjectName(u"ministry-info-members"_s);
  members->setLeading(new SettingsIconTile(MinistryDetailGlyphs::members, k.blue));
  members->setValue(QString::number(count));
  members->setChevron(true);
  members->setOnTap([self] {
    if (self && self->onOpenMembers_) self->onOpenMembers_();
  });
  rows.append(members);

  // Built again with the roster, after the page was built: in the old card's place in the Tab order, the
  // keyboard on its row kept on the new one.
  RebuiltPart rebuilt({card_});
  if (card_) layout()->removeWidget(card_);
  auto* card = new HalvorenFormCard(rows, this);
  card->setDividerIndent(56, 0);
  card_ = card;
  layout()->addWidget(card);
  rebuilt.place(card);
  rebuilt.handBack(card);
}

}  // namespace halvoren
