#include "app/features/storage/presentation/device_cache_option_sheets.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/pickers/choice_sheet.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/storage/presentation/storage_overview_glyph.h"
#include "app/l10n/storage_strings.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QWidget* deviceCacheSheetBody(QWidget* sheet, QList<QWidget*> rows) {
  auto* body = new QWidget(sheet);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(16, 8, 16, 24);
  auto* card = new HalvorenFormCard(rows, body);
  card->setOnSheet(true);
  card->setCornerRadius(26);
  layout->addWidget(card);
  return body;
}

}  // namespace

QCoro::Task<std::optional<int>> showMediaCacheOptionsSheet(QWidget* context, QString title, QString keyPrefix,
                                                           QStringList labels, std::optional<int> current) {
  QList<ChoiceSheetOption> options;
  for (int i = 0; i < labels.size(); ++i)
    options.append({labels[i], keyPrefix + u"-"_s + QString::number(i), current == i});
  co_return co_await showChoiceSheet(context, std::move(title), std::move(options));
}

const QList<MediaCacheClearOption>& mediaCacheClearOptions() {
  static const QList<MediaCacheClearOption> options = {
      MediaCacheClearOption::all,          MediaCacheClearOption::images, MediaCacheClearOption::video,
      MediaCacheClearOption::voice,        MediaCacheClearOption::files,  MediaCacheClearOption::avatars,
      MediaCacheClearOption::olderThanWeek};
  return options;
}

QString mediaCacheClearOptionName(MediaCacheClearOption option) {
  switch (option) {
    case MediaCacheClearOption::all:
      return u"all"_s;
    case MediaCacheClearOption::images:
      return u"images"_s;
    case MediaCacheClearOption::video:
      return u"video"_s;
    case MediaCacheClearOption::voice:
      return u"voice"_s;
    case MediaCacheClearOption::files:
      return u"files"_s;
    case MediaCacheClearOption::avatars:
      return u"avatars"_s;
    case MediaCacheClearOption::olderThanWeek:
      return u"olderThanWeek"_s;
  }
  return {};
}

QString mediaCacheClearOptionLabel(MediaCacheClearOption option, const StorageStrings& texts) {
  const StorageStrings s(texts);
  switch (option) {
    case MediaCacheClearOption::all:
      return s.mediaCacheClearAll();
    case MediaCacheClearOption::images:
      return s.mediaCacheClearImages();
    case MediaCacheClearOption::video:
      return s.mediaCacheClearVideo();
    case MediaCacheClearOption::voice:
      return s.mediaCacheClearVoice();
    case MediaCacheClearOption::files:
      return s.mediaCacheClearFiles();
    case MediaCacheClearOption::avatars:
      return s.mediaCacheClearAvatars();
    case MediaCacheClearOption::olderThanWeek:
      return s.mediaCacheClearOlderThanWeek();
  }
  return {};
}

QCoro::Task<std::optional<MediaCacheClearOption>> showMediaCacheClearSheet(QWidget* context) {
  const StorageStrings texts = StorageStrings::of(context);
  QString title = StorageStrings(texts).mediaCacheClear();
  QStringList labels;
  for (MediaCacheClearOption option : mediaCacheClearOptions())
    labels.append(mediaCacheClearOptionLabel(option, texts));
  SheetContentBuilder content = [labels](QWidget* sheet) -> QWidget* {
    QList<QWidget*> rows;
    for (int i = 0; i < labels.size(); ++i) {
      const MediaCacheClearOption option = mediaCacheClearOptions()[i];
      auto* row = new HalvorenFormRow(labels[i]);
      row->setObjectName(u"media-cache-clear-"_s + mediaCacheClearOptionName(option));
      QPointer<HalvorenFormRow> guard(row);
      row->setOnTap([guard, option] {
        if (guard) closeHalvorenSheet(guard.data(), option);
      });
      rows.append(row);
    }
    return deviceCacheSheetBody(sheet, rows);
  };
  co_return co_await showHalvorenSheet<MediaCacheClearOption>(context, std::move(content), std::move(title));
}

}  // namespace halvoren
