#include "app/features/chat/presentation/media_viewer/media_viewer_caption_bar.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"

#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

// A caption is the sender's text: markup in it shows as its characters, in the collapsed and the expanded
// caption alike, and never makes the viewer fetch what it names.
TEST(MediaViewerCaptionBarTest, ACaptionWithMarkupShowsItsCharacters) {
  setApplicationTheme(HalvorenTheme::light());
  const QString captions[] = {
      u"<b>Sunday</b> rehearsal"_s,
      u"<img src=\"file://host/share/x.png\">"_s,
      u"Choir <a href=\"https://example.org\">sign-up</a>"_s,
      u"&lt;not an entity&gt; &amp;"_s,
  };
  for (const QString& caption : captions) {
    MediaViewerCaptionBar bar;
    MediaItem item;
    item.messageId = 7;
    item.caption = caption;
    bar.setItem(item, 800);
    const QList<QLabel*> labels = bar.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first()->textFormat(), Qt::PlainText) << caption.toStdString();
    EXPECT_EQ(labels.first()->text(), caption);
    // Laid out as plain text, the label is as wide as the raw characters, tags included.
    labels.first()->setWordWrap(false);
    EXPECT_GE(labels.first()->sizeHint().width(),
              QFontMetrics(labels.first()->font()).horizontalAdvance(caption))
        << caption.toStdString();
  }
  clearApplicationTheme();
}

}  // namespace
}  // namespace halvoren
