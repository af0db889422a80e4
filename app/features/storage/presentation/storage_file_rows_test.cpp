#include "app/features/storage/presentation/storage_file_rows.h"

#include "app/features/storage/domain/storage_format.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

StorageFileRowTexts textsIn(const QString& language) {
  const AppLocalizations* texts = &lookupAppLocalizations(language);
  return StorageFileRowTexts{.kinds = {.photos = u"Photos"_s},
                             .localeName = texts->localeName(),
                             .size = [texts](qint64 bytes) { return formatStorageSize(bytes, *texts); }};
}

// The writers of a row's date and size are kept with the texts: a change of language brings the new
// language's, and going back the old one's again.
TEST(StorageFileRowsTest, ARowsDateAndSizeFollowTheLanguageOfTheTexts) {
  api::UserStorageFileResponse file;
  file.mediaUploadId = 7;
  file.kindGroup = u"IMAGE"_s;
  file.sizeBytes = 1536;
  file.createdAt = foundation::DateTime::utc(2026, 3, 5, 12);
  StorageFileRows rows;
  rows.setFiles({file}, StorageFilesFooter::none);

  struct Case {
    const char* language;
    QString title;
    QString date;
  };
  const Case cases[] = {
      {"en", u"Photos \u00B7 1.5 KB"_s, u"Mar 5, 2026"_s},
      {"ru", u"Photos \u00B7 1,5 КБ"_s, u"5 мар. 2026\u202Fг."_s},
      {"en", u"Photos \u00B7 1.5 KB"_s, u"Mar 5, 2026"_s},
  };
  for (const Case& c : cases) {
    rows.setTexts(textsIn(QString::fromLatin1(c.language)));
    const StorageFileRowFace face = rows.faceOf(0);
    EXPECT_EQ(face.title, c.title) << c.language;
    EXPECT_EQ(face.subtitle, c.date) << c.language;
  }
}

}  // namespace
}  // namespace halvoren
