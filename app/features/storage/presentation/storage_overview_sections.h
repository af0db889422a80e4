// The parts of the storage overview for one workspace: its section (name, the pool row with the usage bar,
// the rows by kind, the norm caption and the low-space warning), and its clean-up presets.
//
//   column->addWidget(new StorageWorkspaceSection(container, workspace, page));
//
// Rows open the workspace's file list by the adaptive push: unfiltered from the pool row, by kind from a
// kind row, with a preset's filters and pre-selection from a preset row. UI thread only; the container
// outlives the widgets.
#pragma once

#include "app/features/storage/application/storage_cleanup_controller.h"
#include "app/l10n/storage_strings.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "halvoren_api/model/users_models.h"

#include <QtWidgets/QWidget>

class QVBoxLayout;

namespace halvoren {

// The filled share of the pool: accent, or the warning colour while over-norm uploads are paused.
class StorageUsageBar : public QWidget {
  Q_OBJECT

 public:
  StorageUsageBar(double share, bool frozen, QWidget* parent = nullptr);
  double share() const { return share_; }
  QSize sizeHint() const override { return QSize(120, 6); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double share_;
  bool frozen_;
};

// The preset row's subtitle: "≈ 1.5 GB, 12 files".
QString storagePresetSubtitle(const api::StorageFilesSummaryResponse& summary, const StorageStrings& texts);
QString storagePresetLabel(StorageCleanupPreset preset, const StorageStrings& texts);

class StorageCleanupSection : public QWidget {
  Q_OBJECT

 public:
  StorageCleanupSection(foundation::ProviderContainer& container, qint64 workspaceId,
                        QWidget* parent = nullptr);

 private:
  void render();

  foundation::ConsumerScope scope_;
  qint64 workspaceId_;
  QVBoxLayout* layout_ = nullptr;
};

class StorageWorkspaceSection : public QWidget {
  Q_OBJECT

 public:
  StorageWorkspaceSection(foundation::ProviderContainer& container,
                          const api::UserWorkspaceStorageResponse& workspace, QWidget* parent = nullptr);
};

}  // namespace halvoren
