#include "runner/posix/start_failure_view.h"

#include "app/l10n/locale_resolution.h"
#include "app/main/app_window.h"

#include <QtCore/QEventLoop>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace halvoren::runner {
namespace {

constexpr int kMargin = 48;
constexpr int kGap = 12;
constexpr double kTitleScale = 1.5;

QLabel* lightLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // The loader's words are whatever it says (a path, a symbol name): never read as markup, which could draw
  // a picture from a file or a link.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::white);  // on the night backdrop
  label->setPalette(palette);
  return label;
}

}  // namespace

QString startFailureText(const StartFailure& failure, StartFailureStrings texts) {
  switch (failure.reason) {
    case StartFailure::Reason::notOpened:
      return texts.startFailureNotOpened(failure.details);
    case StartFailure::Reason::versionUnknown:
      return texts.startFailureVersionUnknown(failure.expected);
    case StartFailure::Reason::otherVersion:
      return texts.startFailureOtherVersion(failure.found, failure.expected);
    case StartFailure::Reason::entriesMissing:
      return texts.startFailureEntriesMissing();
    case StartFailure::Reason::handOverRefused:
      return texts.startFailureHandOverRefused();
  }
  return texts.startFailureEntriesMissing();
}

QString startFailureText(const StartFailure& failure, const QString& languageCode) {
  return startFailureText(failure, lookupAppLocalizations(languageCode));
}

void placeStartFailure(AppWindow* window, const StartFailure& failure) {
  auto* panel = new QWidget(window);
  panel->setObjectName(QStringLiteral("start-failure"));
  // The client's own windows take the stored language; the runner has none to read.
  panel->setLocale(QLocale(screenLanguageCode(std::nullopt, QLocale::system().uiLanguages())));
  const StartFailureStrings texts = StartFailureStrings::of(panel);
  const QString reason = startFailureText(failure, texts);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->setSpacing(kGap);
  layout->addStretch();
  QLabel* title = lightLabel(texts.startFailureTitle(), panel);
  QFont font = title->font();
  font.setPointSizeF(font.pointSizeF() * kTitleScale);
  font.setBold(true);
  title->setFont(font);
  layout->addWidget(title);
  QLabel* why = lightLabel(reason, panel);
  why->setObjectName(QStringLiteral("start-failure-reason"));
  layout->addWidget(why);
  layout->addWidget(lightLabel(texts.startFailureCloseHint(), panel));
  layout->addStretch();
  // In the window's own layout: it fills the window over the backdrop, which the window goes on painting.
  window->layout()->addWidget(panel);
  panel->show();
  window->setAccessibleDescription(texts.startFailureTitle() + QLatin1Char('\n') + reason);
}

int showStartFailure(AppWindow* window, const StartFailure& failure) {
  if (window == nullptr) return 1;
  placeStartFailure(window, failure);
  QPointer<AppWindow> open(window);
  QEventLoop loop;
  QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
  if (open) loop.exec();
  return 1;
}

}  // namespace halvoren::runner
