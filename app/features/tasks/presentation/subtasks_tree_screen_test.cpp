// The subtasks tree: rows indented by depth in the order of the tree, a done subtask dimmed with an accent
// icon, only server-known subtasks open, and the empty state while the tree has no value.
#include "app/features/tasks/presentation/subtasks_tree_screen.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/features/tasks/application/task_card_providers.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/features/tasks/presentation/tasks_preview_data.h"

#include "foundation/testing/run_async.h"
#include "foundation/testing/widget_keys.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

SubtaskNode node(const QString& key, int depth, const QString& status = u"NEW"_s, bool known = true) {
  SubtaskNode n;
  n.task.localKey = key;
  n.task.title = key;
  n.task.status = status;
  if (known) n.task.serverId = key.mid(2).toLongLong();
  n.depth = depth;
  return n;
}

class SubtasksTreeScreenTest : public ::testing::Test {
 protected:
  SubtasksTreeScreenTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~SubtasksTreeScreenTest() override {
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
    clearApplicationTheme();
  }
  SubtasksTreeScreen* open(std::optional<QList<SubtaskNode>> nodes) {
    std::vector<foundation::Override> overrides;
    const auto silent = silent_;
    overrides.push_back(subtasksTreeProvider(u"s:42"_s).overrideWith(
        [nodes, silent](foundation::Ref&) { return nodes ? previewStreamOf(*nodes) : silent->stream(); }));
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    window_ = std::make_unique<QWidget>();
    window_->resize(420, 700);
    auto* screen = new SubtasksTreeScreen(*container_, 42, window_.get());
    screen->resize(420, 700);
    window_->show();
    foundation::testing::settleUi();
    return screen;
  }
  TaskCardLine* row(const QString& key) const {
    return foundation::testing::findKey<TaskCardLine>(*window_, u"subtasks-tree-row-"_s + key);
  }
  bool shown(const QString& key) const {
    QWidget* w = window_->findChild<QWidget*>(key);
    return w && w->isVisibleTo(window_.get());
  }

  // A tree that never answers.
  std::shared_ptr<foundation::StreamController<QList<SubtaskNode>>> silent_ =
      std::make_shared<foundation::StreamController<QList<SubtaskNode>>>(
          foundation::StreamController<QList<SubtaskNode>>::single());
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<QWidget> window_;
};

TEST_F(SubtasksTreeScreenTest, RowsFollowTheTreeIndentedByDepth) {
  open(QList<SubtaskNode>{node(u"s:1"_s, 0), node(u"s:2"_s, 1, u"DONE"_s), node(u"s:3"_s, 0),
                          node(u"l:4"_s, 1, u"NEW"_s, /*known=*/false)});
  QList<int> lefts;
  for (const QString& key : {u"s:1"_s, u"s:2"_s, u"s:3"_s, u"l:4"_s}) {
    TaskCardLine* line = row(key);
    ASSERT_NE(line, nullptr) << key.toStdString();
    lefts << line->mapTo(window_.get(), QPoint(0, 0)).x();
  }
  EXPECT_EQ(lefts, (QList<int>{16, 36, 16, 36}));
  EXPECT_LT(row(u"s:1"_s)->y() + row(u"s:1"_s)->parentWidget()->y(),
            row(u"s:2"_s)->y() + row(u"s:2"_s)->parentWidget()->y());
  EXPECT_EQ(row(u"s:2"_s)->textColor(), taskLabelSecondary(window_.get()));
  EXPECT_EQ(row(u"s:1"_s)->textColor(), taskLabelPrimary(window_.get()));
  // Only a subtask the server knows opens its card.
  EXPECT_FALSE(row(u"l:4"_s)->hasOnTap());
  EXPECT_TRUE(row(u"s:3"_s)->hasOnTap());
  EXPECT_EQ(subtaskRowInset(4), 96);
  // A reader hears the one that opens as a button, the other as its text.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(row(u"s:3"_s))->role(), QAccessible::Button);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(row(u"l:4"_s))->role(), QAccessible::StaticText);
  EXPECT_EQ(testing::badlyReadControls(window_.get()), QStringList());
}

// The empty state's picture is not read; its text and its button are.
TEST_F(SubtasksTreeScreenTest, ATreeWithoutAValueShowsTheEmptyState) {
  open(std::nullopt);
  EXPECT_TRUE(shown(u"subtasks-tree-empty"_s));
  EXPECT_TRUE(shown(u"subtasks-tree-add"_s));
  EXPECT_EQ(testing::badlyReadControls(window_.get()), QStringList());
}

}  // namespace
}  // namespace halvoren
