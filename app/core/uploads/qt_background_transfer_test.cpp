// ctest-label: realtime (a loopback server on its own thread, on real time)
#include "app/core/uploads/qt_background_transfer.h"

#include "foundation/http/chunked_stream_testing.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace std::chrono_literals;
using foundation::testing::ChunkedStreamServer;
using foundation::testing::kMiB;

// The answer to an upload is its status: a body that goes on and on (storage never sends one, a host that
// is not storage might) is not kept, and one longer than any error document ends the upload as failed, with
// the connection, long before the host is done sending it.
TEST(QtBackgroundTransferTest, AnEndlessAnswerEndsTheUploadInsteadOfFillingMemory) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("photo.jpg"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(1024, 'p'));
  file.close();
  ChunkedStreamServer server(256 * kMiB);
  ASSERT_TRUE(server.listening());
  QtBackgroundTransfer transfer;

  const TransferOutcome outcome = foundation::testing::runTask(
      transfer.upload(TransferTask{QStringLiteral("t-1"), server.url(), path, QStringLiteral("image/jpeg")},
                      {}),
      60s);

  EXPECT_EQ(toString(outcome.status).toStdString(), "failed");
  EXPECT_EQ(outcome.httpStatus, 200);
  EXPECT_TRUE(outcome.description.value_or(QString()).contains(QStringLiteral("longer than 1048576 bytes")))
      << outcome.description.value_or(QString()).toStdString();
  EXPECT_TRUE(foundation::testing::spinUntil([&] { return server.closedEarly(); }, 30s))
      << "the connection stayed open";
  EXPECT_LT(server.sent(), 64 * kMiB) << "the whole answer was read: " << server.sent() / kMiB << " MiB";
}

}  // namespace
}  // namespace halvoren
