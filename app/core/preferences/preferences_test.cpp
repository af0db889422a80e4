// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/preferences/last_vitrine_store.h"
#include "app/core/preferences/locale_controller.h"

#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/db_test_support.h"

#include "foundation/async/clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

using foundation::testing::runAsync;

class PreferencesTest : public testing::DbTestBase {
 protected:
  PreferencesTest()
      : db(openDatabase()), kv(std::make_shared<KvDao>(db, std::make_shared<foundation::SystemClock>())) {}

  std::unique_ptr<foundation::ProviderContainer> container(std::optional<AppLocale> initial = std::nullopt) {
    return std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        appDatabaseProvider.overrideWithValue(db), initialLocaleProvider.overrideWithValue(initial)});
  }
  void store(const QString& key, const QString& value) {
    runAsync([&] { return kv->setString(key, value); });
  }
  std::optional<QString> stored(const QString& key) {
    return runAsync([&] { return kv->getString(key); });
  }
  // The database answers in order, so once a later read is back the controller's background read is too.
  void settle() {
    runAsync([this] { return kv->getString(u"flush"_s); });
  }

  std::shared_ptr<AppDatabase> db;
  std::shared_ptr<KvDao> kv;
};

TEST_F(PreferencesTest, TheLocaleFollowsTheSystemWhenNothingOrAnEmptyTextIsStored) {
  auto c = container();
  EXPECT_EQ(c->read(localeControllerProvider), std::nullopt);
  settle();
  EXPECT_EQ(c->read(localeControllerProvider), std::nullopt);

  store(localeKvKey, u""_s);
  auto again = container();
  again->read(localeControllerProvider);
  settle();
  EXPECT_EQ(again->read(localeControllerProvider), std::nullopt);
}

TEST_F(PreferencesTest, ASlowBootReadIsRecoveredFromTheStoredChoice) {
  store(localeKvKey, u"ru"_s);
  auto c = container();
  int changes = 0;
  auto s = c->listen(localeControllerProvider, [&](const auto&, const auto&) { ++changes; });
  EXPECT_EQ(c->read(localeControllerProvider), std::nullopt);
  settle();
  EXPECT_EQ(c->read(localeControllerProvider), std::optional<AppLocale>(AppLocale{u"ru"_s}));
  EXPECT_EQ(changes, 1);
}

TEST_F(PreferencesTest, AChoiceMadeWhileTheRecoveryReadsWins) {
  store(localeKvKey, u"ru"_s);
  auto c = container();
  auto controller = c->read(localeControllerProvider.notifier());  // its recovery read is now under way
  runAsync([&] { return controller->setLocale({u"en"_s}); });
  settle();
  EXPECT_EQ(c->read(localeControllerProvider), std::optional<AppLocale>(AppLocale{u"en"_s}));
  EXPECT_EQ(stored(localeKvKey), std::optional<QString>(u"en"_s));
}

TEST_F(PreferencesTest, TheBootReadIsTakenAsItCame) {
  auto c = container(localeFromCode(u"de"_s));
  EXPECT_EQ(c->read(localeControllerProvider), std::optional<AppLocale>(AppLocale{u"de"_s}));
  EXPECT_EQ(localeFromCode(std::nullopt), std::nullopt);
}

TEST_F(PreferencesTest, TheLastVitrineIsRememberedWithItsNameOrItsSlug) {
  LastVitrineStore store(kv);
  EXPECT_EQ(runAsync([&] { return store.read(); }), std::nullopt);
  EXPECT_EQ(runAsync([&] { return store.readWithName(); }), std::nullopt);

  this->store(u"vitrine.last_slug"_s, u"grace"_s);
  EXPECT_EQ(runAsync([&] { return store.readWithName(); }),
            std::optional<VitrineMemory>({u"grace"_s, u"grace"_s}));

  runAsync([&] { return store.save(u"hope"_s, u"Hope Church"_s); });
  EXPECT_EQ(runAsync([&] { return store.readWithName(); }),
            std::optional<VitrineMemory>({u"Hope Church"_s, u"hope"_s}));
  runAsync([&] { return store.clear(); });
  EXPECT_EQ(stored(u"vitrine.last_name"_s), std::nullopt);
  EXPECT_EQ(runAsync([&] { return store.read(); }), std::nullopt);
}

}  // namespace
}  // namespace halvoren
