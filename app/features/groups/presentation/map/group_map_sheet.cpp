#include "app/features/groups/presentation/map/group_map_sheet.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/groups/presentation/detail/group_public_card_labels.h"
#include "app/l10n/groups_map_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kGlyphSize = 16;
constexpr int kLineGap = 8;

char32_t glyphOf(GroupMapSheetLineKind kind) {
  switch (kind) {
    case GroupMapSheetLineKind::distance:
      return 0xE1D6;  // crosshair
    case GroupMapSheetLineKind::address:
      return 0xE316;  // map-pin
    case GroupMapSheetLineKind::schedule:
      return 0xE10A;  // calendar-blank
    case GroupMapSheetLineKind::metro:
      return 0xE498;  // subway
    case GroupMapSheetLineKind::leaders:
      return 0xE68E;  // users-three
  }
  return 0xE316;
}

QString keyOf(GroupMapSheetLineKind kind) {
  switch (kind) {
    case GroupMapSheetLineKind::distance:
      return u"distance"_s;
    case GroupMapSheetLineKind::address:
      return u"address"_s;
    case GroupMapSheetLineKind::schedule:
      return u"schedule"_s;
    case GroupMapSheetLineKind::metro:
      return u"metro"_s;
    case GroupMapSheetLineKind::leaders:
      return u"leaders"_s;
  }
  return {};
}

QColor secondaryOf(const QWidget* w) { return kitColors(w).labelSecondary; }

class SheetGlyph : public QWidget {
 public:
  SheetGlyph(char32_t glyph, QWidget* parent) : QWidget(parent), glyph_(glyph) {
    setFixedSize(kGlyphSize, kGlyphSize);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paintIcon(painter, QRectF(rect()), glyph_, kGlyphSize, secondaryOf(this));
  }

 private:
  char32_t glyph_;
};

QWidget* buildLine(const GroupMapSheetLine& line, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(u"group-map-sheet-line-"_s + keyOf(line.kind));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(kLineGap);
  layout->addWidget(new SheetGlyph(glyphOf(line.kind), row), 0, Qt::AlignTop);
  auto* text = new KitLabel(line.text, TextStyles::callout, secondaryOf, row);
  text->setMaxLines(3);
  layout->addWidget(text, 1);
  return row;
}

}  // namespace

GroupMapSheetTexts::GroupMapSheetTexts(const AppLocalizations& catalogue)
    : map(catalogue), groups(catalogue) {}

GroupMapSheetTexts GroupMapSheetTexts::of(const QWidget* widget) {
  return {GroupsMapStrings::of(widget), GroupsStrings::of(widget)};
}

QList<GroupMapSheetLine> groupMapSheetLines(const api::GroupPublicCard& card, const GroupMapSheetTexts& t) {
  QList<GroupMapSheetLine> lines;
  if (auto distance = groupPublicDistanceLabel(card, t.map))
    lines.append({GroupMapSheetLineKind::distance, *distance});
  if (card.address && !card.address->isEmpty()) lines.append({GroupMapSheetLineKind::address, *card.address});
  if (auto schedule = groupPublicScheduleLabel(card, t.groups))
    lines.append({GroupMapSheetLineKind::schedule, *schedule});
  if (auto metro = groupPublicMetroLabel(card))
    lines.append({GroupMapSheetLineKind::metro, t.map.groupsMapMetro(*metro)});
  if (auto leaders = groupPublicLeadersLabel(card, t.map))
    lines.append({GroupMapSheetLineKind::leaders, *leaders});
  return lines;
}

QWidget* buildGroupMapSheetBody(const api::GroupPublicCard& card, bool isMine,
                                std::function<void()> onDetails, const GroupMapSheetTexts& t,
                                QWidget* parent) {
  auto* body = new QWidget(parent);
  body->setObjectName(u"group-map-sheet-"_s + QString::number(card.id));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 0, 16, 16);
  column->setSpacing(kLineGap);
  const GroupsMapStrings& s = t.map;
  if (isMine) {
    auto* mine = new KitLabel(
        s.groupsMapYouAreMember(), TextStyles::footnote, [](const QWidget* w) { return colors(w).accent; },
        body);
    mine->setObjectName(u"group-map-sheet-mine"_s);
    column->addWidget(mine);
  }
  for (const GroupMapSheetLine& line : groupMapSheetLines(card, t)) column->addWidget(buildLine(line, body));
  column->addSpacing(16 - kLineGap);
  auto* details = new PrimaryButton(s.groupsMapDetails(), body);
  details->setObjectName(u"group-map-sheet-details-"_s + QString::number(card.id));
  details->setOnPressed(std::move(onDetails));
  column->addWidget(details);
  return body;
}

void showGroupMapSheet(QWidget* context, const api::GroupPublicCard& card, bool isMine,
                       std::function<void()> onDetails) {
  if (!context) return;
  // The sheet is not inside the window yet while its content is built: the texts are the context's.
  const GroupMapSheetTexts t = GroupMapSheetTexts::of(context);
  const auto content = [card, isMine, t](QWidget* sheet) -> QWidget* {
    auto inside = std::make_shared<QPointer<QWidget>>();
    QWidget* body = buildGroupMapSheetBody(
        card, isMine,
        [inside] {
          if (*inside) closeHalvorenSheet(inside->data(), true);
        },
        t, sheet);
    *inside = body;
    return body;
  };
  // The details action runs once the sheet has closed, so that what it opens is not under the sheet.
  foundation::spawn(
      [](QPointer<QWidget> screen, SheetContentBuilder build, QString title,
         std::function<void()> details) -> QCoro::Task<> {
        const std::optional<bool> chosen = co_await showHalvorenSheet<bool>(screen, std::move(build), title);
        if (!chosen || !*chosen || !screen || !details) co_return;
        details();
      }(QPointer<QWidget>(context), content, card.name, std::move(onDetails)),
      u"[Groups]"_s);
}

}  // namespace halvoren
