// ConfettiBurst: a one-shot celebration over a whole screen: paper petals thrown up from the upper middle,
// spread in a fan, slowed by the air, falling while they spin and sway, fading out at the end of a 3 s run.
// It never takes input and paints nothing once done.
//
//   auto* burst = new ConfettiBurst(successScreen);    // covers its parent; starts when shown
//   burst->setGeometry(successScreen->rect());
//
// The physics are free functions so that they can be checked without painting.
//
// UI thread only. Runs on the widget's clock.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <memory>
#include <random>
#include <vector>

namespace halvoren {

class ClockAnimation;

struct ConfettiPetal {
  double startX = 0;
  double startY = 0;
  double velocityX = 0;
  double velocityY = 0;
  double width = 0;
  double height = 0;
  double rotation = 0;
  double spin = 0;
  double wobblePhase = 0;
  double wobbleRate = 0;
  bool round = false;
  QColor color;
  double delay = 0;
};

inline constexpr double kConfettiSeconds = 3.0;
inline constexpr int kConfettiPetals = 170;

// `count` petals at `origin`, their colours taken from `palette` (green, blue, orange, pink, purple, yellow).
std::vector<ConfettiPetal> spawnConfetti(int count, QPointF origin, const QList<QColor>& palette,
                                         std::mt19937& random);
// The petal's position τ seconds after its own start (drag 1.4/s, gravity 1100 px/s²).
QPointF confettiPosition(const ConfettiPetal& petal, double tau);
// The opacity of every petal at t seconds: 1 until 0.7 s before the end, then fading to 0.
double confettiFade(double t, double total = kConfettiSeconds);
// The vertical squash of the petal's flip at τ: |cos(phase + rate × τ)|, at least 0.15.
double confettiSquash(const ConfettiPetal& petal, double tau);

class ConfettiBurst : public QWidget {
  Q_OBJECT

 public:
  // `animationsDisabled`: the platform asks for no animations; the burst then never paints.
  explicit ConfettiBurst(QWidget* parent = nullptr, bool animationsDisabled = false);
  ~ConfettiBurst() override;

  bool isFinished() const { return finished_; }
  const std::vector<ConfettiPetal>& petals() const { return petals_; }
  // The burst's time in seconds.
  double elapsedSeconds() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void respawnIfNeeded();

  bool animationsDisabled_;
  bool started_ = false;
  bool finished_ = false;
  std::unique_ptr<ClockAnimation> animation_;
  std::mt19937 random_;
  std::vector<ConfettiPetal> petals_;
  QSize spawnedFor_;
};

}  // namespace halvoren
