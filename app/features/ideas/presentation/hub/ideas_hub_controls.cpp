#include "app/features/ideas/presentation/hub/ideas_hub_controls.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/toggle_target.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/ideas/application/board_filter_labels.h"
#include "app/features/ideas/application/board_filters_providers.h"
#include "app/features/ideas/presentation/hub/ideas_hub_rules.h"
#include "app/features/ideas/presentation/widgets/ideas_glyphs.h"
#include "app/l10n/ideas_board_strings.h"
#include "app/l10n/ideas_data_strings.h"

#include "foundation/di/consumer_scope.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

// One tab of the folders bar.
class IdeaFolderTab : public ToggleTarget {
 public:
  IdeaFolderTab(BoardFolder folder, QWidget* parent)
      : ToggleTarget(ToggleKind::tab, parent), folder_(folder) {
    setObjectName(u"ideas-folder-"_s + boardFolderKey(folder));
    setCursor(Qt::PointingHandCursor);
  }
  void setState(QString label, bool selected) {
    label_ = std::move(label);
    setChecked(selected);
    setAccessibleName(label_);
    update();
  }
  BoardFolder folder() const { return folder_; }
  const QString& label() const { return label_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const HalvorenColors c = colors(this);
    const QFont font = kitFont(this, isChecked() ? TextStyles::footnoteMedium : TextStyles::footnote);
    const QString shown = QFontMetricsF(font).elidedText(label_, Qt::ElideRight, width() - 4);
    drawText(p, QRectF(2, 0, width() - 4, height() - 3), shown, font,
             isChecked() ? c.accent : c.textSecondary,
             {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
    if (isChecked()) p.fillPath(pillPath(QRectF(8, height() - 3, width() - 16, 3)), c.accent);
    paintInk(p, roundedRect(QRectF(rect()).adjusted(2, 2, -2, -4), 8));
  }

 private:
  BoardFolder folder_;
  QString label_;
};

QString boardFolderKey(BoardFolder folder) {
  switch (folder) {
    case BoardFolder::open:
      return u"open"_s;
    case BoardFolder::inProgress:
      return u"in-progress"_s;
    case BoardFolder::released:
      return u"released"_s;
    case BoardFolder::mine:
      return u"mine"_s;
  }
  return u"open"_s;
}

IdeaFoldersBar::IdeaFoldersBar(std::function<void(BoardFolder)> onSelect, QWidget* parent) : QWidget(parent) {
  setObjectName(u"ideas-folders"_s);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto select = std::make_shared<std::function<void(BoardFolder)>>(std::move(onSelect));
  for (BoardFolder folder : allBoardFolders()) {
    auto* tab = new IdeaFolderTab(folder, this);
    tab->setOnTap([select, folder] {
      if (*select) (*select)(folder);
    });
    tabs_.append(tab);
  }
  setState(BoardFolder::open, std::nullopt);
}

void IdeaFoldersBar::setState(BoardFolder selected, std::optional<BoardCounts> counts) {
  const IdeasDataStrings t = IdeasDataStrings::of(this);
  for (IdeaFolderTab* tab : tabs_) {
    std::optional<qint64> count;
    if (counts) {
      switch (tab->folder()) {
        case BoardFolder::open:
          count = counts->open;
          break;
        case BoardFolder::inProgress:
          count = counts->inProgress;
          break;
        case BoardFolder::released:
          count = counts->released;
          break;
        case BoardFolder::mine:
          count = counts->mine;
          break;
      }
    }
    tab->setState(folderTabLabel(boardFolderLabel(tab->folder(), t), count), tab->folder() == selected);
  }
}

QString IdeaFoldersBar::tabLabel(BoardFolder folder) const {
  for (IdeaFolderTab* tab : tabs_) {
    if (tab->folder() == folder) return tab->label();
  }
  return {};
}

void IdeaFoldersBar::resizeEvent(QResizeEvent*) {
  const int n = int(tabs_.size());
  for (int i = 0; i < n; ++i) {
    const int left = width() * i / n;
    const int right = width() * (i + 1) / n;
    tabs_.at(i)->setGeometry(left, 0, right - left, height());
  }
}

BoardScopeButton::BoardScopeButton(std::function<void()> onTap, QWidget* parent) : TapTarget(parent) {
  setObjectName(u"ideas-scope-button"_s);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setOnTap(std::move(onTap));
  setScope(BoardScope::all);
}

void BoardScopeButton::setScope(BoardScope scope) {
  label_ = boardScopeLabel(scope, IdeasDataStrings::of(this));
  setAccessibleName(label_);
  updateGeometry();
  update();
}

QSize BoardScopeButton::sizeHint() const {
  const QFont font = kitFont(this, TextStyles::footnoteMedium);
  return QSize(int(std::ceil(12 + textWidth(label_, font) + 4 + 14 + 10)), 44);
}

void BoardScopeButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const HalvorenColors c = colors(this);
  const QRectF pill(0, (height() - 32) / 2.0, width(), 32);
  const QPainterPath shape = pillPath(pill);
  p.fillPath(shape, kitColors(this).fillTertiary);
  const QFont font = kitFont(this, TextStyles::footnoteMedium);
  const double textW = std::ceil(textWidth(label_, font));
  const double textH = QFontMetricsF(font).height();
  drawText(p, QRectF(12, pill.center().y() - textH / 2, textW + 1, textH + 1), label_, font, c.textPrimary,
           {.maxLines = 1, .wrap = false});
  paintIcon(p, QRectF(12 + textW + 4, pill.center().y() - 7, 14, 14), IdeasGlyphs::funnel, 14,
            c.textSecondary);
  paintInk(p, shape);
}

namespace {

// A label and a mark on the chosen one.
class RadioRow : public ToggleTarget {
 public:
  RadioRow(QString key, QString label, std::function<void()> onTap, QWidget* parent)
      : ToggleTarget(ToggleKind::radio, parent), label_(std::move(label)) {
    setObjectName(key);
    setAccessibleName(label_);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setOnTap(std::move(onTap));
  }
  void setChosen(bool chosen) {
    setChecked(chosen);
    update();
  }
  QSize sizeHint() const override { return QSize(320, 48); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const HalvorenColors c = colors(this);
    const QFont font = kitFont(this, TextStyles::body);
    const double textH = QFontMetricsF(font).height();
    drawText(p, QRectF(4, (height() - textH) / 2, width() - 40, textH + 1), label_, font, c.textPrimary,
             {.maxLines = 1, .wrap = false});
    if (isChecked())
      paintIcon(p, QRectF(width() - 28, (height() - 20) / 2.0, 20, 20), IdeasGlyphs::check, 20, c.accent,
                IconStyle::bold);
    paintInk(p, roundedRect(QRectF(rect()), 10));
  }

 private:
  QString label_;
};

QString scopeKey(BoardScope scope) {
  switch (scope) {
    case BoardScope::ideas:
      return u"ideas"_s;
    case BoardScope::bugs:
      return u"bugs"_s;
    case BoardScope::all:
      break;
  }
  return u"all"_s;
}

// The sheet's rows, marked from the filter providers as they change.
class IdeaFilterSheetBody : public QWidget {
 public:
  IdeaFilterSheetBody(foundation::ProviderContainer& container, QWidget* parent)
      : QWidget(parent), scope_(container, this) {
    setObjectName(u"ideas-filter-sheet"_s);
    const IdeasBoardStrings t = IdeasBoardStrings::of(parent);
    const IdeasDataStrings all = IdeasDataStrings::of(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 4, 16, 16);
    column->setSpacing(0);
    column->addWidget(heading(t.ideasBoardWhatToShow()));
    foundation::ProviderContainer* c = &container;
    for (BoardScope scope : allBoardScopes()) {
      auto* row = new RadioRow(
          u"ideas-filter-scope-"_s + scopeKey(scope), boardScopeLabel(scope, all),
          [c, scope] { c->read(selectedBoardScopeProvider.notifier())->setState(scope); }, this);
      scopeRows_.append({scope, row});
      column->addWidget(row);
    }
    column->addSpacing(12);
    column->addWidget(heading(t.ideasBoardSorting()));
    for (BoardSort sort : allBoardSorts()) {
      auto* row = new RadioRow(
          u"ideas-filter-sort-"_s + (sort == BoardSort::top ? u"top"_s : u"newest"_s),
          boardSortLabel(sort, all),
          [c, sort] { c->read(selectedBoardSortProvider.notifier())->setState(sort); }, this);
      sortRows_.append({sort, row});
      column->addWidget(row);
    }
    scope_.watch(selectedBoardScopeProvider, [this](BoardScope scope) {
      for (auto& [value, row] : scopeRows_) row->setChosen(value == scope);
    });
    scope_.watch(selectedBoardSortProvider, [this](BoardSort sort) {
      for (auto& [value, row] : sortRows_) row->setChosen(value == sort);
    });
  }

 private:
  KitLabel* heading(const QString& text) {
    auto* label = new KitLabel(
        text.toUpper(), TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; },
        this);
    label->setContentsMargins(4, 8, 4, 4);
    return label;
  }

  foundation::ConsumerScope scope_;
  QList<std::pair<BoardScope, RadioRow*>> scopeRows_;
  QList<std::pair<BoardSort, RadioRow*>> sortRows_;
};

}  // namespace

void showIdeaFilterSheet(foundation::ProviderContainer& container, QWidget* context) {
  foundation::ProviderContainer* c = &container;
  openHalvorenSheet(
      context, [c](QWidget* sheet) -> QWidget* { return new IdeaFilterSheetBody(*c, sheet); },
      IdeasBoardStrings::of(context).ideasBoardFilters());
}

}  // namespace halvoren
