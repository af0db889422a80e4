// StorageKindFilter: the row of kind pills above the stored file list — All, Photos, Video, Voice, Files —
// scrolling sideways when the window is narrow. The pill of the current kind group is filled with the
// accent; a tap on any pill, the current one included, reports its kind group (none for All).
//
//   auto* filter = new StorageKindFilter(this);
//   filter->setKindGroup(u"VIDEO"_s);
//   filter->setOnSelected([this](std::optional<QString> kind) { changeKind(kind); });
//
// Keys: "storage-kind-filter", and per pill "storage-kind-all", "storage-kind-image", "storage-kind-video",
// "storage-kind-voice", "storage-kind-file". UI thread only.
#pragma once

#include "app/core/ui/common/scroll_page_area.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <optional>

namespace halvoren {

class StorageKindPill;

class StorageKindFilter : public ScrollPageArea {
  Q_OBJECT

 public:
  explicit StorageKindFilter(QWidget* parent = nullptr);

  void setKindGroup(std::optional<QString> kindGroup);
  std::optional<QString> kindGroup() const { return kindGroup_; }
  void setOnSelected(std::function<void(std::optional<QString>)> onSelected);

  // The pill of a kind group (none: All); null for a group without a pill.
  StorageKindPill* pill(const std::optional<QString>& kindGroup) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void relabel();

  std::optional<QString> kindGroup_;
  std::function<void(std::optional<QString>)> onSelected_;
  QList<StorageKindPill*> pills_;
};

// The kind groups of the pills, in their order (none first: All).
const QList<std::optional<QString>>& storageKindFilterGroups();

}  // namespace halvoren
