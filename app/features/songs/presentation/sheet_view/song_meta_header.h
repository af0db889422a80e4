// SongMetaHeader: the top of a chord sheet: the subtitle (the song's original title or author line), then
// chips for the key, the capo ("Capo 2") and the tempo ("72 BPM"); the key chip may be highlighted and a note
// may follow (a song set asking for another key).
//
//   auto* header = new SongMetaHeader({.subtitle = song.originalTitle, .key = shown.key.value_or(u"—"_s),
//                                      .capo = sheet.capo, .tempo = sheet.tempo});
//
// UI thread only.
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

struct SongMetaHeaderData {
  QString subtitle;
  QString key;
  std::optional<QString> capo;
  std::optional<QString> tempo;
  bool keyHighlighted = false;
  std::optional<QString> note;

  bool operator==(const SongMetaHeaderData&) const = default;
};

class SongMetaHeader : public QWidget {
  Q_OBJECT

 public:
  explicit SongMetaHeader(SongMetaHeaderData data = {}, QWidget* parent = nullptr);

  void setData(SongMetaHeaderData data);
  const SongMetaHeaderData& data() const { return data_; }
  // The chip texts as shown ("G", "Capo 2", "72 BPM").
  QStringList chipTexts() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  SongMetaHeaderData data_;
};

}  // namespace halvoren
