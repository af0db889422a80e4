// The caption sheet: the last step before pasted, dropped or picked media go into a chat. It previews the
// items in a sideways strip and takes one caption; send closes it with the caption, trimmed (an empty text
// still means "send"), and dismissing it closes it with none. It never sends or changes the items. Picture
// tiles are decoded by `decode` (localImageDecoderProvider: off the UI thread); without one they stay empty.
//
//   std::optional<QString> caption =
//       co_await showMediaCaptionSheet(this, text.trimmed(), items, container.read(localImageDecoderProvider));
//   if (caption) sendAll(*caption, items);
//
// UI thread only.
#pragma once

#include "app/core/storage/media_cache/local_image_decoder.h"

#include "foundation/async/task.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace halvoren {

class FocusNode;
class KitTextInput;
class TextEditingController;

struct CaptionImageFileItem {
  QString path;
  bool operator==(const CaptionImageFileItem&) const = default;
};
struct CaptionVideoFileItem {
  bool operator==(const CaptionVideoFileItem&) const = default;
};
struct CaptionDocumentItem {
  QString name;
  qint64 size = 0;
  bool operator==(const CaptionDocumentItem&) const = default;
};
using CaptionItem = std::variant<CaptionImageFileItem, CaptionVideoFileItem, CaptionDocumentItem>;

class MediaCaptionSheet : public QWidget {
  Q_OBJECT

 public:
  MediaCaptionSheet(const QString& initialCaption, QList<CaptionItem> items, LocalImageDecoder decode = {},
                    QWidget* parent = nullptr);
  ~MediaCaptionSheet() override;

  void setOnSend(std::function<void(QString)> onSend) { onSend_ = std::move(onSend); }
  // The caption as it would be sent: the field's text trimmed.
  QString caption() const;
  TextEditingController* captionController() const { return caption_.get(); }
  KitTextInput* field() const { return field_; }
  // The tiles of the strip, in order (for their sizes).
  QList<QWidget*> tiles() const { return tiles_; }
  void send();

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layOut();

  std::unique_ptr<TextEditingController> caption_;
  std::unique_ptr<FocusNode> focus_;
  QWidget* strip_;
  QWidget* stripContent_;
  QList<QWidget*> tiles_;
  KitTextInput* field_;
  QWidget* sendButton_;
  std::function<void(QString)> onSend_;
  int stripScroll_ = 0;
};

QCoro::Task<std::optional<QString>> showMediaCaptionSheet(QWidget* context, QString initialCaption,
                                                          QList<CaptionItem> items,
                                                          LocalImageDecoder decode = {});

}  // namespace halvoren
