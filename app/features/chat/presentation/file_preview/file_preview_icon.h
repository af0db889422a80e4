// FilePreviewIcon: the glyph of a file's kind on the file card (image, PDF, text, audio, video or any
// other file) in a tinted rounded square; without a kind, the warning glyph of the error body.
//
//   column->addWidget(new FilePreviewIcon(FilePreviewKind::pdf, card), 0, Qt::AlignHCenter);
//
// UI thread only.
#pragma once

#include "app/features/chat/presentation/file_preview_kind.h"

#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

namespace FilePreviewGlyphs {
inline constexpr char32_t save = 0xE20C;         // download-simple
inline constexpr char32_t share = 0xE406;        // share
inline constexpr char32_t openOutside = 0xE5DE;  // arrow-square-out
inline constexpr char32_t image = 0xE2CA;
inline constexpr char32_t pdf = 0xE702;
inline constexpr char32_t text = 0xE23A;
inline constexpr char32_t audio = 0xEA20;
inline constexpr char32_t video = 0xEA22;
inline constexpr char32_t file = 0xE230;
inline constexpr char32_t error = 0xE4E2;
inline constexpr char32_t play = 0xE3D0;  // the audio body's disc
inline constexpr char32_t pause = 0xE39E;
inline constexpr char32_t retry = 0xE036;
}  // namespace FilePreviewGlyphs

class FilePreviewIcon : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSize = 72;

  FilePreviewIcon(std::optional<FilePreviewKind> kind, QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(kSize, kSize); }
  char32_t glyph() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<FilePreviewKind> kind_;
};

}  // namespace halvoren
