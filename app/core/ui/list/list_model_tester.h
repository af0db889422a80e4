// ListModelTester: checks a ListRowModel's promises after each of its change signals — the row count moves by
// what the signal says, keys are non-empty and unique, and rowKey and indexOfKey agree both ways. Attach it
// before the model gets its data, as Qt's QAbstractItemModelTester, so every signal is seen:
//
//   MessageRows rows;
//   ListModelTester tester(&rows);
//   rows.setMessages(page);
//   EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join(u'\n').toStdString();
//
// For tests and debug builds; every check walks the whole model. UI thread only; the model outlives it.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>

namespace halvoren {

class ListRowModel;

class ListModelTester : public QObject {
  Q_OBJECT

 public:
  explicit ListModelTester(ListRowModel* model, QObject* parent = nullptr);

  // Every broken promise seen so far, oldest first, each naming the signal after which it was found.
  const QStringList& failures() const { return failures_; }

 private:
  void expectCount(const QString& after, int expected);
  void checkRange(const QString& after, int first, int count, bool insertion);
  void checkKeys(const QString& after);
  void fail(const QString& after, const QString& what);

  ListRowModel* model_;
  int count_ = 0;
  QStringList failures_;
};

}  // namespace halvoren
