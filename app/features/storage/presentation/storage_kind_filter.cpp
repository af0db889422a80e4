#include "app/features/storage/presentation/storage_kind_filter.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/tap_target.h"
#include "app/features/storage/presentation/storage_kind_filter_pill.h"
#include "app/l10n/storage_files_strings.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollBar>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kKindFilterHeight = 40;
constexpr int kKindFilterGap = 8;
constexpr int kKindFilterPadding = 16;
constexpr int kKindFilterVertical = 8;

QString kindFilterKey(const std::optional<QString>& group) {
  return u"storage-kind-"_s + (group ? group->toLower() : u"all"_s);
}

}  // namespace

const QList<std::optional<QString>>& storageKindFilterGroups() {
  static const QList<std::optional<QString>> groups = {std::nullopt, u"IMAGE"_s, u"VIDEO"_s, u"VOICE"_s,
                                                       u"FILE"_s};
  return groups;
}

StorageKindFilter::StorageKindFilter(QWidget* parent) : ScrollPageArea(parent) {
  setObjectName(u"storage-kind-filter"_s);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(true);
  viewport()->setAutoFillBackground(false);
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(kKindFilterPadding, kKindFilterVertical, kKindFilterPadding,
                             kKindFilterVertical);
  layout->setSpacing(kKindFilterGap);
  for (const std::optional<QString>& group : storageKindFilterGroups()) {
    auto* pill = new StorageKindPill(row);
    pill->setObjectName(kindFilterKey(group));
    pill->setFixedHeight(kKindFilterHeight);
    pill->setOnTap([this, group] {
      if (!onSelected_) return;
      auto callback = onSelected_;  // a copy: the callback may replace it
      callback(group);
    });
    pills_.append(pill);
    layout->addWidget(pill);
  }
  layout->addStretch(1);
  setScrollPageWidget(this, row);
  setFixedHeight(kKindFilterHeight + 2 * kKindFilterVertical);
  relabel();
}

void StorageKindFilter::setKindGroup(std::optional<QString> kindGroup) {
  kindGroup_ = std::move(kindGroup);
  const auto& groups = storageKindFilterGroups();
  for (int i = 0; i < pills_.size(); ++i) pills_[i]->setSelected(groups[i] == kindGroup_);
}

void StorageKindFilter::setOnSelected(std::function<void(std::optional<QString>)> onSelected) {
  onSelected_ = std::move(onSelected);
}

StorageKindPill* StorageKindFilter::pill(const std::optional<QString>& kindGroup) const {
  const auto& groups = storageKindFilterGroups();
  for (int i = 0; i < groups.size(); ++i) {
    if (groups[i] == kindGroup) return pills_[i];
  }
  return nullptr;
}

QSize StorageKindFilter::sizeHint() const {
  return QSize(widget() ? widget()->sizeHint().width() : 0, kKindFilterHeight + 2 * kKindFilterVertical);
}

QSize StorageKindFilter::minimumSizeHint() const {
  return QSize(0, kKindFilterHeight + 2 * kKindFilterVertical);
}

void StorageKindFilter::changeEvent(QEvent* event) {
  ScrollPageArea::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) relabel();
}

void StorageKindFilter::relabel() {
  const StorageFilesStrings s = StorageFilesStrings::of(this);
  const QStringList labels = {s.storageFilesKindAll(), s.storageFilesKindPhotos(), s.storageFilesKindVideo(),
                              s.storageFilesKindVoice(), s.storageFilesKindFiles()};
  for (int i = 0; i < pills_.size(); ++i) pills_[i]->setLabel(labels[i]);
}

}  // namespace halvoren
