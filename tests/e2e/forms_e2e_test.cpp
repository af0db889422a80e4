// The forms through the real client and the local test backend on a virtual X server, driven only by input
// events. A member opens the Forms module, sends the winter retreat's registration empty and sees the field
// errors, then fills it (a room, meals, a city from the suggestions, a family member as an attendee with the
// representative's consent, a PDF of the travel insurance picked in the file dialog and uploaded, a second
// file uploaded and removed again), sends it (the backend holds it with the policy alone as the file answer),
// sees "Submitted", on opening the form again sees the registration that was sent, and among its submissions
// the answers with the policy as one file. A visitor, signed out, opens a public form from the church's page,
// signs in from it, fills it, sends it (the backend holds it) and sees the success page.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr qint64 kRetreat = 22;

// How many submissions of the form the backend holds; none when it does not answer.
std::optional<qint64> submissionsOf(BackendProcess& backend, qint64 formId) {
  const std::optional<QByteArray> records = backend.inspect(QStringLiteral("forms"));
  if (!records) return std::nullopt;
  const QJsonObject root = QJsonDocument::fromJson(*records).object();
  for (const QJsonValue& form : root.value(QStringLiteral("forms")).toArray()) {
    const QJsonObject f = form.toObject();
    if (f.value(QStringLiteral("id")).toInteger() == formId)
      return f.value(QStringLiteral("submissions")).toInteger();
  }
  return std::nullopt;
}

// The file answers the backend holds for the form, each with what its upload stored.
QList<QJsonObject> fileAnswersOf(BackendProcess& backend, qint64 formId) {
  QList<QJsonObject> files;
  const std::optional<QByteArray> records = backend.inspect(QStringLiteral("forms"));
  if (!records) return files;
  for (const QJsonValue& file :
       QJsonDocument::fromJson(*records).object().value(QStringLiteral("files")).toArray())
    if (file.toObject().value(QStringLiteral("formId")).toInteger() == formId) files.append(file.toObject());
  return files;
}

// A one-page PDF of exactly `size` bytes (a comment pads it before the end marker).
QByteArray formsPdfOfSize(qsizetype size) {
  const QByteArray head =
      "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count "
      "1>>endobj\n"
      "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]>>endobj\ntrailer<</Root 1 0 R>>\n%";
  const QByteArray tail = "\n%%EOF\n";
  return head + QByteArray(size - head.size() - tail.size(), 'x') + tail;
}

// Opens the file dialog from the insurance field's "Add file" on the scrolling page `page` and picks `path`
// by typing it into the dialog's name field.
::testing::AssertionResult attachThroughDialog(const E2ESteps& steps, VirtualDisplay& display,
                                               ClientRun& client, const QString& page, const QString& path) {
  if (auto r = steps.scrollIntoView(client, QStringLiteral("form-field-insurance-add"), page); !r) return r;
  if (auto r = steps.clickOn(client, QStringLiteral("form-field-insurance-add")); !r) return r;
  // The dialog is a window of its own whose focus the client's trace does not report: its name field is
  // clicked and typed into without waiting for a listing of the focus.
  if (auto r = steps.clickOn(client, QStringLiteral("fileNameEdit")); !r) return r;
  if (!display.key(QStringLiteral("ctrl+a")) || !display.type(path) || !display.key(QStringLiteral("Return")))
    return ::testing::AssertionFailure() << "no typing into the file dialog";
  return ::testing::AssertionSuccess();
}

// The insurance field's file rows in the next listing, in order, while every upload is done (none shows a
// progress ring or Retry); none while one is still uploading or has failed.
QStringList uploadedFileRows(ClientRun& client) {
  client.waitForNextListing(1000);
  if (!client.widgets(QStringLiteral("form-field-insurance-progress-*")).isEmpty() ||
      !client.widgets(QStringLiteral("form-field-insurance-retry-*")).isEmpty())
    return {};
  QStringList rows;
  for (const QString& path : client.widgets(QStringLiteral("form-field-insurance-file-*")))
    rows.append(path.section(u'/', -1));
  return rows;
}

// Clicks the first widget whose name begins with `prefix`, once one shows.
::testing::AssertionResult clickFirst(const E2ESteps& steps, ClientRun& client, const QString& prefix) {
  if (!client.waitForWidget(prefix + QStringLiteral("*")))
    return ::testing::AssertionFailure() << "no " << prefix.toStdString() << E2ESteps::describe(client);
  const QStringList found = client.widgets(prefix + QStringLiteral("*"));
  if (found.isEmpty()) return ::testing::AssertionFailure() << "no " << prefix.toStdString();
  return steps.clickOn(client, found.first().section(u'/', -1));
}

// The retreat's required answers: a room (rich option rows, or a sheet of plain choices) and a city from the
// suggestions, on the scrolling page `page`.
::testing::AssertionResult chooseRoomAndCity(const E2ESteps& steps, ClientRun& client, const QString& page) {
  if (client.waitForWidget(QStringLiteral("form-field-room-option-*"), 3000)) {
    // Scrolled to, as a person does: after a failed send the page shows its end, where the button is.
    const QStringList rooms = client.widgets(QStringLiteral("form-field-room-option-*"));
    if (rooms.isEmpty()) return ::testing::AssertionFailure() << "no room options";
    const QString first = rooms.first().section(u'/', -1);
    if (auto r = steps.scrollIntoView(client, first, page); !r) return r;
    if (auto r = steps.clickOn(client, first); !r) return r;
  } else {
    if (auto r = steps.scrollIntoView(client, QStringLiteral("form-field-room"), page); !r) return r;
    if (auto r = steps.clickOn(client, QStringLiteral("form-field-room")); !r) return r;
    if (auto r = clickFirst(steps, client, QStringLiteral("form-choice-room-")); !r) return r;
  }
  if (auto r = steps.scrollIntoView(client, QStringLiteral("form-field-city"), page); !r) return r;
  if (auto r = steps.clickOn(client, QStringLiteral("form-field-city")); !r) return r;
  if (auto r = steps.typeInto(client, QStringLiteral("form-city-search"), QStringLiteral("Lon")); !r)
    return r;
  return clickFirst(steps, client, QStringLiteral("form-city-option-"));
}

class FormsE2ETest : public OneClientE2ETest {
 protected:
  FormsE2ETest() : OneClientE2ETest(QStringLiteral("forms")) {}
};

TEST_F(FormsE2ETest, AMemberRegistersForTheRetreatWithAFamilyMemberAndSeesItOnReopening) {
  ClientRun client(home_.path(), QStringLiteral("member"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));
  const std::optional<qint64> before = submissionsOf(backend_, kRetreat);
  ASSERT_TRUE(before.has_value());

  // 1. The Forms module: the forms open to the member.
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("home-rail"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.scrollIntoView(client, QStringLiteral("home-rail-module-forms"),
                                    QStringLiteral("home-rail"), 0));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-module-forms")));
  const QString row = QStringLiteral("forms-list/row-available-form-%1").arg(kRetreat);
  ASSERT_TRUE(client.waitForWidget(row)) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("1-hub"));

  // 2. The retreat's form beside the list.
  ASSERT_TRUE(steps_.clickOn(client, row));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("form-fill-submit"))) << E2ESteps::describe(client);
  const QString page = QStringLiteral("form-fill-content");
  steps_.keep(client, QStringLiteral("2-form"));

  // 3. Sending it empty shows what is missing.
  ASSERT_TRUE(steps_.scrollIntoView(client, QStringLiteral("form-fill-submit"), page));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("form-fill-submit")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("form-field-room-error"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("3-errors"));

  // 4. A room, a meal, and a city from the suggestions.
  ASSERT_TRUE(chooseRoomAndCity(steps_, client, page));
  ASSERT_TRUE(steps_.scrollIntoView(client, QStringLiteral("form-field-meals-option-*"), page));
  ASSERT_TRUE(clickFirst(steps_, client, QStringLiteral("form-field-meals-option-")));
  steps_.keep(client, QStringLiteral("4-filled"));

  // 5. A family member as an attendee, with the legal representative's consent.
  ASSERT_TRUE(steps_.scrollIntoView(client, QStringLiteral("form-attendee-child-*"), page));
  ASSERT_TRUE(clickFirst(steps_, client, QStringLiteral("form-attendee-child-")));
  ASSERT_TRUE(steps_.scrollIntoView(client, QStringLiteral("form-attendees-consent"), page));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("form-attendees-consent")));
  steps_.keep(client, QStringLiteral("5-attendees"));

  // 6. The travel insurance: "Add file" opens the file dialog, which takes the path typed into its name field;
  // the row shows the file's name and size once its upload is done. A second file picked by mistake is
  // uploaded too and removed again: only the policy is sent.
  const QByteArray policy = formsPdfOfSize(3072);
  const QString policyPath = QDir(home_.path()).filePath(QStringLiteral("insurance-policy.pdf"));
  const QString otherPath = QDir(home_.path()).filePath(QStringLiteral("boarding-pass.png"));
  {
    QFile file(policyPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(policy), policy.size());
    QImage other(120, 80, QImage::Format_RGB32);
    other.fill(QColor(0x2e, 0x9e, 0x6b));
    ASSERT_TRUE(other.save(otherPath));
  }
  ASSERT_TRUE(attachThroughDialog(steps_, display_, client, page, policyPath));
  ASSERT_TRUE(eventually([&] { return uploadedFileRows(client).size() == 1; }, 30000))
      << E2ESteps::describe(client);
  EXPECT_EQ(client.spokenName(uploadedFileRows(client).first()),
            QStringLiteral("insurance-policy.pdf, 3 KB"));
  ASSERT_TRUE(attachThroughDialog(steps_, display_, client, page, otherPath));
  ASSERT_TRUE(eventually([&] { return uploadedFileRows(client).size() == 2; }, 30000))
      << E2ESteps::describe(client);
  const QString otherRow = uploadedFileRows(client).last();
  ASSERT_TRUE(
      client.spokenName(otherRow).value_or(QString()).startsWith(QStringLiteral("boarding-pass.png, ")))
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("6-files"));
  const QString fileRowPrefix = QStringLiteral("form-field-insurance-file-");
  ASSERT_TRUE(steps_.clickOn(
      client, QStringLiteral("form-field-insurance-remove-") + otherRow.mid(fileRowPrefix.size())));
  ASSERT_TRUE(eventually([&] { return uploadedFileRows(client).size() == 1; }, 20000))
      << E2ESteps::describe(client);
  EXPECT_EQ(client.spokenName(uploadedFileRows(client).first()),
            QStringLiteral("insurance-policy.pdf, 3 KB"));
  steps_.keep(client, QStringLiteral("6-file-removed"));

  // 7. Sent: the backend holds it with the uploaded policy as the file answer, "Submitted" shows and the form
  // beside the list closes.
  ASSERT_TRUE(steps_.scrollIntoView(client, QStringLiteral("form-fill-submit"), page));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("form-fill-submit")));
  ASSERT_TRUE(eventually([&] { return submissionsOf(backend_, kRetreat) > before; }, 30000))
      << E2ESteps::describe(client);
  const QList<QJsonObject> files = fileAnswersOf(backend_, kRetreat);
  ASSERT_FALSE(files.isEmpty()) << "the submission holds no file answer";
  const QString digest =
      QString::fromLatin1(QCryptographicHash::hash(policy, QCryptographicHash::Sha256).toHex());
  for (const QJsonObject& file : files) {
    EXPECT_EQ(file.value(QStringLiteral("field")).toString(), QStringLiteral("insurance"));
    EXPECT_EQ(file.value(QStringLiteral("contentType")).toString(), QStringLiteral("application/pdf"));
    EXPECT_EQ(file.value(QStringLiteral("size")).toInteger(), 3072);
    EXPECT_TRUE(file.value(QStringLiteral("confirmed")).toBool());
    EXPECT_EQ(file.value(QStringLiteral("sha256")).toString(), digest) << "the bytes stored are the file's";
  }
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("form-fill-submitted"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("7-sent"));
  ASSERT_TRUE(eventually(
      [&] {
        client.waitForNextListing(1000);
        return !client.widget(QStringLiteral("form-fill-submit"));
      },
      20000))
      << E2ESteps::describe(client);

  // 8. Opened again: the registration that was sent, not the form.
  ASSERT_TRUE(steps_.clickOn(client, row));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("form-already-submitted"))) << E2ESteps::describe(client);
  EXPECT_FALSE(client.widget(QStringLiteral("form-fill-submit")));
  steps_.keep(client, QStringLiteral("8-already-submitted"));

  // 9. My submissions: the registration's answers show the policy as one file. The "Submitted" toast lies
  // over the tabs until it goes.
  ASSERT_TRUE(eventually(
      [&] {
        client.waitForNextListing(1000);
        return !client.widget(QStringLiteral("form-fill-submitted")) &&
               !client.widget(QStringLiteral("app-toast"));
      },
      20000))
      << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("forms-segment-mine")));
  const QString mine = QStringLiteral("forms-list/row-my-submission-%1")
                           .arg(files.first().value(QStringLiteral("submissionId")).toInteger());
  ASSERT_TRUE(client.waitForWidget(mine)) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, mine));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("form-answer-insurance"))) << E2ESteps::describe(client);
  EXPECT_EQ(client.spokenName(QStringLiteral("form-answer-insurance")), QStringLiteral("1 file"));
  steps_.keep(client, QStringLiteral("9-answers"));
}

TEST_F(FormsE2ETest, AVisitorOpensAPublicFormSignsInFromItAndSendsIt) {
  ClientRun client(home_.path(), QStringLiteral("visitor"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/market"))) << E2ESteps::describe(client);
  const std::optional<qint64> before = submissionsOf(backend_, kRetreat);
  ASSERT_TRUE(before.has_value());

  // 1. The church's public page, typed on the landing, and its public form.
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("welcome-church-link")));
  ASSERT_TRUE(steps_.typeInto(client, QStringLiteral("church-link-field"), QStringLiteral("grace-church")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("church-link-submit")));
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/c/grace-church"))) << E2ESteps::describe(client);
  const QString card = QStringLiteral("showcase-form-%1").arg(kRetreat);
  ASSERT_TRUE(steps_.scrollIntoView(client, card, QStringLiteral("church-vitrine-scroll")))
      << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, card));

  // 2. Signed out: the sign-in introduction, which comes back to the form after signing in.
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("public-form-auth-cta"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("p1-sign-in-intro"));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("public-form-auth-cta")));
  ASSERT_TRUE(steps_.signInFromPhoneEntry(client, kDemoPhoneDigits, kDemoPhone,
                                          QStringLiteral("/c/grace-church/forms/%1").arg(kRetreat)));

  // 3. A member of the church: the form itself, filled and sent.
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("public-form-submit"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("p2-member-form"));
  ASSERT_TRUE(chooseRoomAndCity(steps_, client, QStringLiteral("public-form-stage-scroll")));
  ASSERT_TRUE(steps_.scrollIntoView(client, QStringLiteral("public-form-submit"),
                                    QStringLiteral("public-form-stage-scroll")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("public-form-submit")));
  ASSERT_TRUE(eventually([&] { return submissionsOf(backend_, kRetreat) > before; }, 30000))
      << E2ESteps::describe(client);

  // 4. The success page with its next steps.
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("public-form-success-title")))
      << E2ESteps::describe(client);
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("public-form-next-org"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("p3-success"));
}

}  // namespace
