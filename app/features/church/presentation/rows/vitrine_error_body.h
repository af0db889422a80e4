// VitrineErrorBody: the load failure of a church's public page, centred. A church that does not exist says so
// and offers nothing; any other failure asks to try again and offers Retry, which loads the showcase again
// (invalidates churchVitrineProvider(slug)).
//
//   if (value.hasError()) body = new VitrineErrorBody(container, value.error(), slug_, this);
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

#include <exception>

namespace halvoren {

namespace foundation {
class ProviderContainer;
}

class KitLabel;

// Whether a showcase load failed because the church does not exist.
bool isVitrineNotFound(std::exception_ptr error);

class VitrineErrorBody : public QWidget {
  Q_OBJECT

 public:
  VitrineErrorBody(foundation::ProviderContainer& container, std::exception_ptr error, QString slug,
                   QWidget* parent = nullptr);

  QString message() const;
  // The Retry button, none for a church that does not exist ("vitrine-error-retry").
  QWidget* retryButton() const { return retry_; }

 private:
  KitLabel* message_ = nullptr;
  QWidget* retry_ = nullptr;
};

}  // namespace halvoren
