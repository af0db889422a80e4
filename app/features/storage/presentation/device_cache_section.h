// DeviceCacheSection: the "On this device" block of the storage overview: how much the media cache holds
// (by kind), how long media stay, how large the cache and a cached video may be, the way to the media
// autoload settings and the clearing of the cache, wholly or by kind.
//
//   layout->addWidget(new DeviceCacheSection(container, page));
//
// It watches the cache's size and budget and updates its rows in place. Choosing a value in a sheet sets it
// at once; clearing asks nothing and reports the bytes freed in a toast. UI thread only; the container
// outlives it.
#pragma once

#include "app/core/storage/media_cache/media_cache_budget.h"
#include "app/core/storage/media_cache/media_cache_janitor.h"
#include "app/l10n/storage_strings.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace halvoren {

class HalvorenFormRow;
class KitLabel;

// The caption under "Media cache": the non-zero parts in the order photos, video, voice, files, avatars
// joined by " · "; empty when all are 0.
QString mediaCacheBreakdownLine(const MediaCacheBreakdown& breakdown, const StorageStrings& texts);

class DeviceCacheSection : public QWidget {
  Q_OBJECT

 public:
  DeviceCacheSection(foundation::ProviderContainer& container, QWidget* parent = nullptr);

 private:
  void showSize(const foundation::AsyncValue<MediaCacheBreakdown>& size);
  void showBudget(const MediaCacheBudget& budget);
  enum class Option { ttl, maxBytes, videoMaxBytes };
  static QCoro::Task<> choose(QPointer<DeviceCacheSection> self, foundation::ProviderContainer* container,
                              Option option);
  static QCoro::Task<> clearCache(QPointer<DeviceCacheSection> self,
                                  foundation::ProviderContainer* container);

  foundation::ConsumerScope scope_;
  HalvorenFormRow* sizeRow_ = nullptr;
  KitLabel* sizeValue_ = nullptr;
  KitLabel* sizeParts_ = nullptr;
  HalvorenFormRow* ttlRow_ = nullptr;
  HalvorenFormRow* maxBytesRow_ = nullptr;
  HalvorenFormRow* videoRow_ = nullptr;
  KitLabel* systemCaption_ = nullptr;
};

}  // namespace halvoren
