#include "app/core/ui/list/list_model_tester.h"

#include "app/core/ui/list/list_row_model.h"

#include <QtCore/QSet>

namespace halvoren {

ListModelTester::ListModelTester(ListRowModel* model, QObject* parent) : QObject(parent), model_(model) {
  count_ = model_->rowCount();
  checkKeys(QStringLiteral("attach"));
  connect(model_, &ListRowModel::rowsInserted, this, [this](int first, int count) {
    const QString after = QStringLiteral("rowsInserted(%1, %2)").arg(first).arg(count);
    checkRange(after, first, count, true);
    expectCount(after, count_ + count);
    checkKeys(after);
  });
  connect(model_, &ListRowModel::rowsRemoved, this, [this](int first, int count) {
    const QString after = QStringLiteral("rowsRemoved(%1, %2)").arg(first).arg(count);
    checkRange(after, first, count, false);
    expectCount(after, count_ - count);
    checkKeys(after);
  });
  connect(model_, &ListRowModel::rowsChanged, this, [this](int first, int count) {
    const QString after = QStringLiteral("rowsChanged(%1, %2)").arg(first).arg(count);
    checkRange(after, first, count, false);
    expectCount(after, count_);
    checkKeys(after);
  });
  connect(model_, &ListRowModel::modelReset, this, [this] {
    count_ = model_->rowCount();
    checkKeys(QStringLiteral("modelReset"));
  });
}

void ListModelTester::expectCount(const QString& after, int expected) {
  const int actual = model_->rowCount();
  if (actual != expected)
    fail(after, QStringLiteral("rowCount is %1, the signal implies %2").arg(actual).arg(expected));
  count_ = actual;
}

void ListModelTester::checkRange(const QString& after, int first, int count, bool insertion) {
  // An insertion may start at the old end; removals and changes lie inside the old rows.
  if (count < 1 || first < 0 || (insertion ? first > count_ : first + count > count_))
    fail(after, QStringLiteral("the range lies outside the %1 rows").arg(count_));
}

void ListModelTester::checkKeys(const QString& after) {
  const int count = model_->rowCount();
  if (count < 0) {
    fail(after, QStringLiteral("rowCount is negative"));
    return;
  }
  QSet<QString> seen;
  seen.reserve(count);
  for (int i = 0; i < count; ++i) {
    const QString key = model_->rowKey(i);
    if (key.isEmpty()) fail(after, QStringLiteral("row %1 has an empty key").arg(i));
    if (seen.contains(key)) fail(after, QStringLiteral("key \"%1\" is used twice").arg(key));
    seen.insert(key);
    const auto index = model_->indexOfKey(key);
    if (!index || *index != i)
      fail(after, QStringLiteral("indexOfKey(\"%1\") gives %2 for row %3")
                      .arg(key, index ? QString::number(*index) : QStringLiteral("none"))
                      .arg(i));
  }
  const QString absent = QStringLiteral("\u0001absent");
  if (!seen.contains(absent) && model_->indexOfKey(absent))
    fail(after, QStringLiteral("indexOfKey gives an index for a key the model does not hold"));
}

void ListModelTester::fail(const QString& after, const QString& what) {
  failures_.append(QStringLiteral("after %1: %2").arg(after, what));
}

}  // namespace halvoren
