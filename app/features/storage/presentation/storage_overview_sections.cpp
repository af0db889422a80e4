#include "app/features/storage/presentation/storage_overview_sections.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/features/storage/domain/storage_format.h"
#include "app/features/storage/domain/storage_type_breakdown.h"
#include "app/features/storage/presentation/storage_overview_glyph.h"
#include "app/l10n/storage_strings.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kStorageOverviewArea = u"[Storage]"_s;

KitLabel* storageSectionHeader(const QString& text, QWidget* parent) {
  auto* label = new KitLabel(
      text, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, parent);
  label->setContentsMargins(16, 0, 16, 8);
  return label;
}

KitLabel* storageCaption(const QString& text, QWidget* parent, bool warning = false) {
  auto* label =
      new KitLabel(text, TextStyles::footnote,
                   warning ? KitLabel::ColorOf([](const QWidget* w) { return colors(w).warning; })
                           : KitLabel::ColorOf([](const QWidget* w) { return kitColors(w).labelSecondary; }),
                   parent);
  label->setMaxLines(0);
  label->setContentsMargins(16, 8, 16, 0);
  return label;
}

void storageOpen(foundation::ProviderContainer* container, QWidget* context, const QString& location) {
  foundation::spawn(adaptivePush(*container, context, location), kStorageOverviewArea);
}

QString storageKindLabelOf(const std::optional<QString>& group, const StorageStrings& s) {
  if (!group) return s.storageKindOther();
  if (*group == u"IMAGE") return s.storageKindPhotos();
  if (*group == u"VIDEO") return s.storageKindVideo();
  if (*group == u"VOICE") return s.storageKindVoice();
  return s.storageKindFiles();
}

// Two lines, the first eliding: the row's title and a secondary line under it.
QWidget* storageTwoLines(QWidget* first, QWidget* second, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* lines = new QVBoxLayout(box);
  lines->setContentsMargins(0, 10, 0, 10);
  lines->setSpacing(6);
  lines->addWidget(first);
  lines->addWidget(second);
  return box;
}

}  // namespace

StorageUsageBar::StorageUsageBar(double share, bool frozen, QWidget* parent)
    : QWidget(parent), share_(share), frozen_(frozen) {
  setFixedHeight(6);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StorageUsageBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track(rect());
  const double radius = track.height() / 2;
  painter.setPen(Qt::NoPen);
  painter.setBrush(kitColors(this).fillSecondary);
  painter.drawRoundedRect(track, radius, radius);
  if (share_ <= 0) return;
  QRectF filled = track;
  filled.setWidth(std::max(track.height(), track.width() * share_));
  painter.setBrush(frozen_ ? colors(this).warning : colors(this).accent);
  painter.drawRoundedRect(filled, radius, radius);
}

QString storagePresetLabel(StorageCleanupPreset preset, const StorageStrings& texts) {
  const StorageStrings s(texts);
  switch (preset) {
    case StorageCleanupPreset::olderThanHalfYear:
      return s.storagePresetOlderThanHalfYear();
    case StorageCleanupPreset::olderThanYear:
      return s.storagePresetOlderThanYear();
    case StorageCleanupPreset::largeVideos:
      return s.storagePresetLargeVideos();
    case StorageCleanupPreset::allButLastMonth:
      return s.storagePresetAllButLastMonth();
  }
  return {};
}

QString storagePresetSubtitle(const api::StorageFilesSummaryResponse& summary, const StorageStrings& texts) {
  const StorageStrings s(texts);
  return s.storagePresetSubtitle(formatStorageSize(summary.totalBytes, texts),
                                 formatStorageFileCount(summary.filesCount, texts.localeName()),
                                 s.storageFileWord(summary.filesCount));
}

StorageCleanupSection::StorageCleanupSection(foundation::ProviderContainer& container, qint64 workspaceId,
                                             QWidget* parent)
    : QWidget(parent), scope_(container, this), workspaceId_(workspaceId) {
  setObjectName(u"storage-cleanup-"_s + QString::number(workspaceId));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  QPointer<StorageCleanupSection> self(this);
  // Watching all four starts the four summaries at once; each answer builds the section again.
  for (StorageCleanupPreset preset : allStorageCleanupPresets()) {
    scope_.watch(storageCleanupPresetSummaryProvider(StorageCleanupKey{workspaceId, preset}),
                 [self](const auto&) {
                   if (self)
                     QMetaObject::invokeMethod(
                         self,
                         [self] {
                           if (self) self->render();
                         },
                         Qt::QueuedConnection);
                 });
  }
  render();
}

void StorageCleanupSection::render() {
  // The presets come with their summaries, after the page was built: their rows take the section's place in
  // the Tab order (before the next workspace's), and the keyboard on one stays on its namesake.
  RebuiltPart rebuilt({});
  rebuilt.addLaidOut(layout_);
  const StorageStrings texts = StorageStrings::of(this);
  const StorageStrings s(texts);
  bool anyLoading = false;
  QList<std::pair<StorageCleanupPreset, api::StorageFilesSummaryResponse>> shown;
  for (StorageCleanupPreset preset : allStorageCleanupPresets()) {
    const auto value =
        scope_.read(storageCleanupPresetSummaryProvider(StorageCleanupKey{workspaceId_, preset}));
    if (value.isLoading()) anyLoading = true;
    const api::StorageFilesSummaryResponse* summary = value.hasError() ? nullptr : value.valueOrNull();
    if (summary && summary->filesCount >= 1) shown.append({preset, *summary});
  }
  setVisible(anyLoading || !shown.isEmpty());
  if (!anyLoading && shown.isEmpty()) return;
  layout_->addSpacing(24);
  layout_->addWidget(storageSectionHeader(s.storageFreeUpSpace(), this));
  if (!shown.isEmpty()) {
    QList<QWidget*> rows;
    foundation::ProviderContainer* container = &scope_.container();
    for (const auto& [preset, summary] : shown) {
      auto* row = new HalvorenFormRow();
      row->setObjectName(u"storage-preset-"_s + storageCleanupPresetName(preset));
      row->setLeading(
          new StorageGlyph(StorageGlyphs::broom, 22, [](const QWidget* w) { return colors(w).accent; }));
      auto* title = new KitLabel(
          storagePresetLabel(preset, texts), TextStyles::body,
          [](const QWidget* w) { return kitColors(w).labelPrimary; }, row);
      title->setMaxLines(1);
      auto* subtitle = new KitLabel(
          storagePresetSubtitle(summary, texts), TextStyles::footnote,
          [](const QWidget* w) { return kitColors(w).labelSecondary; }, row);
      subtitle->setObjectName(u"storage-preset-subtitle"_s);
      subtitle->setMaxLines(1);
      row->setTitleWidget(storageTwoLines(title, subtitle, row));
      row->setChevron(true);
      const StorageCleanupFilters f = storageCleanupFilters(preset);
      const QString location = AppRoutes::settingsStorageFilesPath(
          workspaceId_, StorageFilesFilter{f.kindGroup, f.olderThanDays, f.minSizeBytes, true});
      QPointer<HalvorenFormRow> guard(row);
      row->setOnTap([guard, container, location] {
        if (guard) storageOpen(container, guard, location);
      });
      rows.append(row);
    }
    auto* card = new HalvorenFormCard(rows, this);
    card->setObjectName(u"storage-presets-card"_s);
    card->setCornerRadius(26);
    card->setDividerIndent(54);
    layout_->addWidget(card);
  }
  layout_->addWidget(storageCaption(s.storagePresetCaption(), this));
  rebuilt.placeLaidOut(layout_);
  rebuilt.handBack(this);
}

StorageWorkspaceSection::StorageWorkspaceSection(foundation::ProviderContainer& container,
                                                 const api::UserWorkspaceStorageResponse& ws, QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"storage-workspace-"_s + QString::number(ws.workspaceId));
  const StorageStrings texts = StorageStrings::of(parent);
  const StorageStrings s(texts);
  foundation::ProviderContainer* c = &container;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(storageSectionHeader(ws.workspaceName, this));

  QList<QWidget*> rows;
  auto* pool = new HalvorenFormRow();
  pool->setObjectName(u"storage-pool-"_s + QString::number(ws.workspaceId));
  auto* poolBox = new QWidget(pool);
  auto* poolLines = new QVBoxLayout(poolBox);
  poolLines->setContentsMargins(0, 12, 0, 12);
  poolLines->setSpacing(8);
  auto* mine = new KitLabel(
      s.storageYourFiles(formatStorageSize(ws.myBytesUsed, texts)), TextStyles::body,
      [](const QWidget* w) { return kitColors(w).labelPrimary; }, poolBox);
  mine->setMaxLines(1);
  auto* bar =
      new StorageUsageBar(storagePoolShare(ws.poolUsedBytes, ws.poolLimitBytes), ws.burstFrozen, poolBox);
  bar->setObjectName(u"storage-usage-bar"_s);
  auto* used = new KitLabel(
      s.storagePoolUsage(formatStorageSize(ws.poolUsedBytes, texts),
                         formatStorageSize(ws.poolLimitBytes, texts)),
      TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, poolBox);
  used->setMaxLines(1);
  poolLines->addWidget(mine);
  poolLines->addWidget(bar);
  poolLines->addWidget(used);
  pool->setTitleWidget(poolBox);
  pool->setChevron(true);
  const QString poolLocation = AppRoutes::settingsStorageFilesPath(ws.workspaceId);
  QPointer<HalvorenFormRow> poolGuard(pool);
  pool->setOnTap([poolGuard, c, poolLocation] {
    if (poolGuard) storageOpen(c, poolGuard, poolLocation);
  });
  rows.append(pool);

  for (const StorageTypeRow& type : storageTypeBreakdown(ws.byType)) {
    auto* row = new HalvorenFormRow(storageKindLabelOf(type.kindGroup, s));
    row->setObjectName(u"storage-type-"_s + QString::number(ws.workspaceId) + u"-"_s +
                       type.kindGroup.value_or(u"other"_s));
    row->setLeading(new StorageGlyph(type.kindGroup ? storageKindGlyph(*type.kindGroup) : StorageGlyphs::file,
                                     22, [](const QWidget* w) { return colors(w).accent; }));
    const QString figures =
        s.storageTypeFigures(formatStorageSize(type.bytes, texts),
                             formatStorageFileCount(type.filesCount, textsLocaleName(parent)));
    row->setValue(figures);
    // Read with what each figure is ("Photos: 149 MB · 70 files"), not as bare numbers after the kind.
    row->setAccessibleName(s.storageTypeSpoken(storageKindLabelOf(type.kindGroup, s), figures,
                                               s.storageFileWord(type.filesCount)));
    if (type.kindGroup) {
      row->setChevron(true);
      const QString location = AppRoutes::settingsStorageFilesPath(
          ws.workspaceId, StorageFilesFilter{type.kindGroup, {}, {}, false});
      QPointer<HalvorenFormRow> guard(row);
      row->setOnTap([guard, c, location] {
        if (guard) storageOpen(c, guard, location);
      });
    }
    rows.append(row);
  }
  auto* card = new HalvorenFormCard(rows, this);
  card->setObjectName(u"storage-card-"_s + QString::number(ws.workspaceId));
  card->setCornerRadius(26);
  layout->addWidget(card);
  layout->addWidget(storageCaption(s.storageNormCaption(formatStorageSize(ws.myNormBytes, texts),
                                                        formatStorageSize(ws.myBurstCapBytes, texts)),
                                   this));
  if (ws.burstFrozen) {
    auto* warning = storageCaption(s.storageBurstFrozen(), this, true);
    warning->setObjectName(u"storage-burst-frozen"_s);
    layout->addWidget(warning);
  }
  layout->addWidget(new StorageCleanupSection(container, ws.workspaceId, this));
}

}  // namespace halvoren
