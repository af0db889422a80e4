// The Linux runner when the client cannot start in the window it drew: a library that is missing, of another
// version or that does not tell its version is refused with the reason, which then shows in that window in
// the client's languages; the library refuses a hand-over of another version without making an application of
// its own.
#include "runner/posix/app_library.h"
#include "runner/posix/start_failure_view.h"

#include "app/l10n/locale_resolution.h"
#include "app/main/app_window.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace halvoren::runner {
namespace {

using namespace Qt::StringLiterals;

const QString kVersion = QStringLiteral(HALVOREN_PRODUCT_VERSION);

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

TEST(RunnerLibraryTest, TheReasonShowsInTheWindowDrawnUntilItIsClosed) {
  QPointer<AppWindow> window = new AppWindow();
  window->showBeforeRootView();
  const QImage backdrop = window->grab().toImage();

  const StartFailure failure{.reason = StartFailure::Reason::notOpened,
                             .details = u"libapp.so: no such file"_s,
                             .expected = kVersion};
  // The person closes the window once the reason is there; the start then ends with 1.
  QTimer::singleShot(0, window.data(), [window, backdrop, failure] {
    ASSERT_TRUE(window);
    QWidget* panel = window->findChild<QWidget*>(u"start-failure"_s);
    ASSERT_NE(panel, nullptr);
    // The language the client's windows take when nothing is stored.
    const StartFailureStrings texts =
        lookupAppLocalizations(screenLanguageCode(std::nullopt, QLocale::system().uiLanguages()));
    QStringList shown;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
      if (label->isVisible()) shown.append(label->text());
    }
    EXPECT_EQ(shown, QStringList({texts.startFailureTitle(), startFailureText(failure, texts),
                                  texts.startFailureCloseHint()}));
    EXPECT_TRUE(shown.join(u'\n').contains(u"libapp.so: no such file"_s));
    EXPECT_NE(window->grab().toImage(), backdrop) << "the window still shows the bare backdrop";
    window->close();
  });
  EXPECT_EQ(showStartFailure(window.data(), failure), 1);
  EXPECT_FALSE(window) << "closing the window ends the start";
}

}  // namespace
}  // namespace halvoren::runner
