// The message list (MessageList with the bubble rows) on a 1280 × 800 window, offscreen:
// - a thread of 1,000 and of 100,000 messages (text, photo and poll in turn) scrolled a page at a time from
//   the newest message to the oldest, each step laid out and painted: the median and the 99th percentile step
//   (manual time), and the resident memory the list adds over the messages themselves (counter list_rss_mb;
//   list_held_mb once the heap has given freed pages back);
// - opening the list on 50 messages to its first painted frame (the window shown, exposed and painted), next
//   to a QListWidget showing the same 50 texts in the same run, each side warmed up by one untimed open.
// Targets (bench/references/bench_chat_list_view.json): the median step at 100,000 at most 1.3x that at
// 1,000; the 99th percentile at most 3x the median; the open at most 2x the QListWidget's. Memory: at most 40
// MB more at 100,000 than at 1,000 (counter rss_target_met, and a line on the error stream when missed). The
// bundled fonts are registered first, as the app does at start.

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/features/chat/domain/chat_message_attachment.h"
#include "app/features/chat/presentation/bubble_message_row_builder.h"
#include "app/features/chat/presentation/message_list.h"
#include "app/l10n/locale_resolution.h"
#include "bench/bench_process.h"
#include "bench/list_scroll_sweep.h"
#include "bench/widget_bench_support.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/microtask_queue.h"

#include <QtCore/QFile>
#include <QtGui/QWindow>

#include <malloc.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

namespace {

using halvoren::bench::showAndExpose;

using namespace halvoren;
using namespace Qt::StringLiterals;
using Clock = std::chrono::steady_clock;

constexpr QSize kWindow{1280, 800};

using halvoren::bench::residentMb;

ChatMessage message(qint64 id) {
  ChatMessage m;
  m.id = id;
  m.localId = u"srv-"_s + QString::number(id);
  m.senderId = id % 3 == 0 ? 1 : 2 + id % 4;
  m.isMine = m.senderId == 1;
  m.senderName = u"Member "_s + QString::number(m.senderId.value());
  m.sentAt = foundation::DateTime::local(2020, 1, 1, 8) + std::chrono::minutes(id * 7);
  switch (id % 3) {
    case 0:
    case 1:
      m.content = TextContent{
          u"Message number "_s + QString::number(id) +
          (id % 2 ? u" with a second line of words that wraps in a bubble of the list"_s : QString())};
      break;
    default:
      if (id % 6 == 2) {
        ChatAttachment photo;
        photo.mediaUploadId = id;
        photo.kind = QString::fromUtf16(chat_media_kind::image);
        photo.width = 1200;
        photo.height = 800;
        m.content = ImageContent{};
        m.attachments = {photo};
      } else {
        m.content = PollContent{u"Which day suits?"_s,
                                {PollOption{1, u"Saturday"_s, 3, {}}, PollOption{2, u"Sunday"_s, 1, {}}},
                                false,
                                false,
                                false,
                                {},
                                4};
      }
      break;
  }
  return m;
}

QList<ChatMessage> thread(int count) {
  QList<ChatMessage> newestFirst;
  newestFirst.reserve(count);
  for (int id = count; id >= 1; --id) newestFirst.append(message(id));
  return newestFirst;
}

// Shows the window and turns the event loop until the window system has exposed it: the window paints its
// first frame as it is exposed. Until then a repaint paints nothing.
std::shared_ptr<const ChatListLabels> labels() {
  static const auto english =
      std::make_shared<const ChatListLabels>(ChatListLabels::of(lookupAppLocalizations(u"en"_s), u"en"_s));
  return english;
}

struct Sweep {
  std::vector<double> stepsNs;
  double listMb = 0;
  double listHeldMb = 0;
};

std::map<int, Sweep> sweeps;

// Scrolls a new list over `count` messages from the bottom to the top, one viewport at a time.
const Sweep& sweep(int count) {
  auto found = sweeps.find(count);
  if (found != sweeps.end()) return found->second;
  Sweep result;
  {
    auto messages = thread(count);
    foundation::FakeClock clock;
    QWidget window;
    setWidgetClock(&window, &clock);
    window.resize(kWindow);
    malloc_trim(0);
    const double before = residentMb();
    {
      auto* list = new MessageList(std::make_shared<BubbleMessageRowBuilder>(), &window);
      list->setLabels(labels(), true, false);
      list->setMessages(messages);
      list->setGeometry(window.rect());
      showAndExpose(window);
      result.stepsNs = halvoren::bench::scrollByPages(*list->view());
      result.listMb = residentMb() - before;
      malloc_trim(0);  // what the list still holds, without the heap pages freed rows left behind
      result.listHeldMb = residentMb() - before;
      delete list;
    }
  }
  std::sort(result.stepsNs.begin(), result.stepsNs.end());
  return sweeps.emplace(count, std::move(result)).first->second;
}

double percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  return sorted[std::min(sorted.size() - 1, size_t(p * double(sorted.size() - 1) + 0.5))];
}

void reportMemory(benchmark::State& state, const Sweep& s, int count) {
  state.counters["steps"] = double(s.stepsNs.size());
  state.counters["list_rss_mb"] = s.listMb;
  state.counters["list_held_mb"] = s.listHeldMb;
  if (count == 100000 && sweeps.count(1000)) {
    const double growth = s.listMb - sweeps.at(1000).listMb;
    state.counters["rss_growth_mb"] = growth;
    state.counters["rss_target_met"] = growth <= 40 ? 1 : 0;
    if (growth > 40) std::fprintf(stderr, "memory grows by %.1f MB from 1,000 to 100,000 messages\n", growth);
  }
}

void BM_ChatListScrollMedianStep(benchmark::State& state) {
  const int count = int(state.range(0));
  for (auto _ : state) {
    const auto& s = sweep(count);
    state.SetIterationTime(percentile(s.stepsNs, 0.5) / 1e9);
    reportMemory(state, s, count);
  }
}
BENCHMARK(BM_ChatListScrollMedianStep)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_ChatListScrollP99Step(benchmark::State& state) {
  const int count = int(state.range(0));
  for (auto _ : state) state.SetIterationTime(percentile(sweep(count).stepsNs, 0.99) / 1e9);
}
BENCHMARK(BM_ChatListScrollP99Step)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Opening on 50 messages: made, filled, shown and painted once as the window is exposed. Each side opens once
// untimed first (fonts, styles and caches it needs are then warm for both), and the window goes after the
// timing.
void openMessageList(const QList<ChatMessage>& messages, foundation::FakeClock& clock,
                     benchmark::State* timed) {
  const auto start = Clock::now();
  QWidget window;
  setWidgetClock(&window, &clock);
  window.resize(kWindow);
  auto* list = new MessageList(std::make_shared<BubbleMessageRowBuilder>(), &window);
  list->setLabels(labels(), true, false);
  list->setMessages(messages);
  list->setGeometry(window.rect());
  showAndExpose(window);
  if (timed) timed->SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
}

void BM_ChatListOpen50(benchmark::State& state) {
  const auto messages = thread(50);
  foundation::FakeClock clock;
  openMessageList(messages, clock, nullptr);
  for (auto _ : state) openMessageList(messages, clock, &state);
}
BENCHMARK(BM_ChatListOpen50)->Iterations(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

void openListWidget(const QStringList& texts, benchmark::State* timed) {
  const auto start = Clock::now();
  QWidget window;
  window.resize(kWindow);
  auto* list = new QListWidget(&window);
  list->setWordWrap(true);
  list->addItems(texts);
  list->setGeometry(window.rect());
  showAndExpose(window);
  if (timed) timed->SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
}

void BM_QListWidgetOpen50(benchmark::State& state) {
  QStringList texts;
  for (const auto& m : thread(50)) {
    const auto* text = std::get_if<TextContent>(&m.content);
    texts.append(text ? text->text : u"Poll or photo"_s);
  }
  openListWidget(texts, nullptr);
  for (auto _ : state) openListWidget(texts, &state);
}
BENCHMARK(BM_QListWidgetOpen50)->Iterations(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
