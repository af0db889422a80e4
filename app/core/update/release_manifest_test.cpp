#include "app/core/update/release_manifest.h"
#include "app/core/update/version_compare.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

const QString kDigest = QString(64, u'b');

foundation::Json entryJson(const QString& url, const QString& sha,
                           std::optional<qint64> code = std::nullopt) {
  foundation::Json j = {{"version", " 2.3.0 "}, {"url", url.toStdString()}, {"sha256", sha.toStdString()}};
  if (code) j["versionCode"] = *code;
  return j;
}

TEST(VersionCompareTest, ComponentsIgnoreBuildAndPreReleaseSuffixes) {
  struct Case {
    QString text;
    std::optional<QList<qint64>> expected;
  };
  const QList<Case> cases = {
      {u"1.4.2+57"_s, QList<qint64>{1, 4, 2}},
      {u"2.0.0-beta.1"_s, QList<qint64>{2, 0, 0}},
      {u" 10 "_s, QList<qint64>{10}},
      {u"1..2"_s, std::nullopt},
      {u"v1.2"_s, std::nullopt},
      {u"+5"_s, std::nullopt},
      {u""_s, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseVersionComponents(c.text), c.expected) << c.text.toStdString();
}

TEST(VersionCompareTest, ComparesNumericallyWithMissingPartsAsZero) {
  EXPECT_EQ(compareVersionStrings(u"1.4.2+99"_s, u"1.4.2"_s), 0);
  EXPECT_EQ(compareVersionStrings(u"1.10.0"_s, u"1.4.2"_s), 1);
  EXPECT_EQ(compareVersionStrings(u"1.2"_s, u"1.2.0"_s), 0);
  EXPECT_EQ(compareVersionStrings(u"1.2"_s, u"1.2.1"_s), -1);
  EXPECT_EQ(compareVersionStrings(u"x"_s, u"1"_s), std::nullopt);
}

TEST(ReleaseManifestTest, FormatErrorsCarryTheirMessages) {
  struct Case {
    QString text;
    QString message;
  };
  const QList<Case> cases = {
      {u"[1]"_s, u"release manifest root is not an object"_s},
      {u"{\"schemaVersion\":2}"_s,
       u"release manifest schemaVersion 2 is not supported (this build reads 1)"_s},
  };
  for (const auto& c : cases) {
    try {
      ReleaseManifest::parse(c.text);
      ADD_FAILURE() << "no error for " << c.text.toStdString();
    } catch (const ReleaseManifestFormatException& e) {
      EXPECT_EQ(e.message(), c.message);
    }
  }
  try {
    ReleaseManifest::parse(u"{not json"_s);
    ADD_FAILURE() << "no error for broken JSON";
  } catch (const ReleaseManifestFormatException& e) {
    EXPECT_TRUE(e.message().startsWith(u"release manifest is not valid JSON: "_s))
        << e.message().toStdString();
  }
}

TEST(ReleaseManifestTest, EntryRules) {
  struct Case {
    const char* name;
    foundation::Json json;
    UpdateChannel channel;
    bool valid;
  };
  const QList<Case> cases = {
      {"appimage without code", entryJson(u"https://cdn.example/a"_s, kDigest), UpdateChannel::linuxAppImage,
       true},
      {"android without code", entryJson(u"https://cdn.example/a"_s, kDigest), UpdateChannel::androidSite,
       false},
      {"android with code", entryJson(u"https://cdn.example/a"_s, kDigest, 57), UpdateChannel::androidSite,
       true},
      {"upper-case digest with spaces",
       entryJson(u"http://cdn.example/a"_s, u"  "_s + QString(64, u'B') + u" "_s),
       UpdateChannel::linuxAppImage, true},
      {"63 hex digits", entryJson(u"https://cdn.example/a"_s, QString(63, u'b')),
       UpdateChannel::linuxAppImage, false},
      {"ftp url", entryJson(u"ftp://cdn.example/a"_s, kDigest), UpdateChannel::linuxAppImage, false},
      {"no host", entryJson(u"https:///a"_s, kDigest), UpdateChannel::linuxAppImage, false},
      {"relative url", entryJson(u"/downloads/a"_s, kDigest), UpdateChannel::linuxAppImage, false},
  };
  for (const auto& c : cases) {
    const auto entry = ReleaseChannelEntry::tryParse(c.json, c.channel);
    EXPECT_EQ(entry.has_value(), c.valid) << c.name;
    if (entry) {
      EXPECT_EQ(entry->version, u"2.3.0"_s) << c.name;
      EXPECT_EQ(entry->sha256, entry->sha256.toLower()) << c.name;
      EXPECT_EQ(entry->sha256.size(), 64) << c.name;
    }
  }
}

TEST(ReleaseManifestTest, InvalidEntriesAreRecordedAsMalformed) {
  const auto manifest = ReleaseManifest::parse(
      uR"({"schemaVersion":1,"generatedAt":"x","android-site":{"version":"1.0","url":"https://c.example/a","sha256":")"_s +
      kDigest + uR"("},"linux-appimage":null})"_s);
  EXPECT_TRUE(manifest.hasMalformedEntry(UpdateChannel::androidSite));
  EXPECT_FALSE(manifest.entryFor(UpdateChannel::androidSite));
  EXPECT_FALSE(manifest.hasMalformedEntry(UpdateChannel::linuxAppImage));
  EXPECT_FALSE(manifest.entryFor(UpdateChannel::linuxAppImage));
}

}  // namespace
}  // namespace halvoren
