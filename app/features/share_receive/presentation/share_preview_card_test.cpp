// The share preview's thumbnails: each shown image is decoded once through the decoder at twice the
// thumbnail's size (a video is not), shows what comes back, and a card closed first leaves it nowhere to land.
// A shared link's row reads in the order its address was written.
#include "app/features/share_receive/presentation/share_preview_card.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

struct Asked {
  QPointer<QObject> context;
  QString path;
  QSize box;
  std::function<void(QImage)> done;
};

TEST(SharePreviewCardTest, EachShownImageIsDecodedOnceAtTwiceItsSizeAndShownWhenItArrives) {
  setApplicationTheme(HalvorenTheme::light());
  QList<std::shared_ptr<Asked>> asked;
  const LocalImageDecoder decoder = [&](QObject* context, QString path, QSize box,
                                        std::function<void(QImage)> done) {
    asked.append(std::make_shared<Asked>(Asked{context, std::move(path), box, std::move(done)}));
  };
  const std::optional<SharedPayload> payload = SharedPayload::normalize(
      {RawShareEntry::file(u"/shared/a.jpg"_s, 10), RawShareEntry::file(u"/shared/clip.mp4"_s, 20),
       RawShareEntry::file(u"/shared/b.png"_s, 30), RawShareEntry::file(u"/shared/c.png"_s, 40)});
  ASSERT_TRUE(payload);
  auto* window = new QWidget;
  window->resize(400, 200);
  auto* card = new SharePreviewCard(*payload, decoder, window);
  card->resize(400, 200);
  window->show();
  QCoreApplication::sendPostedEvents();

  ASSERT_EQ(asked.size(), 2) << "of the three thumbnails shown, the video's is a placeholder";
  EXPECT_EQ(asked[0]->path, u"/shared/a.jpg"_s);
  EXPECT_EQ(asked[1]->path, u"/shared/b.png"_s);
  EXPECT_EQ(asked[0]->box, QSize(128, 128));
  QImage red(128, 96, QImage::Format_RGB32);
  red.fill(Qt::red);
  asked[0]->done(red);
  auto* thumb = card->findChild<QWidget*>(u"share-preview-thumb-0"_s);
  ASSERT_NE(thumb, nullptr);
  EXPECT_EQ(thumb->grab().toImage().pixelColor(thumb->width() / 2, thumb->height() / 2), QColor(Qt::red));

  delete window;
  EXPECT_TRUE(asked[1]->context.isNull()) << "a closed card leaves the late thumbnail nowhere to land";
  clearApplicationTheme();
}

// The link row of a shared address whose path turns the text around ("%E2%80%AEfdp.exe" reads as
// "exe.pdf") paints as the row of the address with an underscore in the control's place.
TEST(SharePreviewCardTest, ALinkRowReadsInTheOrderItsAddressWasWritten) {
  setApplicationTheme(HalvorenTheme::light());
  const LocalImageDecoder decoder = [](QObject*, QString, QSize, std::function<void(QImage)>) {};
  struct Shown {
    QStringList texts;
    QImage painted;
  };
  const auto shownCard = [&](const QString& link) {
    const std::optional<SharedPayload> payload = SharedPayload::normalize({RawShareEntry::url(link)});
    EXPECT_TRUE(payload && payload->urls.size() == 1) << link.toStdString();
    QWidget window;
    window.resize(480, 120);
    auto* card = new SharePreviewCard(payload.value_or(SharedPayload{}), decoder, &window);
    card->resize(480, 120);
    window.show();
    QCoreApplication::sendPostedEvents();
    Shown shown;
    for (const KitLabel* label : card->findChildren<KitLabel*>()) shown.texts.append(label->text());
    shown.painted = card->grab().toImage();
    return shown;
  };

  const Shown turned = shownCard(u"https://example.com/%E2%80%AEfdp.exe"_s);
  const Shown written = shownCard(u"https://example.com/_fdp.exe"_s);
  EXPECT_EQ(turned.texts, (QStringList{u"example.com"_s, u"https://example.com/_fdp.exe"_s}));
  EXPECT_TRUE(turned.painted == written.painted)
      << "the link row paints otherwise than the address in its written order";
  clearApplicationTheme();
}

}  // namespace
}  // namespace halvoren
