#include "app/features/chat/presentation/format_file_size.h"

#include "app/features/chat/presentation/message_media_labels.h"
#include "app/l10n/chat_message_views_strings.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(FormatFileSizeTest, ChoosesTheUnitBeforeRounding) {
  const auto english = MessageMediaLabels::of(lookupAppLocalizations(u"en"_s));
  const std::pair<qint64, const char*> cases[] = {
      {0, "0 B"},
      {-5, "0 B"},
      {1023, "1023 B"},
      {1024, "1 KB"},
      {1536, "1.5 KB"},
      {102'349, "100 KB"},  // 99.95 KB rounds up to 100.0, and the ".0" goes
      {1'000'000, "977 KB"},
      {1'048'575, "1024 KB"},
      {1'048'576, "1 MB"},
      {1'572'864, "1.5 MB"},
      {5 * 1024LL * 1024 * 1024 * 1024, "5120 GB"},
  };
  for (const auto& [bytes, text] : cases)
    EXPECT_EQ(formatFileSize(bytes, english), QString::fromUtf8(text)) << bytes;
}

TEST(FormatFileSizeTest, RussianKeepsTheFullStop) {
  const auto russian = MessageMediaLabels::of(lookupAppLocalizations(u"ru"_s));
  EXPECT_EQ(formatFileSize(1536, russian), u"1.5 КБ"_s);
  EXPECT_EQ(formatFileSize(12, russian), u"12 Б"_s);
  EXPECT_EQ(formatFileSize(3LL * 1024 * 1024 * 1024, russian), u"3 ГБ"_s);
  EXPECT_EQ(russian.file, u"Файл"_s);
}

}  // namespace
}  // namespace halvoren
