#include "app/core/language/screen_language.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtCore/QTranslator>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace halvoren {

namespace {

// Qt's catalogues the widgets use: the base strings (dialogs, menus, buttons) and the multimedia errors.
constexpr const char* kQtCatalogues[] = {"qtbase", "qtmultimedia"};

}  // namespace

ScreenLanguage::ScreenLanguage() : folder_(QLibraryInfo::path(QLibraryInfo::TranslationsPath)) {}

ScreenLanguage::~ScreenLanguage() {
  for (const auto& translator : translators_) QCoreApplication::removeTranslator(translator.get());
}

void ScreenLanguage::apply(const QLocale& locale) {
  QLocale::setDefault(locale);
  loadQtTexts(locale);
  // Windows already open keep the locale they were made with unless they are told.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->locale() != locale) window->setLocale(locale);
  }
}

void ScreenLanguage::loadQtTexts(const QLocale& locale) {
  for (const auto& translator : translators_) QCoreApplication::removeTranslator(translator.get());
  translators_.clear();
  // Qt's source texts are English.
  if (locale.language() == QLocale::English || locale.language() == QLocale::C) return;
  for (const char* catalogue : kQtCatalogues) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, QString::fromLatin1(catalogue), QStringLiteral("_"), folder_)) continue;
    QCoreApplication::installTranslator(translator.get());
    translators_.push_back(std::move(translator));
  }
}

QStringList ScreenLanguage::qtCatalogues() const {
  QStringList names;
  for (const auto& translator : translators_)
    names.append(QFileInfo(translator->filePath()).completeBaseName());
  return names;
}

}  // namespace halvoren
