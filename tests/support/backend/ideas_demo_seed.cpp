#include "tests/support/backend/ideas_demo_seed.h"

#include <QtCore/QFile>

#include <cstdio>

namespace halvoren::testing {

namespace {

std::optional<QByteArray> readIdeasData(const char* name) {
  QFile file(QStringLiteral(HALVOREN_TEST_BACKEND_DATA_DIR "/") + QString::fromLatin1(name));
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "[test-backend] %s: cannot be read\n", name);
    return std::nullopt;
  }
  return file.readAll();
}

std::optional<foundation::Json> readIdeasSeed(const char* name) {
  const std::optional<QByteArray> bytes = readIdeasData(name);
  if (!bytes) return std::nullopt;
  try {
    foundation::Json data = foundation::parseJson(*bytes);
    if (data.is_object()) return data;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[test-backend] %s: %s\n", name, e.what());
    return std::nullopt;
  }
  std::fprintf(stderr, "[test-backend] %s: not a JSON object\n", name);
  return std::nullopt;
}

}  // namespace

bool loadIdeasDemoSeed(IdeasRoutes& ideas) {
  const std::optional<foundation::Json> seed = readIdeasSeed("demo_ideas.json");
  const std::optional<QByteArray> photo = readIdeasData("demo_photo.png");
  if (!seed || !photo) return false;
  ideas.load(*seed, *photo);
  return true;
}

bool loadQuestionsDemoSeed(QuestionsRoutes& questions) {
  const std::optional<foundation::Json> seed = readIdeasSeed("demo_questions.json");
  if (!seed) return false;
  questions.load(*seed);
  return true;
}

}  // namespace halvoren::testing
