// Giving through the real client and the local test backend on a virtual X server, driven only by input
// events: a member opens the Church tab of Grace Church, opens the donation sheet from its "Donate" row,
// picks a purpose, types an amount, sees the payment QR code built for that purpose and amount (the
// backend's record of the QR payloads it served shows one request for the typed amount, not one per
// keystroke), and saves the code as a PNG through the save dialog: a 1024 × 1024 image with a white border.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QImage>

#include <optional>

namespace {

// The queries of the QR payloads the backend served, oldest first.
QStringList servedQrQueries(BackendProcess& backend) {
  QStringList queries;
  const std::optional<QByteArray> records = backend.inspect(QStringLiteral("donation-qr"));
  if (!records) return queries;
  for (const QJsonValue& record : QJsonDocument::fromJson(*records).array())
    queries.append(record.toObject().value(QStringLiteral("query")).toString());
  return queries;
}

class DonationE2ETest : public OneClientE2ETest {
 protected:
  DonationE2ETest() : OneClientE2ETest(QStringLiteral("donation")) {}
};

TEST_F(DonationE2ETest, AMemberTypesAnAmountSeesItsQrCodeAndSavesItAsAPng) {
  ClientRun client(home_.path(), QStringLiteral("member"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));

  // 1. The Church tab of Grace Church and its "Donate" row.
  // Right after sign-in the home shell may still settle on its first module: a click it lost is repeated.
  ASSERT_TRUE(eventually(
      [&] {
        if (!steps_.clickOn(client, QStringLiteral("home-rail-church"))) return false;
        return client.waitForWidget(QStringLiteral("church-tab-body"), 10000).has_value();
      },
      60000))
      << E2ESteps::describe(client);
  const QString scroller = QStringLiteral("church-vitrine-scroll");
  ASSERT_TRUE(steps_.scrollIntoView(client, QStringLiteral("showcase-donation-row"), scroller))
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("1-donate-row"));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("showcase-donation-row")));

  // 2. The sheet: the first purpose's code without an amount, then the building fund.
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("donation-qr"))) << E2ESteps::describe(client);
  ASSERT_TRUE(eventually(
      [&] { return servedQrQueries(backend_).contains(QStringLiteral("purposeId=11&methodId=21")); }, 20000))
      << servedQrQueries(backend_).join(QLatin1Char(' ')).toStdString();
  steps_.keep(client, QStringLiteral("2-sheet"));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("donation-purpose-12")));

  // 3. A typed amount: the code is asked for once the typing stops, for 1,500 roubles in kopecks.
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("donation-amount-custom")));
  ASSERT_TRUE(steps_.typeInto(client, QStringLiteral("donation-amount-field"), QStringLiteral("1500")))
      << E2ESteps::describe(client);
  const QString typed = QStringLiteral("purposeId=12&methodId=21&amount=150000");
  ASSERT_TRUE(eventually([&] { return servedQrQueries(backend_).contains(typed); }, 20000))
      << servedQrQueries(backend_).join(QLatin1Char(' ')).toStdString();
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("donation-qr"))) << E2ESteps::describe(client);
  const QStringList served = servedQrQueries(backend_);
  for (const char* partial : {"amount=100", "amount=1500", "amount=15000"}) {
    EXPECT_FALSE(served.contains(QStringLiteral("purposeId=12&methodId=21&") + QLatin1String(partial)))
        << "a request for a half-typed amount: " << served.join(QLatin1Char(' ')).toStdString();
  }
  steps_.keep(client, QStringLiteral("3-typed-amount"));

  // 4. "Save the QR code": the save dialog takes a path typed into its name field.
  ASSERT_TRUE(steps_.scrollIntoView(client, QStringLiteral("donation-save-qr"),
                                    QStringLiteral("donation-sheet-body")))
      << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("donation-save-qr")));
  const QString saved = QDir(home_.path()).filePath(QStringLiteral("grace-qr.png"));
  // The dialog is a window of its own whose focus the client's trace does not report: its name field is
  // clicked and typed into without waiting for a listing of the focus.
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("fileNameEdit"))) << E2ESteps::describe(client);
  ASSERT_TRUE(display_.key(QStringLiteral("ctrl+a")));
  ASSERT_TRUE(display_.type(saved));
  ASSERT_TRUE(display_.key(QStringLiteral("Return")));
  ASSERT_TRUE(eventually([&] { return QImage(saved).size() == QSize(1024, 1024); }, 20000))
      << "no 1024 × 1024 PNG at " << saved.toStdString() << E2ESteps::describe(client);
  QFile file(saved);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(8).startsWith("\x89PNG"));
  const QImage image(saved);
  for (const QPoint corner : {QPoint(0, 0), QPoint(80, 80), QPoint(1023, 1023), QPoint(943, 80)})
    EXPECT_EQ(image.pixel(corner), qRgb(255, 255, 255)) << corner.x() << "," << corner.y();
  EXPECT_EQ(image.pixel(90, 90), qRgb(0, 0, 0)) << "the finder pattern's corner";
  steps_.keep(client, QStringLiteral("4-saved"));
}

}  // namespace
