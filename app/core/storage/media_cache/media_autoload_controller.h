// MediaAutoloadController: the user's media autoload policy, in memory and in the key-value table.
//
// It starts with the default policy and loads the stored one in the background; a setter that runs before
// the load finishes wins. Each setter changes the state first, then writes its row; a value equal to its
// default removes the row.
//
//   auto policy = container.read(mediaAutoloadControllerProvider);
//   co_await
//   container.read(mediaAutoloadControllerProvider.notifier())->setVideoMaxBytes(AutoloadNetwork::mobile,
//   std::nullopt);
//
// A failed load leaves the defaults; a write failure reaches the caller while the new value stays in
// memory. UI thread only.
#pragma once

#include "app/core/storage/media_cache/media_autoload_policy.h"

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include "foundation/async/task.h"

#include <memory>

namespace halvoren {

class KvDao;

QCoro::Task<MediaAutoloadPolicy> loadMediaAutoloadPolicy(std::shared_ptr<KvDao> kvDao);

class MediaAutoloadController : public foundation::StateNotifier<MediaAutoloadPolicy> {
 public:
  explicit MediaAutoloadController(std::shared_ptr<KvDao> kvDao);
  explicit MediaAutoloadController(foundation::Ref& ref);

  QCoro::Task<> setPhotos(AutoloadNetwork network, bool on);
  QCoro::Task<> setVoice(AutoloadNetwork network, bool on);
  QCoro::Task<> setVideoMaxBytes(AutoloadNetwork network, std::optional<qint64> bytes);
  QCoro::Task<> setFilesMaxBytes(AutoloadNetwork network, std::optional<qint64> bytes);
  QCoro::Task<> setPersonalChats(bool on);
  QCoro::Task<> setGroupChats(bool on);
  QCoro::Task<> setChannelChats(bool on);
  QCoro::Task<> resetToDefaults();

 private:
  QCoro::Task<> loadStored(int generation);
  void replace(MediaAutoloadPolicy next);
  QCoro::Task<> writeRow(QString key, std::optional<QString> value);

  std::shared_ptr<KvDao> kv_;
  int generation_ = 0;
};

extern const foundation::NotifierProvider<MediaAutoloadController> mediaAutoloadControllerProvider;

}  // namespace halvoren
