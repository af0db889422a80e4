#include "foundation/ports/multimedia/media_backend_choice.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace halvoren::foundation {
namespace {

// QT_MEDIA_BACKEND as the case sets it, and as it was again afterwards.
class MediaBackendVariable {
 public:
  explicit MediaBackendVariable(std::optional<QByteArray> value) {
    if (qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) saved_ = qgetenv("QT_MEDIA_BACKEND");
    if (value) {
      qputenv("QT_MEDIA_BACKEND", *value);
    } else {
      qunsetenv("QT_MEDIA_BACKEND");
    }
  }
  ~MediaBackendVariable() {
    if (saved_) {
      qputenv("QT_MEDIA_BACKEND", *saved_);
    } else {
      qunsetenv("QT_MEDIA_BACKEND");
    }
  }

 private:
  std::optional<QByteArray> saved_;
};

// Qt 6.4's GStreamer video sink ends the stream when the UI thread is slow to take a frame, so FFmpeg is
// chosen where it is installed; a backend the user named stays, and none is named that is not there.
TEST(MediaBackendChoiceTest, PicksFfmpegWhereItsPluginIsInstalledAndLeavesAChosenBackendAlone) {
  QTemporaryDir withBoth;
  QTemporaryDir gstreamerOnly;
  ASSERT_TRUE(QDir(withBoth.path()).mkpath(u"multimedia"_s));
  ASSERT_TRUE(QDir(gstreamerOnly.path()).mkpath(u"multimedia"_s));
  for (const auto& [root, plugin] : {std::pair{withBoth.path(), u"libffmpegmediaplugin.so"_s},
                                     std::pair{withBoth.path(), u"libgstreamermediaplugin.so"_s},
                                     std::pair{gstreamerOnly.path(), u"libgstreamermediaplugin.so"_s}}) {
    QFile file(root + u"/multimedia/"_s + plugin);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  struct Case {
    const char* name;
    std::optional<QByteArray> variable;
    QStringList roots;
    QString chosen;
    QByteArray variableAfter;
  };
  const Case cases[] = {
      {"both installed", std::nullopt, {gstreamerOnly.path(), withBoth.path()}, u"ffmpeg"_s, "ffmpeg"},
      {"only GStreamer", std::nullopt, {gstreamerOnly.path()}, QString(), QByteArray()},
      {"no plugin folder", std::nullopt, {u"/nowhere"_s}, QString(), QByteArray()},
      {"the user named one", QByteArray("gstreamer"), {withBoth.path()}, QString(), "gstreamer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MediaBackendVariable variable(c.variable);
    EXPECT_EQ(chooseMediaBackend(c.roots), c.chosen);
    EXPECT_EQ(qgetenv("QT_MEDIA_BACKEND"), c.variableAfter);
  }
}

}  // namespace
}  // namespace halvoren::foundation
