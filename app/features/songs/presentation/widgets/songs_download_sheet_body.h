// The body of the offline-songs sheet: what the download does (with its approximate size) or what is stored
// on the device, and one button — "Download" or "Remove download" — that closes the sheet with its result.
//
//   auto* body = new SongsDownloadSheetBody(downloaded, count, approxBytes, sheet);
//   // its button calls closeHalvorenSheet(body, SongsDownloadSheetResult::download) (or ::remove)
//
// Keys: "songs-download-sheet", "songs-download-sheet-text", "songs-download-sheet-size",
// "songs-download-sheet-button". UI thread only.
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

class QWidget;

namespace halvoren {

enum class SongsDownloadSheetResult { download, remove };

// "≈ 1 KB" below 1,048,576 bytes (KB rounded up), else "≈ 1.0 MB" (one decimal); " КБ" / " МБ" in Russian.
QString formatApproxSize(qint64 bytes, const QWidget* context);

class SongsDownloadSheetBody : public QWidget {
  Q_OBJECT

 public:
  SongsDownloadSheetBody(bool downloaded, int songCount, qint64 approxBytes, QWidget* parent = nullptr);

  // The text of the sheet's body as shown (for the download, the explanation; stored, the count line).
  QString mainText() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void build();

  bool downloaded_ = false;
  int songCount_ = 0;
  qint64 approxBytes_ = 0;
  QString mainText_;
  QLocale builtFor_;
  bool rebuildQueued_ = false;
};

}  // namespace halvoren
