// A realtime connection of one signed-in user to the local test backend's realtime server, subscribed to
// some channels with tokens from the REST routes; it keeps every publication it receives.
//
//   Listener listener(session.client, backend.realtime().url(), {u"user:102"_s});
//   const foundation::Json event = listener.waitFor(u"user:102"_s, "chat.created");   // on real time, up to 10 s
//
// Tests only. UI thread; waits spin the event loop until a condition holds.
#pragma once

#include "foundation/json/json.h"
#include "foundation/testing/run_async.h"
#include "halvoren_api/api/auth_api.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/realtime_test_server.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtWebSockets/QWebSocket>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace halvoren::testing {

class Listener {
 public:
  Listener(const std::shared_ptr<foundation::HttpClient>& client, const QString& url,
           const QStringList& channels) {
    const QString connectToken =
        foundation::testing::runTask(api::AuthApi(client).getCentrifugoConnectionToken())
            .data.value()
            .data.token;
    QList<foundation::Json> commands = {
        foundation::Json{{"connect", foundation::Json{{"token", connectToken.toStdString()}}}}};
    for (const QString& channel : channels) {
      const QString token =
          foundation::testing::runTask(api::AuthApi(client).getCentrifugoSubscriptionToken(
                                           api::CentrifugoSubscriptionTokenRequest{.channel = channel}))
              .data.value()
              .data.token;
      commands.append(foundation::Json{{"subscribe", foundation::Json{{"channel", channel.toStdString()},
                                                                      {"token", token.toStdString()}}}});
    }
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setCaCertificates(RealtimeTestServer::caCertificates());
    socket_.setSslConfiguration(ssl);
    QObject::connect(&socket_, &QWebSocket::connected, [this, commands] {
      for (qsizetype i = 0; i < commands.size(); ++i) {
        foundation::Json command = commands[i];
        command["id"] = i + 1;
        socket_.sendTextMessage(QString::fromUtf8(foundation::dumpJson(command)));
      }
    });
    QObject::connect(&socket_, &QWebSocket::textMessageReceived, [this](const QString& text) {
      for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const foundation::Json message = foundation::parseJson(line.toUtf8());
        if (message.contains("push") && message["push"].contains("pub")) {
          publications_.append(
              {foundation::jsonString(message["push"]["channel"]), message["push"]["pub"]["data"]});
        } else if (message.contains("id")) {
          ++replies_;
          if (message.contains("error")) ADD_FAILURE() << message.dump();
        }
      }
    });
    socket_.open(QUrl(url));
    EXPECT_TRUE(
        foundation::testing::spinUntil([&] { return replies_ == commands.size(); }, std::chrono::seconds(10)))
        << "not subscribed";
  }

  // The publications of that event name on that channel, in order of arrival.
  QList<foundation::Json> events(const QString& channel, const std::string& name) const {
    QList<foundation::Json> found;
    for (const auto& [on, data] : publications_) {
      if (on == channel && data.value("event", "") == name) found.append(data);
    }
    return found;
  }

  // Waits until a publication of that name arrives on that channel.
  foundation::Json waitFor(const QString& channel, const std::string& name) const {
    if (!foundation::testing::spinUntil([&] { return !events(channel, name).isEmpty(); },
                                        std::chrono::seconds(10))) {
      ADD_FAILURE() << "no " << name << " on " << channel.toStdString();
      return nullptr;
    }
    return events(channel, name).constLast();
  }

 private:
  QWebSocket socket_;
  int replies_ = 0;
  QList<std::pair<QString, foundation::Json>> publications_;
};

}  // namespace halvoren::testing
