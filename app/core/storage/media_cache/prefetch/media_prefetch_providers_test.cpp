// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/storage/media_cache/prefetch/media_prefetch_providers.h"

#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/db_test_support.h"
#include "app/core/storage/media_cache/fake_network_kind_probe.h"
#include "app/core/storage/media_cache/media_cache_providers.h"
#include "app/core/storage/media_cache/media_cache_test_support.h"
#include "app/core/storage/media_cache/network_kind_providers.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QTemporaryDir>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::testing::spinUntil;

class ForegroundFlag : public foundation::StateNotifier<bool> {
 public:
  ForegroundFlag() : StateNotifier(false) {}
  void set(bool on) { setState(on); }
};
inline const auto testForegroundProvider =
    foundation::NotifierProvider<ForegroundFlag>::keepAlive(QStringLiteral("testForegroundProvider"));

class MediaPrefetchProvidersTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    files_->holdReplies = false;
    db_ = openDatabase();
    auto cache = testing::makeTestCacheManager(dir_.path(), files_, clock_, u"media"_s, 1000);
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        appDatabaseProvider.overrideWithValue(db_),
        foundation::clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock_)),
        mediaCacheManagerProvider.overrideWithValue(cache),
        networkKindProbeProvider.overrideWithValue(std::static_pointer_cast<NetworkKindProbe>(probe_)),
        appResumedProvider.overrideWith(
            [](foundation::Ref& ref) { return ref.watch(testForegroundProvider); }),
    });
  }
  void TearDown() override { container_.reset(); }

  QTemporaryDir dir_;
  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<testing::FakeFileService> files_ = std::make_shared<testing::FakeFileService>();
  std::shared_ptr<FakeNetworkKindProbe> probe_ = std::make_shared<FakeNetworkKindProbe>(NetworkKind::offline);
  std::shared_ptr<AppDatabase> db_;
  std::unique_ptr<foundation::ProviderContainer> container_;
};

TEST_F(MediaPrefetchProvidersTest, ReturningToTheForegroundAndComingOnlineRestartTheDrain) {
  auto coordinator = container_->read(mediaPrefetchCoordinatorProvider);
  ASSERT_TRUE(spinUntil([&] { return container_->read(networkKindProvider).hasValue(); }, 5s));
  coordinator->enqueueAll({MediaPrefetchRequest{.key = u"a"_s, .url = u"https://cdn/a"_s}});
  EXPECT_TRUE(files_->calls.isEmpty());

  container_->read(testForegroundProvider.notifier())->set(true);  // foreground, but still offline
  clock_->flushMicrotasks();
  EXPECT_TRUE(files_->calls.isEmpty());

  probe_->setKind(NetworkKind::wifi);
  ASSERT_TRUE(spinUntil([&] { return files_->calls.size() == 1; }, 5s));
  EXPECT_EQ(files_->calls.first().url, u"https://cdn/a"_s);
  // The download stores its file through the database; it ends before the database goes away.
  ASSERT_TRUE(spinUntil([&] { return coordinator->inFlightCount() == 0; }, 5s));
  testing::settleDatabase(*db_);
}

TEST_F(MediaPrefetchProvidersTest, TheSessionResetEmptiesTheQueue) {
  auto coordinator = container_->read(mediaPrefetchCoordinatorProvider);
  coordinator->enqueueAll({MediaPrefetchRequest{.key = u"a"_s, .url = u"https://cdn/a"_s}});
  ASSERT_EQ(coordinator->queuedCount(), 1);
  resetMediaPrefetchForLogout(*container_);
  EXPECT_EQ(coordinator->queuedCount(), 0);
}

}  // namespace
}  // namespace halvoren
