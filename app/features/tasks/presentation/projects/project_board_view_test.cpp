// The board over sample data: carrying a card to another column with the mouse writes its new stage and a
// rank after that column's last card (the middle rank in an empty one), a drop on the card's own column
// writes nothing and does not light it, a plain click opens the task, the layout follows the board's own
// width across 720 px, the narrow board pages, and the move sheet moves and says where to.
#include "app/features/tasks/presentation/projects/project_board_view.h"
#include "app/features/tasks/presentation/projects/board_stage_column.h"
#include "app/features/tasks/presentation/projects/kanban_card.h"
#include "app/features/tasks/presentation/projects/project_screens_testing.h"

#include "app/core/ui/form/halvoren_form_row.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class ProjectBoardViewTest : public testing::ProjectScreensTest {
 protected:
  void openBoard(QSize size = {1300, 700}) {
    open(
        data_,
        [this](foundation::ProviderContainer& c) {
          return new ProjectBoardView(c, data_.projectId, u"Youth camp"_s);
        },
        size);
    board_ = static_cast<ProjectBoardView*>(screen_);
  }
  QWidget* area(qint64 stageId) const { return find(u"kanban-dragtarget-"_s + QString::number(stageId)); }
  KanbanCard* card(const QString& key) const { return find<KanbanCard>(u"kanban-card-"_s + key); }
  BoardStageColumn* column(qint64 stageId) const {
    return find<BoardStageColumn>(u"kanban-column-"_s + QString::number(stageId));
  }

  ProjectBoardView* board_ = nullptr;
};

TEST_F(ProjectBoardViewTest, CarryingACardWritesTheTargetStageAndARankAfterItsLastCard) {
  struct Case {
    const char* name;
    QString card;
    qint64 target;
    QString written;
  };
  const std::vector<Case> cases = {
      {"after a last card of rank V", u"s:101"_s, 30, u"move s:101 l 30"_s},
      {"a column whose last card has no rank", u"s:101"_s, 20, u"move s:101 V 20"_s},
      {"the empty column", u"s:103"_s, 40, u"move s:103 V 40"_s},
  };
  for (const Case& c : cases) {
    data_ = ProjectPreviewData::sample(data_.now);
    data_.board.columns[3].tasks.clear();  // "Done" is empty
    writes_->calls.clear();
    openBoard();
    ASSERT_TRUE(board_->isWide());
    KanbanCard* source = card(c.card);
    ASSERT_NE(source, nullptr) << c.name;
    bool lit = false, fadedSource = false, carried = false;
    drag(source, centreOf(area(c.target)), [&] {
      lit = column(c.target)->isHighlighted();
      fadedSource = source->isFaded();
      carried = board_->dragFeedback() != nullptr && board_->dragFeedback()->data().lifted;
    });
    EXPECT_TRUE(lit) << c.name;
    EXPECT_TRUE(fadedSource) << c.name;
    EXPECT_TRUE(carried) << c.name;
    EXPECT_EQ(writes_->calls, QStringList{c.written}) << c.name;
    EXPECT_EQ(board_->dragFeedback(), nullptr) << c.name;
    EXPECT_FALSE(column(c.target)->isHighlighted()) << c.name;
    EXPECT_EQ(router_->location(), u"/tasks"_s) << c.name << ": the drop is not a tap";
  }
}

TEST_F(ProjectBoardViewTest, ADropOnTheCardsOwnColumnWritesNothing) {
  openBoard();
  KanbanCard* source = card(u"s:102"_s);
  ASSERT_NE(source, nullptr);
  bool lit = true;
  // Within the card's own column, below the cards.
  const QWidget* own = area(10);
  drag(source, own->mapToGlobal(QPoint(own->width() / 2, own->height() - 20)),
       [&] { lit = column(10)->isHighlighted(); });
  EXPECT_FALSE(lit);
  EXPECT_TRUE(writes_->calls.isEmpty());
  // Let go outside every column: nothing either.
  drag(card(u"s:102"_s), board_->mapToGlobal(QPoint(board_->width() - 10, 20)));
  EXPECT_TRUE(writes_->calls.isEmpty());
}

TEST_F(ProjectBoardViewTest, AStrayCardCountsAsStandingInTheFirstColumn) {
  // A task without a stage stands in the default column ("In progress") but belongs to the first for drops.
  Task stray = data_.board.columns[1].tasks[2];
  stray.stageId.reset();
  data_.board.columns[1].tasks[2] = stray;
  openBoard();
  drag(card(stray.localKey), centreOf(area(10)));
  EXPECT_TRUE(writes_->calls.isEmpty());
  drag(card(stray.localKey), centreOf(area(20)));
  // Its own (default) column takes it: the default stage is written into it, after the last ranked card.
  EXPECT_EQ(writes_->calls, QStringList{u"move s:105 t 20"_s});
}

TEST_F(ProjectBoardViewTest, AClickOpensTheTask) {
  openBoard();
  click(u"kanban-card-s:103"_s);
  EXPECT_EQ(router_->location(), u"/tasks/103"_s);
  EXPECT_TRUE(writes_->calls.isEmpty());
}

TEST_F(ProjectBoardViewTest, TheBoardsOwnWidthChoosesColumnsOrPages) {
  openBoard({720, 700});
  EXPECT_EQ(board_->shown(), ProjectBoardView::Shown::wide);
  EXPECT_NE(find(u"kanban-columns-row"_s), nullptr);
  screen_->resize(719, 700);
  foundation::testing::settleUi();
  EXPECT_EQ(board_->shown(), ProjectBoardView::Shown::narrow);
  EXPECT_NE(find(u"kanban-pageview"_s), nullptr);
  EXPECT_EQ(find(u"kanban-columns-row"_s), nullptr);
  EXPECT_EQ(board_->pageTitle(), u"\u2068Ideas\u2069 · 2"_s);
  board_->showPage(1);
  EXPECT_EQ(board_->pageTitle(), u"\u2068In progress\u2069 · 3"_s);
  EXPECT_EQ(board_->pageIndex(), 1);
  // Back across the width and narrow again: the pages start at the first.
  screen_->resize(800, 700);
  foundation::testing::settleUi();
  EXPECT_EQ(board_->shown(), ProjectBoardView::Shown::wide);
  screen_->resize(400, 700);
  foundation::testing::settleUi();
  EXPECT_EQ(board_->pageIndex(), 0);
  // A card carried on the narrow board lands on the page's column.
  board_->showPage(2);
  foundation::testing::settleUi();
  drag(card(u"s:106"_s), centreOf(area(30)));
  EXPECT_TRUE(writes_->calls.isEmpty());
}

TEST_F(ProjectBoardViewTest, NoStagesLeadsToTheStageEditor) {
  data_.board.columns.clear();
  openBoard();
  EXPECT_EQ(board_->shown(), ProjectBoardView::Shown::noStages);
  click(u"kanban-no-stages-button"_s);
  EXPECT_EQ(router_->location(), u"/tasks/projects/7/stages"_s);
}

TEST_F(ProjectBoardViewTest, TheMoveSheetMarksTheCurrentStageAndMovesToTheChosenOne) {
  openBoard();
  click(u"kanban-card-move-s:101"_s);
  auto* current = find<HalvorenFormRow>(u"move-menu-stage-10"_s);
  ASSERT_NE(current, nullptr);
  EXPECT_FALSE(current->hasOnTap());
  for (qint64 id : {20, 30, 40}) {
    auto* row = find<HalvorenFormRow>(u"move-menu-stage-"_s + QString::number(id));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->hasOnTap());
  }
  click(u"move-menu-stage-40"_s);
  EXPECT_EQ(writes_->calls, QStringList{u"move s:101 l 40"_s});
  EXPECT_EQ(toasts(), QStringList{u"Moved to “\u2068Done\u2069”"_s});
}

TEST_F(ProjectBoardViewTest, CardsShowTheirMarksAndMeta) {
  openBoard();
  const KanbanCard* failed = card(u"s:105"_s);
  ASSERT_NE(failed, nullptr);
  EXPECT_TRUE(failed->data().failed);
  EXPECT_FALSE(failed->moveButton()->isVisibleTo(failed)) << "a failed card offers no move";
  EXPECT_TRUE(card(u"s:102"_s)->data().pending);
  EXPECT_EQ(card(u"s:101"_s)->metaText(), u"Tomorrow · \u2068Anna Petrova\u2069"_s);
  EXPECT_EQ(card(u"s:104"_s)->metaText(), u"\u2068Olga Smirnova\u2069"_s);
  EXPECT_EQ(card(u"s:102"_s)->metaText(), QString());
  EXPECT_TRUE(card(u"s:103"_s)->isOverdue());
  EXPECT_EQ(card(u"s:103"_s)->metaText(), u"Dec 14 · \u2068Mark Ivanov\u2069"_s);
}

}  // namespace
}  // namespace halvoren
