#include "app/features/storage/presentation/device_cache_section.h"

#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/storage/media_cache/media_cache_budget_controller.h"
#include "app/core/storage/media_cache/media_cache_providers.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/features/storage/application/media_cache_size_controller.h"
#include "app/features/storage/domain/storage_format.h"
#include "app/features/storage/presentation/device_cache_labels.h"
#include "app/features/storage/presentation/device_cache_option_sheets.h"
#include "app/features/storage/presentation/storage_overview_glyph.h"
#include "app/l10n/storage_strings.h"

#include "foundation/async/spawn.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kDeviceCacheArea = u"[DeviceCache]"_s;

KitLabel* deviceCacheCaption(const QString& text, QWidget* parent) {
  auto* label = new KitLabel(
      text, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, parent);
  label->setMaxLines(0);
  label->setContentsMargins(16, 8, 16, 0);
  return label;
}

HalvorenFormRow* deviceCacheChoiceRow(const QString& key, const QString& title) {
  auto* row = new HalvorenFormRow(title);
  row->setObjectName(key);
  row->setChevron(true);
  return row;
}

}  // namespace

QString mediaCacheBreakdownLine(const MediaCacheBreakdown& b, const StorageStrings& texts) {
  const StorageStrings s(texts);
  QStringList parts;
  if (b.images > 0) parts.append(s.mediaCachePartPhotos(formatStorageSize(b.images, texts)));
  if (b.video > 0) parts.append(s.mediaCachePartVideo(formatStorageSize(b.video, texts)));
  if (b.voice > 0) parts.append(s.mediaCachePartVoice(formatStorageSize(b.voice, texts)));
  if (b.files > 0) parts.append(s.mediaCachePartFiles(formatStorageSize(b.files, texts)));
  if (b.avatars > 0) parts.append(s.mediaCachePartAvatars(formatStorageSize(b.avatars, texts)));
  return parts.join(u" \u00B7 "_s);
}

DeviceCacheSection::DeviceCacheSection(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"device-cache-section"_s);
  const StorageStrings s = StorageStrings::of(this);
  QPointer<DeviceCacheSection> self(this);
  foundation::ProviderContainer* c = &container;

  auto* sizeRow = new HalvorenFormRow();
  sizeRow_ = sizeRow;
  sizeRow->setObjectName(u"media-cache-size"_s);
  auto* sizeText = new QWidget(sizeRow);
  auto* sizeLines = new QVBoxLayout(sizeText);
  sizeLines->setContentsMargins(0, 10, 0, 10);
  sizeLines->setSpacing(2);
  sizeLines->addWidget(new KitLabel(
      s.mediaCacheSizeTitle(), TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; },
      sizeText));
  sizeParts_ = new KitLabel(
      QString(), TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; },
      sizeText);
  sizeParts_->setObjectName(u"media-cache-size-parts"_s);
  sizeParts_->setMaxLines(1);
  sizeLines->addWidget(sizeParts_);
  sizeRow->setTitleWidget(sizeText);
  sizeValue_ = new KitLabel(
      s.mediaCacheUnknownSize(), TextStyles::body,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, sizeRow);
  sizeValue_->setObjectName(u"media-cache-size-total"_s);
  sizeRow->setValueWidget(sizeValue_);

  ttlRow_ = deviceCacheChoiceRow(u"media-cache-ttl-row"_s, s.mediaCacheKeepMedia());
  ttlRow_->setOnTap([self, c] {
    if (self) foundation::spawn(choose(self, c, Option::ttl), kDeviceCacheArea);
  });
  maxBytesRow_ = deviceCacheChoiceRow(u"media-cache-max-bytes-row"_s, s.mediaCacheMaxSize());
  maxBytesRow_->setOnTap([self, c] {
    if (self) foundation::spawn(choose(self, c, Option::maxBytes), kDeviceCacheArea);
  });
  videoRow_ = deviceCacheChoiceRow(u"video-cache-max-bytes-row"_s, s.mediaCacheVideoUpTo());
  videoRow_->setOnTap([self, c] {
    if (self) foundation::spawn(choose(self, c, Option::videoMaxBytes), kDeviceCacheArea);
  });
  auto* autoload = deviceCacheChoiceRow(u"media-cache-autoload-row"_s, s.mediaCacheAutoloadRow());
  autoload->setLeading(
      new StorageGlyph(StorageGlyphs::download, 22, [](const QWidget* w) { return colors(w).accent; }));
  autoload->setOnTap([self, c] {
    if (self) foundation::spawn(adaptivePush(*c, self, u"/settings/storage/autoload"_s), kDeviceCacheArea);
  });

  auto* options = new HalvorenFormCard({sizeRow, ttlRow_, maxBytesRow_, videoRow_, autoload}, this);
  options->setObjectName(u"media-cache-card"_s);
  options->setCornerRadius(26);
  systemCaption_ = deviceCacheCaption(s.mediaCacheSystemMayFree(), this);
  systemCaption_->setObjectName(u"media-cache-system-caption"_s);

  auto* clear = new HalvorenFormRow();
  clear->setObjectName(u"media-cache-clear-button"_s);
  clear->setTitleWidget(new KitLabel(
      s.mediaCacheClear(), TextStyles::body, [](const QWidget* w) { return colors(w).destructive; }, clear));
  clear->setOnTap([self, c] {
    if (self) foundation::spawn(clearCache(self, c), kDeviceCacheArea);
  });
  auto* clearCard = new HalvorenFormCard({clear}, this);
  clearCard->setCornerRadius(26);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(options);
  layout->addWidget(systemCaption_);
  layout->addSpacing(24);
  layout->addWidget(clearCard);

  scope_.watch(mediaCacheSizeProvider, [self](const foundation::AsyncValue<MediaCacheBreakdown>& size) {
    if (self) self->showSize(size);
  });
  scope_.watch(mediaCacheBudgetControllerProvider, [self](const MediaCacheBudget& budget) {
    if (self) self->showBudget(budget);
  });
}

void DeviceCacheSection::showSize(const foundation::AsyncValue<MediaCacheBreakdown>& size) {
  const StorageStrings texts = StorageStrings::of(this);
  const MediaCacheBreakdown* known = size.isLoading() || size.hasError() ? nullptr : size.valueOrNull();
  const StorageStrings s(texts);
  if (!known) {
    sizeValue_->setText(s.mediaCacheUnknownSize());
    sizeParts_->setVisible(false);
    sizeRow_->setAccessibleName(s.mediaCacheSpokenTotal(sizeValue_->text()));
    return;
  }
  sizeValue_->setText(formatStorageSize(known->total(), texts));
  const QString line = mediaCacheBreakdownLine(*known, texts);
  sizeParts_->setText(line);
  sizeParts_->setVisible(!line.isEmpty());
  // The total said as the cache's size, then what it holds: not a bare figure after the parts.
  sizeRow_->setAccessibleName(line.isEmpty() ? s.mediaCacheSpokenTotal(sizeValue_->text())
                                             : s.mediaCacheSpoken(sizeValue_->text(), line));
}

void DeviceCacheSection::showBudget(const MediaCacheBudget& budget) {
  const StorageStrings texts = StorageStrings::of(this);
  ttlRow_->setValue(mediaCacheTtlLabel(budget.ttl, texts));
  maxBytesRow_->setValue(mediaCacheMaxBytesLabel(budget.maxBytes, texts));
  videoRow_->setValue(videoCacheMaxBytesLabel(budget.videoMaxBytes, texts));
  systemCaption_->setVisible(!budget.ttl);
}

QCoro::Task<> DeviceCacheSection::choose(QPointer<DeviceCacheSection> self,
                                         foundation::ProviderContainer* container, Option option) {
  if (!self) co_return;
  const StorageStrings texts = StorageStrings::of(self);
  const StorageStrings& s = texts;
  const MediaCacheBudget budget = container->read(mediaCacheBudgetControllerProvider);
  QString title;
  QString prefix;
  QStringList labels;
  std::optional<int> current;
  switch (option) {
    case Option::ttl:
      title = s.mediaCacheKeepMedia();
      prefix = u"media-cache-ttl"_s;
      for (const MediaCacheTtl& ttl : mediaCacheTtlOptions()) labels.append(mediaCacheTtlLabel(ttl, texts));
      current = mediaCacheOptionIndex(mediaCacheTtlOptions(), budget.ttl);
      break;
    case Option::maxBytes:
      title = s.mediaCacheMaxSize();
      prefix = u"media-cache-max-bytes"_s;
      for (const auto& bytes : mediaCacheMaxBytesOptions())
        labels.append(mediaCacheMaxBytesLabel(bytes, texts));
      current = mediaCacheOptionIndex(mediaCacheMaxBytesOptions(), budget.maxBytes);
      break;
    case Option::videoMaxBytes:
      title = s.mediaCacheVideoUpTo();
      prefix = u"video-cache-max-bytes"_s;
      for (const auto& bytes : videoCacheMaxBytesOptions())
        labels.append(videoCacheMaxBytesLabel(bytes, texts));
      current = mediaCacheOptionIndex(videoCacheMaxBytesOptions(), budget.videoMaxBytes);
      break;
  }
  const std::optional<int> chosen = co_await showMediaCacheOptionsSheet(self, title, prefix, labels, current);
  if (!self || !chosen) co_return;
  auto controller = container->read(mediaCacheBudgetControllerProvider.notifier());
  switch (option) {
    case Option::ttl: {
      const MediaCacheTtl ttl = mediaCacheTtlOptions().value(*chosen);
      co_await controller->setTtl(ttl);
      break;
    }
    case Option::maxBytes: {
      const std::optional<qint64> bytes = mediaCacheMaxBytesOptions().value(*chosen);
      co_await controller->setMaxBytes(bytes);
      break;
    }
    case Option::videoMaxBytes: {
      const std::optional<qint64> bytes = videoCacheMaxBytesOptions().value(*chosen);
      co_await controller->setVideoMaxBytes(bytes);
      break;
    }
  }
}

QCoro::Task<> DeviceCacheSection::clearCache(QPointer<DeviceCacheSection> self,
                                             foundation::ProviderContainer* container) {
  if (!self) co_return;
  const std::optional<MediaCacheClearOption> option = co_await showMediaCacheClearSheet(self);
  if (!self || !option) co_return;
  AppOverlay* overlay = AppOverlay::of(self);
  const StorageStrings texts = StorageStrings::of(self);
  auto janitor = container->read(mediaCacheJanitorProvider);
  const qint64 freed = co_await janitor->clear(*option);
  container->invalidate(mediaCacheSizeProvider);
  if (!self) co_return;
  const QString message = StorageStrings(texts).mediaCacheFreed(formatStorageSize(freed, texts));
  showAppToastVia(overlay, message, {.kind = FeedbackKind::success});
}

}  // namespace halvoren
