// StorageFileRows: the rows of the stored file list for a VirtualListView: one StorageFileRow per loaded
// file ("storage-file-" + upload id), then while more pages exist, are loading or failed to load, a footer
// ("storage-files-footer"): a small progress mark, or "Failed to load more" with a Retry button (the part
// "retry").
//
//   rows.setFiles(state.files, StorageFilesFooter::loading);
//   rows.setSelection(checkedIds);
//   connect(&list, &VirtualListView::rowClicked, …);   // part "select" on the selection target
//
// UI thread only. Texts and the size writer come from the screen; the date writer of the texts' language is
// made when the texts are set, never while painting.
#pragma once

#include "app/core/ui/list/list_row_model.h"
#include "app/features/storage/presentation/storage_file_row.h"
#include "app/l10n/skeleton_date_format.h"
#include "halvoren_api/model/users_models.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>

#include <functional>
#include <memory>

namespace halvoren {

enum class StorageFilesFooter { none, loading, failed };

struct StorageFileRowTexts {
  StorageKindLabels kinds;
  QString loadMoreFailed;
  QString retry;
  QString localeName;
  std::function<QString(qint64)> size;  // the size writer of the storage screens
};

class StorageFileRows : public ListRowModel {
  Q_OBJECT

 public:
  static inline const QString kFooterKey = QStringLiteral("storage-files-footer");
  static inline const QString kSelectPart = QStringLiteral("select");
  static inline const QString kRetryPart = QStringLiteral("retry");

  explicit StorageFileRows(QObject* parent = nullptr);

  void setTexts(StorageFileRowTexts texts);
  void setThumbnails(std::shared_ptr<StorageFileRowThumbnails> thumbnails);
  void setFiles(QList<api::UserStorageFileResponse> files, StorageFilesFooter footer);
  void setSelection(QSet<qint64> selected);

  const QList<api::UserStorageFileResponse>& files() const { return files_; }
  StorageFilesFooter footer() const { return footer_; }
  // The file of a row key; none for the footer and unknown keys.
  const api::UserStorageFileResponse* fileOf(const QString& key) const;
  static QString keyOf(qint64 mediaUploadId);

  // The row's title and date as painted.
  StorageFileRowFace faceOf(int index) const;

  int rowCount() const override;
  QString rowKey(int index) const override;
  std::optional<int> indexOfKey(const QString& key) const override;
  quint64 rowVersion(int index) const override;
  std::optional<double> uniformRowHeight() const override { return StorageFileRow::kHeight; }
  double estimatedHeight(int) const override { return StorageFileRow::kHeight; }
  double measure(int index, double width, const QWidget* view) const override;
  void paint(int index, QPainter& painter, const ListRowPaint& row) const override;
  QString hitTest(int index, QPointF pos, double width, const QWidget* view) const override;
  // A file is read as its title and date; the footer as its failure, when it shows one.
  QString accessibleText(int index, double width, const QWidget* view) const override;

 private:
  QRectF retryBox(const QRectF& box, const QWidget* view) const;
  void paintFooter(QPainter& p, const QRectF& box, const QWidget* view) const;

  StorageFileRowTexts texts_;
  SkeletonDateFormat dateFormat_;  // of texts_.localeName
  std::shared_ptr<StorageFileRowThumbnails> thumbnails_;
  QList<api::UserStorageFileResponse> files_;
  QHash<QString, int> indexByKey_;
  QSet<qint64> selected_;
  StorageFilesFooter footer_ = StorageFilesFooter::none;
  quint64 version_ = 0;
};

}  // namespace halvoren
