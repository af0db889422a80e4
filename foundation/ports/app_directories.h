// AppDirectories: the folders the platform gives the client — the application's temporary folder, its support
// folder (database, logos) and the user's downloads folder.
//
//   QString tmp = dirs->applicationTemporaryDirectory();   // throws when the platform has none
//
// QtAppDirectories asks QStandardPaths; FakeAppDirectories roots everything under one test folder.
// Any thread; the answers do not change during a run.
#pragma once

#include "foundation/async/error.h"

#include <QtCore/QString>

namespace halvoren::foundation {

class AppDirectoriesError : public Error {
 public:
  using Error::Error;
};

class AppDirectories {
 public:
  virtual ~AppDirectories() = default;
  // The application's own temporary folder; fails with AppDirectoriesError when the platform has none.
  virtual QString applicationTemporaryDirectory() const = 0;
  virtual QString applicationSupportDirectory() const = 0;
  virtual QString downloadsDirectory() const = 0;
  // The system's temporary folder; always answers.
  virtual QString systemTemporaryDirectory() const = 0;
};

class QtAppDirectories final : public AppDirectories {
 public:
  QString applicationTemporaryDirectory() const override;
  QString applicationSupportDirectory() const override;
  QString downloadsDirectory() const override;
  QString systemTemporaryDirectory() const override;
};

class FakeAppDirectories final : public AppDirectories {
 public:
  explicit FakeAppDirectories(QString root) : root_(std::move(root)) {}
  bool temporaryUnavailable = false;
  QString applicationTemporaryDirectory() const override;
  QString applicationSupportDirectory() const override { return root_ + QStringLiteral("/support"); }
  QString downloadsDirectory() const override { return root_ + QStringLiteral("/downloads"); }
  // Exists, as the system's own temporary folder always does.
  QString systemTemporaryDirectory() const override;

 private:
  QString root_;
};

}  // namespace halvoren::foundation
