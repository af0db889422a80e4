// ctest-label: realtime (the runner waits on real time for its window's first frame)
// The Linux runner when the client cannot start in the window it drew: a library that is missing, of another
// version or that does not tell its version is refused with the reason, which then shows in that window in
// the client's languages, and the start ends with 1 once the person closes it; the library refuses a
// hand-over of another version without making an application of its own.
#include "runner/posix/app_library.h"
#include "runner/posix/first_frame_start.h"
#include "runner/posix/start_failure_view.h"

#include "app/l10n/locale_resolution.h"
#include "app/main/app_window.h"
#include "foundation/ports/user_channel.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAccessible>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

#include <chrono>

namespace halvoren::runner {
namespace {

using namespace Qt::StringLiterals;

using namespace std::chrono_literals;

const QString kVersion = QStringLiteral(HALVOREN_PRODUCT_VERSION);

// What the runner's window showed when it said why the client could not start.
struct ShownReason {
  bool seen = false;
  QStringList texts;  // its visible labels, top to bottom
  QImage picture;
};

// Plays the person in front of the runner's window: once a window shows why the client cannot start, it notes
// what the window shows and closes it, which ends the start's wait. A window that shows no reason within
// kReasonLimit is closed all the same, with a failure, so that the start never waits on a regression.
class PersonWhoClosesTheReason {
 public:
  static constexpr auto kReasonLimit = 30s;

  explicit PersonWhoClosesTheReason(ShownReason* into) : into_(into) {
    waited_.start();
    look_.setInterval(5ms);
    QObject::connect(&look_, &QTimer::timeout, [this] { look(); });
    look_.start();
  }

 private:
  void look() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* window = dynamic_cast<AppWindow*>(top);
      if (!window || !window->isVisible() || !window->findChild<QWidget*>(u"start-failure"_s)) continue;
      into_->seen = true;
      for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->isVisible()) into_->texts.append(label->text());
      }
      into_->picture = window->grab().toImage();
      look_.stop();
      window->close();
      return;
    }
    if (waited_.elapsed() < std::chrono::milliseconds(kReasonLimit).count()) return;
    ADD_FAILURE() << "no window showed why the client cannot start within 30 s";
    look_.stop();
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (dynamic_cast<AppWindow*>(top)) top->close();
    }
  }

  ShownReason* into_;
  QElapsedTimer waited_;
  QTimer look_;
};

// The texts a reason shows with, in the language the client's windows take when nothing is stored.
QStringList reasonTexts(const StartFailure& failure) {
  const StartFailureStrings texts =
      lookupAppLocalizations(screenLanguageCode(std::nullopt, QLocale::system().uiLanguages()));
  return {texts.startFailureTitle(), startFailureText(failure, texts), texts.startFailureCloseHint()};
}

TEST(RunnerLibraryTest, ALibraryThatCannotBeUsedIsRefusedWithItsReason) {
  struct Case {
    const char* what;
    QString path;
    StartFailure::Reason reason;
    QString detailsHave;
    QString found;
  };
  const QString missing = u"/nowhere/libhalvoren-missing.so"_s;
  const Case cases[] = {
      {"missing", missing, StartFailure::Reason::notOpened, u"libhalvoren-missing.so"_s, {}},
      {"another version",
       QStringLiteral(HALVOREN_TEST_OTHER_LIBRARY),
       StartFailure::Reason::otherVersion,
       {},
       u"0.0.1+1"_s},
      {"no version",
       QStringLiteral(HALVOREN_TEST_UNVERSIONED_LIBRARY),
       StartFailure::Reason::versionUnknown,
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AppLibrary library = openAppLibraryFrom({c.path}, kVersion);
    EXPECT_FALSE(library.entries.has_value());
    ASSERT_TRUE(library.failure.has_value());
    EXPECT_EQ(library.failure->reason, c.reason);
    EXPECT_TRUE(library.failure->details.contains(c.detailsHave)) << library.failure->details.toStdString();
    EXPECT_EQ(library.failure->found, c.found);
    EXPECT_EQ(library.failure->expected, kVersion);
  }
  // The first path that opens is taken; the library of this build is.
  const AppLibrary own = openAppLibraryFrom({missing, QStringLiteral(HALVOREN_TEST_APP_LIBRARY)}, kVersion);
  ASSERT_TRUE(own.entries.has_value()) << startFailureText(*own.failure, u"en"_s).toStdString();
  EXPECT_FALSE(own.failure.has_value());

  // A hand-over of another version: refused at once, the window and the application left alone.
  HalvorenShownWindow shown{HALVOREN_SHOWN_WINDOW_VERSION + 1, nullptr, -1, 0, 0};
  EXPECT_EQ(own.entries->runShown(0, nullptr, &shown), HALVOREN_EXIT_HANDOVER_REFUSED);
  EXPECT_EQ(own.entries->runShown(0, nullptr, nullptr), HALVOREN_EXIT_HANDOVER_REFUSED);
}

// Each reason names what the person or a helper needs (the loader's words, both versions) in both languages.
TEST(RunnerLibraryTest, EachReasonIsWordedWithItsDetailsInEnglishAndRussian) {
  struct Case {
    StartFailure failure;
    QStringList has;
  };
  const Case cases[] = {
      {{.reason = StartFailure::Reason::notOpened,
        .details = u"libapp.so: no such file"_s,
        .expected = kVersion},
       {u"libapp.so: no such file"_s}},
      {{.reason = StartFailure::Reason::versionUnknown, .expected = kVersion}, {kVersion}},
      {{.reason = StartFailure::Reason::otherVersion, .found = u"0.0.1+1"_s, .expected = kVersion},
       {u"0.0.1+1"_s, kVersion}},
      {{.reason = StartFailure::Reason::entriesMissing, .expected = kVersion}, {}},
      {{.reason = StartFailure::Reason::handOverRefused, .expected = kVersion}, {}},
  };
  QSet<QString> worded;
  for (const QString& language : {u"en"_s, u"ru"_s}) {
    for (const Case& c : cases) {
      const QString text = startFailureText(c.failure, language);
      SCOPED_TRACE(text.toStdString());
      EXPECT_FALSE(text.isEmpty());
      for (const QString& part : c.has) EXPECT_TRUE(text.contains(part));
      worded.insert(text);
    }
  }
  EXPECT_EQ(worded.size(), 2 * int(std::size(cases))) << "two reasons or two languages share a text";
}

// Only a runner in the folder the build put it in (a build tree) looks for the library in the build's folder
// too; a packaged one, wherever it is, never opens a library from a folder of the machine it was built on.
TEST(RunnerLibraryTest, OnlyABuildTreesRunnerLooksInTheBuildsFolder) {
  const QString build = QStringLiteral(HALVOREN_RUNNER_BUILD_DIR);
  const QString byName = QStringLiteral(HALVOREN_APP_LIBRARY);
  const QString inBuild = QStringLiteral(HALVOREN_APP_LIBRARY_DIR "/" HALVOREN_APP_LIBRARY);
  QTemporaryDir elsewhere;
  const QString linked = elsewhere.filePath(u"build-link"_s);
  ASSERT_TRUE(QFile::link(build, linked));
  const std::pair<QString, QStringList> cases[] = {
      {build, {byName, inBuild}},         {build + u"/"_s, {byName, inBuild}}, {linked, {byName, inBuild}},
      {u"/opt/halvoren/bin"_s, {byName}}, {elsewhere.path(), {byName}},        {QString(), {byName}},
  };
  for (const auto& [runner, paths] : cases)
    EXPECT_EQ(appLibraryPaths(runner, build), paths) << runner.toStdString();
}

// The loader's words show as they are, never read as markup: a picture from a file, a link or bold letters
// in them are shown and read out as the characters they are.
TEST(RunnerLibraryTest, TheLoadersWordsShowAsWrittenNeverAsMarkup) {
  QPointer<AppWindow> window = new AppWindow();
  window->showBeforeRootView();
  const QString words =
      u"<b>libapp.so</b>: <img src=\"file:///etc/hostname\"> see <a href=\"https://evil.example/\">here</a>"_s;
  placeStartFailure(window.data(),
                    {.reason = StartFailure::Reason::notOpened, .details = words, .expected = kVersion});
  for (QLabel* label : window->findChildren<QLabel*>()) {
    SCOPED_TRACE(label->text().toStdString());
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(label);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->text(QAccessible::Name), label->text()) << "read as markup";
  }
  auto* why = window->findChild<QLabel*>(u"start-failure-reason"_s);
  ASSERT_NE(why, nullptr);
  EXPECT_TRUE(why->text().contains(words));
  delete window.data();
}

TEST(RunnerLibraryTest, TheReasonShowsInTheWindowDrawnUntilItIsClosed) {
  QPointer<AppWindow> window = new AppWindow();
  window->showBeforeRootView();
  const QImage backdrop = window->grab().toImage();

  const StartFailure failure{.reason = StartFailure::Reason::notOpened,
                             .details = u"libapp.so: no such file"_s,
                             .expected = kVersion};
  ShownReason shown;
  PersonWhoClosesTheReason person(&shown);
  EXPECT_EQ(showStartFailure(window.data(), failure), 1);
  EXPECT_FALSE(window) << "closing the window ends the start";
  ASSERT_TRUE(shown.seen);
  EXPECT_EQ(shown.texts, reasonTexts(failure));
  EXPECT_TRUE(shown.texts.join(u'\n').contains(u"libapp.so: no such file"_s));
  EXPECT_NE(shown.picture, backdrop) << "the window still shows the bare backdrop";
}

// The start itself, from its window's first frame: each library it cannot use leaves the reason in that
// window, and the start ends with 1 once the person closes it.
TEST(RunnerStartTest, ALibraryItCannotUseShowsWhyInItsWindowAndTheStartEndsWith1) {
  struct Case {
    const char* what;
    QString path;
    StartFailure shows;
    QString mentions;
  };
  const QString missing = u"/nowhere/libhalvoren-missing.so"_s;
  // The loader's own words, which name the library it looked for.
  const QString loaderSays = openAppLibraryFrom({missing}, kVersion).failure.value_or(StartFailure{}).details;
  const Case cases[] = {
      {"another version",
       QStringLiteral(HALVOREN_TEST_OTHER_LIBRARY),
       {.reason = StartFailure::Reason::otherVersion, .found = u"0.0.1+1"_s, .expected = kVersion},
       u"0.0.1+1"_s},
      {"no version",
       QStringLiteral(HALVOREN_TEST_UNVERSIONED_LIBRARY),
       {.reason = StartFailure::Reason::versionUnknown, .expected = kVersion},
       kVersion},
      {"no library",
       missing,
       {.reason = StartFailure::Reason::notOpened, .details = loaderSays, .expected = kVersion},
       u"libhalvoren-missing.so"_s},
      {"a hand-over refused",
       QStringLiteral(HALVOREN_TEST_REFUSING_LIBRARY),
       {.reason = StartFailure::Reason::handOverRefused, .expected = kVersion},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir channelDir;
    ASSERT_TRUE(channelDir.isValid());
    foundation::UserChannel channel(channelDir.path(), u"runner-start-test"_s);
    ASSERT_TRUE(channel.claim()) << channel.problem().toStdString();
    QByteArray program("halvoren");
    char* argv[] = {program.data(), nullptr};
    int opened = 0;

    ShownReason shown;
    PersonWhoClosesTheReason person(&shown);
    const int code = startInShownWindow(channel, 1, argv, [&] {
      ++opened;
      return openAppLibraryFrom({c.path}, kVersion);
    });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(shown.seen);
    EXPECT_EQ(shown.texts, reasonTexts(c.shows));
    if (!c.mentions.isEmpty()) {
      EXPECT_TRUE(shown.texts.join(u'\n').contains(c.mentions));
    }
  }
}

}  // namespace
}  // namespace halvoren::runner
