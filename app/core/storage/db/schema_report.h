// SchemaReport: what the repair at open did to a database file — the declared tables and indexes it had to
// create, and the declared index names it found taken by an index on another table.
//
// Written on the database worker during the open, read by start-up on the UI thread afterwards; both sides go
// through the lock. Lists only grow.
#pragma once

#include <QtCore/QMutex>
#include <QtCore/QStringList>

namespace halvoren {

class SchemaReport {
 public:
  void addCreated(const QString& name) {
    QMutexLocker lock(&mutex_);
    created_.append(name);
  }
  void addTaken(const QString& name) {
    QMutexLocker lock(&mutex_);
    taken_.append(name);
  }
  QStringList createdSchemaObjects() const {
    QMutexLocker lock(&mutex_);
    return created_;
  }
  QStringList takenIndexNames() const {
    QMutexLocker lock(&mutex_);
    return taken_;
  }

 private:
  mutable QMutex mutex_;
  QStringList created_;
  QStringList taken_;
};

}  // namespace halvoren
