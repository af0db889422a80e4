// The storage size and count writers against the worked values: unit steps of 1024, the unit chosen before
// rounding, one decimal below 100, whole numbers with grouping from 100 on, and each language's separators.
#include "app/features/storage/domain/storage_format.h"

#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

struct StorageSizeCase {
  const char* language;
  qint64 bytes;
  QString expected;
};

TEST(StorageFormatTest, WritesSizesInTheLanguagesPattern) {
  const QChar nbsp(0x00A0);
  const StorageSizeCase cases[] = {
      {"en", 0, u"0 B"_s},
      {"en", -5, u"0 B"_s},
      {"en", 1, u"1 B"_s},
      {"en", 1023, u"1,023 B"_s},
      {"en", 1024, u"1 KB"_s},
      {"en", 1536, u"1.5 KB"_s},
      {"en", 1280, u"1.3 KB"_s},  // halves away from zero
      {"en", 102348, u"99.9 KB"_s},
      {"en", 102400, u"100 KB"_s},
      {"en", 1048064, u"1,024 KB"_s},  // 1023.5 KB stays in KB
      {"en", 1048576, u"1 MB"_s},
      {"en", 524288000, u"500 MB"_s},
      {"en", 1073741824, u"1 GB"_s},
      {"en", 1610612736, u"1.5 GB"_s},
      {"en", 1099511627776, u"1,024 GB"_s},  // no unit above GB
      {"ru", 0, u"0 Б"_s},
      {"ru", 1023, u"1"_s + nbsp + u"023 Б"_s},
      {"ru", 1536, u"1,5 КБ"_s},
      {"ru", 1048064, u"1"_s + nbsp + u"024 КБ"_s},
      {"ru", 1073741824, u"1 ГБ"_s},
      {"ru", 31457280, u"30 МБ"_s},
  };
  for (const StorageSizeCase& c : cases) {
    const AppLocalizations& texts = lookupAppLocalizations(QString::fromLatin1(c.language));
    EXPECT_EQ(formatStorageSize(c.bytes, texts), c.expected) << c.language << " " << c.bytes;
  }
}

TEST(StorageFormatTest, GroupsCountsByTheLocale) {
  EXPECT_EQ(formatStorageFileCount(0, u"en"_s), u"0"_s);
  EXPECT_EQ(formatStorageFileCount(999, u"en"_s), u"999"_s);
  EXPECT_EQ(formatStorageFileCount(1234, u"en"_s), u"1,234"_s);
  EXPECT_EQ(formatStorageFileCount(1234567, u"en"_s), u"1,234,567"_s);
  EXPECT_EQ(formatStorageFileCount(1234, u"ru"_s), u"1"_s + QChar(0x00A0) + u"234"_s);
}

}  // namespace
}  // namespace halvoren
