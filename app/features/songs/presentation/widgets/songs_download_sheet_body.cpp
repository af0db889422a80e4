#include "app/features/songs/presentation/widgets/songs_download_sheet_body.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/l10n/songs_list_strings.h"
#include "app/l10n/songs_strings.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

QString formatApproxSize(qint64 bytes, const QWidget* context) {
  const SongsListStrings s = SongsListStrings::of(context);
  constexpr qint64 kMb = 1048576;
  if (bytes < kMb) {
    const qint64 kb = (std::max<qint64>(bytes, 0) + 1023) / 1024;
    return s.songsListSizeKb(QString::number(kb));
  }
  return s.songsListSizeMb(QString::number(double(bytes) / double(kMb), 'f', 1));
}

SongsDownloadSheetBody::SongsDownloadSheetBody(bool downloaded, int songCount, qint64 approxBytes,
                                               QWidget* parent)
    : QWidget(parent), downloaded_(downloaded), songCount_(songCount), approxBytes_(approxBytes) {
  setObjectName(u"songs-download-sheet"_s);
  build();
}

void SongsDownloadSheetBody::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Built before the sheet joined its window: the texts follow the window's language, on a later turn (the
  // locale is still being handed down to the children now).
  if (event->type() == QEvent::LocaleChange && locale() != builtFor_ && !rebuildQueued_) {
    rebuildQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          rebuildQueued_ = false;
          if (locale() != builtFor_) build();
        },
        Qt::QueuedConnection);
  }
}

void SongsDownloadSheetBody::build() {
  delete layout();
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  builtFor_ = locale();
  const SongsListStrings s = SongsListStrings::of(this);
  const QString size = formatApproxSize(approxBytes_, this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 8, 16, 16);
  column->setSpacing(0);
  mainText_ = downloaded_ ? SongsStrings::of(this).songsDownloadedSheetBody(songCount_, size)
                          : s.songsListDownloadExplain();
  auto* text = new KitLabel(
      mainText_, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  text->setObjectName(u"songs-download-sheet-text"_s);
  text->setMaxLines(0);
  column->addWidget(text);
  if (!downloaded_) {
    column->addSpacing(12);
    auto* sizeLine = new KitLabel(
        s.songsListDownloadSize(size), TextStyles::footnote,
        [](const QWidget* w) { return kitColors(w).labelTertiary; }, this);
    sizeLine->setObjectName(u"songs-download-sheet-size"_s);
    sizeLine->setMaxLines(2);
    column->addWidget(sizeLine);
  }
  column->addSpacing(20);
  auto* button =
      new PrimaryButton(downloaded_ ? s.songsListRemoveDownload() : s.songsListDownloadAction(), this);
  button->setObjectName(u"songs-download-sheet-button"_s);
  button->setOnPressed([this] {
    closeHalvorenSheet(this,
                       downloaded_ ? SongsDownloadSheetResult::remove : SongsDownloadSheetResult::download);
  });
  column->addWidget(button);
}

QString SongsDownloadSheetBody::mainText() const { return mainText_; }

}  // namespace halvoren
