// CrossChurchConsentView: the step before writing to a person of another church: why the user joins that
// church as a guest, and the consent line whose exact text (crossChurchConsentText) is what the caller hashes
// and sends (buildCrossChurchConsent). It keeps no state: the caller passes whether the box is ticked and
// gets each change; while disabled the line ignores all input.
//
//   auto* view = new CrossChurchConsentView(churchName, accepted_, !sending_, [this](bool v) { accepted_ = v;
//   }); const CrossChurchConsent consent = buildCrossChurchConsent(crossChurchConsentText(this, churchName));
//
// Keys: "cross-church-consent", "cross-church-consent-line". UI thread only.
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class DocumentConsent;

// The consent text in the interface language of `context`; "the church" / "церкви" without a name.
QString crossChurchConsentText(const QWidget* context, const std::optional<QString>& churchName);

class CrossChurchConsentView : public QWidget {
  Q_OBJECT

 public:
  CrossChurchConsentView(std::optional<QString> churchName, bool accepted, bool enabled,
                         std::function<void(bool)> onChanged, QWidget* parent = nullptr);

  void setAccepted(bool accepted);
  void setInteractive(bool enabled);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void updateLine();

  std::optional<QString> churchName_;
  bool accepted_;
  bool enabled_;
  std::function<void(bool)> onChanged_;
  QWidget* card_ = nullptr;
  DocumentConsent* line_ = nullptr;
};

}  // namespace halvoren
