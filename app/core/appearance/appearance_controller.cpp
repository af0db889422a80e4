#include "app/core/appearance/appearance_controller.h"

#include <QtCore/QList>

namespace halvoren {

namespace {

// One key-value write: a text to store, or none to remove the key.
struct KvWrite {
  QString key;
  std::optional<QString> value;
};

QString key(const char* name) { return QString::fromLatin1(name); }

// A free coroutine with its own copy of the writer, so the writes never touch the controller.
QCoro::Task<> writeInOrder(std::shared_ptr<KvStringWriter> writer, QList<KvWrite> writes) {
  for (const KvWrite& write : writes) {
    if (write.value) {
      co_await writer->setString(write.key, *write.value);
    } else {
      co_await writer->remove(write.key);
    }
  }
}

}  // namespace

AppearanceController::AppearanceController(AppearanceSettings initial, std::shared_ptr<KvStringWriter> writer)
    : StateNotifier(std::move(initial)), writer_(std::move(writer)) {}

QCoro::Task<> AppearanceController::setThemeMode(ThemeMode mode) {
  auto next = state();
  next.themeMode = mode;
  setState(next);
  std::optional<QString> stored;
  if (mode == ThemeMode::light) stored = QStringLiteral("light");
  if (mode == ThemeMode::dark) stored = QStringLiteral("dark");
  return writeInOrder(writer_, {{key(AppearanceKeys::themeMode), stored}});
}

QCoro::Task<> AppearanceController::setFontScale(double scale) {
  const double clamped = clampFontScale(scale);
  auto next = state();
  next.fontScale = clamped;
  setState(next);
  std::optional<QString> stored;
  if (clamped != 1.0) stored = fontScaleText(clamped);
  return writeInOrder(writer_, {{key(AppearanceKeys::fontScale), stored}});
}

QCoro::Task<> AppearanceController::setSolidBackground(quint32 argb) {
  auto next = state();
  next.chatBgKind = ChatBackgroundKind::solidColor;
  next.chatBgColorArgb = argb;
  setState(next);
  return writeInOrder(writer_, {
                                   {key(AppearanceKeys::chatBgKind), QStringLiteral("solid")},
                                   {key(AppearanceKeys::chatBgColor), QString::number(argb)},
                                   {key(AppearanceKeys::chatBgImage), std::nullopt},
                               });
}

QCoro::Task<> AppearanceController::setImageBackground(QString ref) {
  auto next = state();
  next.chatBgKind = ChatBackgroundKind::image;
  next.chatBgImageRef = ref;
  setState(next);
  return writeInOrder(writer_, {
                                   {key(AppearanceKeys::chatBgKind), QStringLiteral("image")},
                                   {key(AppearanceKeys::chatBgImage), ref},
                                   {key(AppearanceKeys::chatBgColor), std::nullopt},
                               });
}

QCoro::Task<> AppearanceController::resetBackground() {
  auto next = state();
  next.chatBgKind = ChatBackgroundKind::defaultWallpaper;
  next.chatBgColorArgb.reset();
  next.chatBgImageRef.reset();
  setState(next);
  return writeInOrder(writer_, {
                                   {key(AppearanceKeys::chatBgKind), std::nullopt},
                                   {key(AppearanceKeys::chatBgColor), std::nullopt},
                                   {key(AppearanceKeys::chatBgImage), std::nullopt},
                               });
}

AppearanceSettings AppearanceController::resetToDefaults() {
  setState(AppearanceSettings{});
  return state();
}

}  // namespace halvoren
