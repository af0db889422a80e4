// The controls of the ideas hub's top bar and its filter sheet.
// IdeaFoldersBar: four equal tabs "Open", "In progress", "Done", "Mine", each followed by its count when
// known and above zero; the selected one is marked. BoardScopeButton: a pill with the scope's word and a
// small funnel; it opens the filter sheet. showIdeaFilterSheet: "What to show" (All, Ideas, Bugs) and
// "Sorting" (Most popular first, Newest first), the current ones marked; a tap sets that filter at once.
//
//   auto* folders = new IdeaFoldersBar([this](BoardFolder f) { setFolder(f); }, this);
//   folders->setState(BoardFolder::mine, counts);
//   showIdeaFilterSheet(container, this);
//
// Keys: "ideas-folder-open", "ideas-folder-in-progress", "ideas-folder-released", "ideas-folder-mine";
// "ideas-scope-button"; "ideas-filter-scope-all|ideas|bugs", "ideas-filter-sort-top|newest". UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"
#include "app/features/ideas/domain/board_filters.h"
#include "app/features/ideas/domain/idea_pages.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QList>

#include <functional>
#include <optional>

namespace halvoren {

class IdeaFolderTab;

class IdeaFoldersBar : public QWidget {
  Q_OBJECT

 public:
  explicit IdeaFoldersBar(std::function<void(BoardFolder)> onSelect, QWidget* parent = nullptr);

  void setState(BoardFolder selected, std::optional<BoardCounts> counts);
  // The label a tab shows now ("Open 12").
  QString tabLabel(BoardFolder folder) const;

  QSize sizeHint() const override { return QSize(360, 40); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QList<IdeaFolderTab*> tabs_;
};

class BoardScopeButton : public TapTarget {
  Q_OBJECT

 public:
  explicit BoardScopeButton(std::function<void()> onTap, QWidget* parent = nullptr);

  void setScope(BoardScope scope);
  QString label() const { return label_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString label_;
};

// The folder's key stem: "open", "in-progress", "released", "mine".
QString boardFolderKey(BoardFolder folder);

void showIdeaFilterSheet(foundation::ProviderContainer& container, QWidget* context);

}  // namespace halvoren
