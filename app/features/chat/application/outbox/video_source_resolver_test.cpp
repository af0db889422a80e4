#include "app/features/chat/application/outbox/video_source_resolver.h"

#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::runTask;

constexpr qint64 kMiB = 1024 * 1024;

TEST(VideoSourceResolverTest, CachedFilesPlayAtOnceSmallOnesAreDownloadedAndTheRestStreamed) {
  struct Case {
    const char* name;
    bool cached;
    bool lookupFails;
    std::optional<qint64> limit;
    std::optional<qint64> size;
    VideoSourceKind expected;
    bool overLimit = false;
  };
  const std::optional<qint64> defaultLimit = 30 * kMiB;
  const Case cases[] = {
      {"20 MiB within the default limit", false, false, defaultLimit, 20 * kMiB, VideoSourceKind::download},
      {"40 MiB over it", false, false, defaultLimit, 40 * kMiB, VideoSourceKind::network, true},
      {"exactly the limit", false, false, defaultLimit, 30 * kMiB, VideoSourceKind::download},
      {"unknown size", false, false, defaultLimit, std::nullopt, VideoSourceKind::network},
      {"limit off", false, false, std::nullopt, 1, VideoSourceKind::network},
      {"cached, even when over the limit", true, false, defaultLimit, 400 * kMiB, VideoSourceKind::file},
      {"a failed lookup is not cached", true, true, defaultLimit, 1, VideoSourceKind::download},
  };
  for (const Case& c : cases) {
    const bool cached = c.cached;
    const bool fails = c.lookupFails;
    const std::optional<qint64> limit = c.limit;
    VideoSourceResolver resolver(
        [cached, fails](QString key) -> QCoro::Task<std::optional<QString>> {
          return [](bool hit, bool broken, QString k) -> QCoro::Task<std::optional<QString>> {
            if (broken) throw std::runtime_error("index unreadable");
            co_return hit ? std::optional<QString>(u"/cache/"_s + k) : std::nullopt;
          }(cached, fails, std::move(key));
        },
        [limit] { return limit; }, {});
    const VideoSourceDecision d = runTask(resolver.decide(u"v1"_s, c.size));
    EXPECT_EQ(d.kind, c.expected) << c.name;
    EXPECT_EQ(d.path.has_value(), d.kind == VideoSourceKind::file) << c.name;
    EXPECT_EQ(d.overLimit, c.overLimit) << c.name;
  }
}

TEST(VideoSourceResolverTest, ADownloadGivesItsPathAndAFailedOneNone) {
  for (const bool ok : {true, false}) {
    VideoSourceResolver resolver(
        {}, [] { return std::optional<qint64>(); },
        [ok](QString, QString key, VideoSourceResolver::Progress progress) -> QCoro::Task<QString> {
          return [](bool fine, QString k, VideoSourceResolver::Progress p) -> QCoro::Task<QString> {
            p(0.5);
            if (!fine) throw std::runtime_error("404");
            co_return u"/cache/"_s + k;
          }(ok, std::move(key), std::move(progress));
        });
    QList<std::optional<double>> reported;
    const std::optional<QString> path = runTask(resolver.downloadWithProgress(
        u"v1"_s, [&](std::optional<double> p) { reported.append(p); }, u"https://cdn/v1"_s));
    EXPECT_EQ(path, ok ? std::optional<QString>(u"/cache/v1"_s) : std::nullopt);
    EXPECT_EQ(reported, QList<std::optional<double>>{0.5});
  }
}

}  // namespace
}  // namespace halvoren
