#include "app/features/tasks/domain/subtask_tree.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

Task child(const QString& key, std::optional<QString> parent) {
  Task t;
  t.localKey = key;
  t.parentLocalKey = std::move(parent);
  return t;
}

QStringList shape(const QList<SubtaskNode>& nodes) {
  QStringList out;
  for (const SubtaskNode& n : nodes) out.append(n.task.localKey + u'@' + QString::number(n.depth));
  return out;
}

TEST(SubtaskTreeTest, ListsDepthFirstInGivenOrderUpToFiveLevels) {
  // A chain six levels below the root, with a sibling branch listed before it.
  const QList<Task> tasks = {
      child(u"b"_s, u"root"_s), child(u"a1"_s, u"a"_s),         child(u"a"_s, u"root"_s),
      child(u"a2"_s, u"a1"_s),  child(u"a3"_s, u"a2"_s),        child(u"a4"_s, u"a3"_s),
      child(u"a5"_s, u"a4"_s),  child(u"root"_s, std::nullopt), child(u"orphan"_s, u"gone"_s)};
  EXPECT_EQ(shape(buildSubtaskTree(tasks, u"root"_s)),
            (QStringList{u"b@0"_s, u"a@0"_s, u"a1@1"_s, u"a2@2"_s, u"a3@3"_s, u"a4@4"_s}));
}

TEST(SubtaskTreeTest, ACycleOfParentsListsEachTaskOnceAndNeverTheRoot) {
  // x and y name each other; y also hangs below the root, and the root names x as its parent.
  const QList<Task> tasks = {child(u"y"_s, u"root"_s), child(u"x"_s, u"y"_s), child(u"y"_s, u"x"_s),
                             child(u"root"_s, u"x"_s)};
  EXPECT_EQ(shape(buildSubtaskTree(tasks, u"root"_s)), (QStringList{u"y@0"_s, u"x@1"_s}));
  EXPECT_TRUE(buildSubtaskTree(tasks, u"nobody"_s).isEmpty());
}

}  // namespace
}  // namespace halvoren
