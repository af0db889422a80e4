// The media viewer and the file preview over sample files: a photo with its caption, a video page with its
// marks, the chrome over a zoomed photo, and the preview of a PDF, a text file and a picture, the card of an
// unknown file and of a program, at a desktop width and a narrow one, in English and Russian.
#include "tools/gallery/gallery_catalog.h"

#include "app/core/ui/media/zoomable_photo_view.h"
#include "app/features/chat/presentation/file_preview/file_preview_screen.h"
#include "app/features/chat/presentation/media_viewer/media_viewer_feed.h"
#include "app/features/chat/presentation/media_viewer/media_viewer_photo_page.h"
#include "app/features/chat/presentation/media_viewer/media_viewer_screen.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPdfWriter>

using namespace Qt::StringLiterals;

namespace halvoren::gallery {

namespace gallery_chat_viewer {
namespace {

struct ViewerLang {
  QString code;
  bool ru = false;
  QString pick(const QString& en, const QString& russian) const { return ru ? russian : en; }
};

QString viewerSampleDir() {
  const QString dir = QDir::temp().filePath(u"halvoren-gallery-viewer"_s);
  QDir().mkpath(dir);
  return dir;
}

// A landscape picture: a sunset gradient with a hill, so that zoom and fit are visible.
QString viewerSamplePhoto() {
  const QString path = QDir(viewerSampleDir()).filePath(u"sample-photo.png"_s);
  if (QFile::exists(path)) return path;
  QImage image(1600, 1000, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient sky(0, 0, 0, 1000);
  sky.setColorAt(0, QColor(0xFF, 0x9A, 0x62));
  sky.setColorAt(1, QColor(0x5B, 0x3A, 0x8C));
  p.fillRect(image.rect(), sky);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0xFF, 0xE0, 0x8A));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(1100, 520), 120, 120);
  QPainterPath hill;
  hill.moveTo(0, 1000);
  hill.cubicTo(400, 560, 900, 900, 1600, 640);
  hill.lineTo(1600, 1000);
  hill.closeSubpath();
  p.fillPath(hill, QColor(0x2E, 0x4A, 0x3A));
  p.end();
  image.save(path);
  return path;
}

QString viewerSamplePdf() {
  const QString path = QDir(viewerSampleDir()).filePath(u"Service order.pdf"_s);
  if (QFile::exists(path)) return path;
  QPdfWriter writer(path);
  writer.setPageSize(QPageSize(QPageSize::A5));
  QPainter p(&writer);
  QFont title(u"Inter"_s);
  title.setPointSize(22);
  title.setBold(true);
  p.setFont(title);
  p.drawText(QRectF(0, 0, writer.width(), 900), Qt::AlignHCenter | Qt::AlignBottom, u"Sunday service"_s);
  QFont body(u"Inter"_s);
  body.setPointSize(12);
  p.setFont(body);
  const QStringList lines = {u"10:00  Welcome and announcements"_s, u"10:10  Hymn 112"_s,
                             u"10:20  Reading: Psalm 23"_s, u"10:40  Sermon"_s, u"11:20  Closing prayer"_s};
  for (int i = 0; i < lines.size(); ++i) p.drawText(QPointF(600, 1500 + i * 420), lines[i]);
  p.end();
  return path;
}

QString viewerSampleText(const ViewerLang& lang) {
  const QString path = QDir(viewerSampleDir()).filePath(u"notes-"_s + lang.code + u".txt"_s);
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  QString text;
  for (int i = 1; i <= 40; ++i) {
    text += lang.pick(u"%1. Bring the chairs from the hall and set them in rows of eight.\n"_s,
                      u"%1. Принести стулья из зала и поставить рядами по восемь.\n"_s)
                .arg(i);
  }
  f.write(text.toUtf8());
  return path;
}

// A feed of fixed items, as the viewer watches one.
class GalleryViewerFeed final : public MediaViewerFeed {
 public:
  explicit GalleryViewerFeed(MediaViewerFeedSnapshot snapshot) : snapshot_(std::move(snapshot)) {}
  MediaViewerFeedSnapshot watch(foundation::Ref&) const override { return snapshot_; }
  bool offersDelete(const MediaItem& item) const override { return item.canDelete; }
  bool offersForward(const MediaItem&) const override { return true; }

 private:
  MediaViewerFeedSnapshot snapshot_;
};

// Keeps the container the screens read for as long as the stage lives.
class GalleryContainerHolder : public QObject {
 public:
  explicit GalleryContainerHolder(QObject* parent)
      : QObject(parent), container(std::vector<foundation::Override>{}) {}
  foundation::ProviderContainer container;
};

enum class ViewerSample { photo, video, zoomed };

void buildViewer(QWidget* stage, ViewerSample sample, const ViewerLang& lang) {
  stage->window()->setLocale(QLocale(lang.code));
  stage->setLocale(QLocale(lang.code));
  auto* holder = new GalleryContainerHolder(stage);
  MediaViewerFeedSnapshot snapshot;
  MediaItem photo{.kind = MediaItemKind::image, .messageId = 41, .mediaIndex = 0, .url = viewerSamplePhoto()};
  photo.caption = lang.pick(u"Evening on the hill after the youth camp — thank you all for coming!"_s,
                            u"Вечер на холме после молодёжного лагеря — спасибо всем, кто приехал!"_s);
  photo.senderId = 2;
  photo.senderName = lang.pick(u"Anna Petrova"_s, u"Анна Петрова"_s);
  photo.sentAt = foundation::DateTime::local(2024, 3, 3, 19, 40);
  photo.canDelete = true;
  MediaItem video{.kind = MediaItemKind::video, .messageId = 42, .mediaIndex = 0, .url = u"https://x/v"_s};
  video.posterUrl = viewerSamplePhoto();
  video.durationMs = 65000;
  video.senderId = 3;
  video.senderName = lang.pick(u"Boris Ivanov"_s, u"Борис Иванов"_s);
  video.sentAt = foundation::DateTime::local(2024, 3, 4, 9, 5);
  snapshot.items = {photo, video, photo};
  snapshot.items[2].messageId = 43;
  auto feed = std::make_shared<GalleryViewerFeed>(snapshot);
  MediaViewerArgs args{.feed = feed, .messageId = sample == ViewerSample::video ? 42 : 41, .mediaIndex = 0};
  MediaViewerServices services;
  services.onClose = [] {};
  auto* screen = new MediaViewerScreen(holder->container, args, std::move(services), stage);
  screen->setGeometry(stage->rect());
  screen->show();
  if (sample == ViewerSample::zoomed) {
    if (auto* page = qobject_cast<MediaViewerPhotoPage*>(screen->currentPage())) {
      page->resize(stage->size());
      if (page->photoView())
        page->photoView()->zoomBy(2.2, QPointF(stage->width() * 0.62, stage->height() * 0.55));
    }
  }
}

enum class PreviewSample { pdf, text, image, unknown, program };

void buildPreview(QWidget* stage, PreviewSample sample, const ViewerLang& lang) {
  stage->window()->setLocale(QLocale(lang.code));
  stage->setLocale(QLocale(lang.code));
  auto* holder = new GalleryContainerHolder(stage);
  FilePreviewArgs args{.url = u"https://api.example/api/v1/media/chat/9/original"_s};
  QString local;
  switch (sample) {
    case PreviewSample::pdf:
      args.fileName = u"Service order.pdf"_s;
      args.mimeType = u"application/pdf"_s;
      local = viewerSamplePdf();
      break;
    case PreviewSample::text:
      args.fileName = lang.pick(u"Set-up notes.txt"_s, u"Заметки.txt"_s);
      args.mimeType = u"text/plain"_s;
      local = viewerSampleText(lang);
      break;
    case PreviewSample::image:
      args.fileName = u"hill.png"_s;
      args.mimeType = u"image/png"_s;
      local = viewerSamplePhoto();
      break;
    case PreviewSample::unknown:
      args.fileName = lang.pick(u"Choir recordings 2024.zip"_s, u"Записи хора 2024.zip"_s);
      args.mimeType = u"application/zip"_s;
      break;
    case PreviewSample::program:
      args.fileName = u"setup.exe"_s;
      args.mimeType = u"application/x-msdownload"_s;
      break;
  }
  args.sizeBytes = local.isEmpty() ? 1258291 : QFileInfo(local).size();
  FilePreviewServices services;
  services.fetch = [local](QString, QString,
                           std::function<void(qint64, std::optional<qint64>)>) -> QCoro::Task<QString> {
    return [](QString path) -> QCoro::Task<QString> { co_return path; }(local);
  };
  services.onBack = [] {};
  auto* screen = new FilePreviewScreen(holder->container, args, std::move(services), stage);
  screen->setGeometry(stage->rect());
  screen->show();
  if (sample == PreviewSample::pdf) {
    // The PDF view renders its pages on a worker: give it a moment before the picture is taken.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 1500) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
}

}  // namespace
}  // namespace gallery_chat_viewer

QList<GalleryEntry> chatViewerGalleryEntries() {
  using namespace gallery_chat_viewer;
  QList<GalleryEntry> entries;
  const QList<std::pair<QString, ViewerSample>> viewers = {{u"photo"_s, ViewerSample::photo},
                                                           {u"video"_s, ViewerSample::video},
                                                           {u"zoomed"_s, ViewerSample::zoomed}};
  const QList<std::pair<QString, PreviewSample>> previews = {
      {u"pdf"_s, PreviewSample::pdf},         {u"text"_s, PreviewSample::text},
      {u"image"_s, PreviewSample::image},     {u"unknown"_s, PreviewSample::unknown},
      {u"program"_s, PreviewSample::program},
  };
  for (const ViewerLang& lang : {ViewerLang{u"en"_s, false}, ViewerLang{u"ru"_s, true}}) {
    for (const QSize size : {QSize(1280, 800), QSize(700, 800)}) {
      const QString tail = u"-"_s + lang.code + u"-"_s + QString::number(size.width());
      for (const auto& [name, sample] : viewers) {
        entries.append({u"chat-viewer-"_s + name + tail, size,
                        [sample, lang](QWidget* stage) { buildViewer(stage, sample, lang); }});
      }
      for (const auto& [name, sample] : previews) {
        entries.append({u"chat-file-preview-"_s + name + tail, size,
                        [sample, lang](QWidget* stage) { buildPreview(stage, sample, lang); }});
      }
    }
  }
  return entries;
}

}  // namespace halvoren::gallery
