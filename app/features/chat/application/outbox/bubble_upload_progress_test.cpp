#include "app/features/chat/application/outbox/bubble_upload_progress.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

UploadState uploadAt(UploadStatus status, double progress) {
  UploadState s;
  s.status = status;
  s.progress = progress;
  return s;
}

TEST(BubbleUploadProgressTest, TheMeanOfTheUploadsInFlightOrTheVideoPreparation) {
  const QHash<QString, QStringList> keys{{u"m"_s, {u"k1"_s, u"k2"_s}}, {u"empty"_s, {}}};
  struct Case {
    const char* name;
    QString localId;
    std::optional<QString> compressing;
    std::optional<double> compression;
    UploadStateMap uploads;
    std::optional<double> expected;
  };
  const Case cases[] = {
      {"two running",
       u"m"_s,
       {},
       {},
       {{u"k1"_s, uploadAt(UploadStatus::uploading, 0.2)},
        {u"k2"_s, uploadAt(UploadStatus::processing, 0.6)}},
       0.4},
      {"one finished drops out",
       u"m"_s,
       {},
       {},
       {{u"k1"_s, uploadAt(UploadStatus::uploading, 0.2)}, {u"k2"_s, uploadAt(UploadStatus::done, 1.0)}},
       0.2},
      {"all ended",
       u"m"_s,
       {},
       {},
       {{u"k1"_s, uploadAt(UploadStatus::failed, 0.5)}, {u"k2"_s, uploadAt(UploadStatus::cancelled, 0.1)}},
       std::nullopt},
      {"a key not listed yet counts as 0",
       u"m"_s,
       {},
       {},
       {{u"k1"_s, uploadAt(UploadStatus::uploading, 0.8)}},
       0.4},
      {"progress clamped",
       u"m"_s,
       {},
       {},
       {{u"k1"_s, uploadAt(UploadStatus::uploading, 1.7)},
        {u"k2"_s, uploadAt(UploadStatus::uploading, -1.0)}},
       0.5},
      {"video preparation wins",
       u"m"_s,
       u"m"_s,
       std::nullopt,
       {{u"k1"_s, uploadAt(UploadStatus::uploading, 0.8)}},
       0.0},
      {"compression clamped", u"m"_s, u"m"_s, 1.5, {}, 1.0},
      {"another send's preparation", u"x"_s, u"m"_s, 0.5, {}, std::nullopt},
      {"no keys", u"empty"_s, {}, {}, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double> got =
        bubbleUploadProgress(c.localId, c.compressing, c.compression, keys, c.uploads);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
    if (got) {
      EXPECT_NEAR(*got, *c.expected, 1e-9) << c.name;
    }
  }
}

}  // namespace
}  // namespace halvoren
