#include "foundation/ports/qt_clipboard.h"

#include <QtCore/QBuffer>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

namespace halvoren::foundation {
namespace {

QClipboard* systemClipboard() {
  QClipboard* clipboard =
      qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
  if (!clipboard) throw ClipboardUnavailableError(QStringLiteral("No system clipboard"));
  return clipboard;
}

}  // namespace

QCoro::Task<std::optional<QString>> QtClipboard::readText() {
  const QMimeData* data = systemClipboard()->mimeData();
  if (!data || !data->hasText()) co_return std::nullopt;
  co_return data->text();
}

QCoro::Task<> QtClipboard::writeText(QString text) {
  systemClipboard()->setText(text);
  co_return;
}

QCoro::Task<QStringList> QtClipboard::readFilePaths() {
  QStringList paths;
  const QMimeData* data = systemClipboard()->mimeData();
  if (data && data->hasUrls()) {
    for (const QUrl& url : data->urls()) {
      if (url.isLocalFile()) paths << url.toLocalFile();
    }
  }
  co_return paths;
}

QCoro::Task<std::optional<QByteArray>> QtClipboard::readImageBytes() {
  const QMimeData* data = systemClipboard()->mimeData();
  if (!data) co_return std::nullopt;
  for (const char* format : {"image/png", "image/jpeg", "image/gif", "image/webp"}) {
    const QString mime = QString::fromLatin1(format);
    if (data->hasFormat(mime)) {
      QByteArray bytes = data->data(mime);
      if (!bytes.isEmpty()) co_return bytes;
    }
  }
  if (!data->hasImage()) co_return std::nullopt;
  const QImage image = qvariant_cast<QImage>(data->imageData());
  if (image.isNull()) co_return std::nullopt;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) co_return std::nullopt;
  co_return png;
}

QCoro::Task<bool> QtClipboard::writeFiles(QStringList paths) {
  auto* data = new QMimeData;
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  data->setUrls(urls);
  systemClipboard()->setMimeData(data);
  co_return true;
}

QCoro::Task<> QtClipboard::writeImage(QByteArray encoded) {
  const QImage image = QImage::fromData(encoded);
  if (image.isNull()) throw ClipboardUnavailableError(QStringLiteral("The image could not be decoded"));
  auto* data = new QMimeData;
  data->setImageData(image);
  if (encoded.startsWith("\x89PNG")) data->setData(QStringLiteral("image/png"), encoded);
  systemClipboard()->setMimeData(data);
  co_return;
}

}  // namespace halvoren::foundation
