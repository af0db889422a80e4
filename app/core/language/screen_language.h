// ScreenLanguage: the one language of every window the client shows. A widget's texts follow its locale()
// (<Topic>Strings::of, the kit's dates and numbers), and a widget without a locale of its own takes its
// parent's, a window the default locale as it was when the window was made. So the language is applied in
// one place, to all of them: the default locale (windows made later), every window open now (their widgets
// without a locale of their own hear QEvent::LocaleChange), and Qt's own texts (a text field's context menu,
// the file dialog, the standard buttons) from Qt's translations for that language.
//
//   ScreenLanguage language;                  // the root view keeps one
//   language.apply(QLocale(u"ru"_s));          // every window, sheet and Qt dialog in Russian
//
// A language Qt has no translations for leaves Qt's texts in English. UI thread only; the translators live
// as long as the object, which the application outlives.
#pragma once

#include <QtCore/QLocale>
#include <QtCore/QString>

#include <memory>
#include <vector>

class QTranslator;

namespace halvoren {

class ScreenLanguage {
 public:
  ScreenLanguage();
  ~ScreenLanguage();
  ScreenLanguage(const ScreenLanguage&) = delete;
  ScreenLanguage& operator=(const ScreenLanguage&) = delete;

  void apply(const QLocale& locale);
  // The catalogues of Qt's own texts installed for the language applied last ("qtbase_ru"); none for English.
  QStringList qtCatalogues() const;

  // Where Qt's translations are looked for: Qt's own translations folder unless a test points elsewhere.
  void setTranslationsFolder(QString folder) { folder_ = std::move(folder); }

 private:
  void loadQtTexts(const QLocale& locale);

  QString folder_;
  std::vector<std::unique_ptr<QTranslator>> translators_;
};

}  // namespace halvoren
