// StorageFilesSelection: which files of the stored file list are checked — in the order they were checked —,
// which ones the user unchecked by hand (pre-selection never checks those again) and whether pre-selection
// from a clean-up preset is still on. The file list screen keeps one and asks it what to show.
//
//   StorageFilesSelection selection(/*presetSelectAll=*/true);
//   selection.addAll(selection.presetCandidates(files));   // after the frame that shows a page
//   selection.toggle(42);                                  // unchecks 42 for good
//   selection.reset();                                     // a new kind, a new sort, a finished deletion
//
// A plain value; UI thread (it lives in a screen).
#pragma once

#include "halvoren_api/model/users_models.h"

#include <QtCore/QList>
#include <QtCore/QSet>

namespace halvoren {

class StorageFilesSelection {
 public:
  explicit StorageFilesSelection(bool presetSelectAll = false) : presetSelectAll_(presetSelectAll) {}

  // The checked ids, in the order they were checked.
  const QList<qint64>& ids() const { return ids_; }
  bool isEmpty() const { return ids_.isEmpty(); }
  int size() const { return int(ids_.size()); }
  bool contains(qint64 id) const { return set_.contains(id); }
  bool presetSelectAll() const { return presetSelectAll_; }
  bool uncheckedByHand(qint64 id) const { return unchecked_.contains(id); }

  // The loaded files that pre-selection checks now: none once it is off; otherwise those neither checked
  // nor unchecked by hand, in list order.
  QList<qint64> presetCandidates(const QList<api::UserStorageFileResponse>& files) const;
  // Checks the ids not checked yet, in the order given.
  void addAll(const QList<qint64>& ids);
  // Checks the file, or unchecks it and remembers that it was unchecked by hand.
  void toggle(qint64 id);
  // True when every loaded file is checked.
  bool allSelected(const QList<api::UserStorageFileResponse>& files) const;
  // "Deselect all" when all are checked (which ends pre-selection), else checks every loaded file and
  // forgets what was unchecked by hand.
  void toggleSelectAll(const QList<api::UserStorageFileResponse>& files);
  // Ends pre-selection and forgets everything.
  void reset();

  bool operator==(const StorageFilesSelection&) const = default;

 private:
  QList<qint64> ids_;
  QSet<qint64> set_;
  QSet<qint64> unchecked_;
  bool presetSelectAll_ = false;
};

}  // namespace halvoren
