// The wizard's screens without data: the loading screen, and the screen of an empty list, a failed load or a
// campaign without items ("covenant-empty-title"), with a retry only where one is given.
//
//   auto* empty = new CovenantEmptyScreen(onBack, onRetry, this);
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class CovenantLoadingScreen : public QWidget {
  Q_OBJECT

 public:
  explicit CovenantLoadingScreen(std::function<void()> onBack, QWidget* parent = nullptr);
};

class CovenantEmptyScreen : public QWidget {
  Q_OBJECT

 public:
  CovenantEmptyScreen(std::function<void()> onBack, std::function<void()> onRetry, QWidget* parent = nullptr);
};

}  // namespace halvoren
