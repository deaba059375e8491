// A burst of 1,000 chat lines in one read of the chat connection, through frames, envelopes, the
// handler's events, the commands and the model (which keeps the last 100), and then with the panel
// showing every line. Target: the burst within 200 ms, and memory level from one burst to the next.
#include "client/chat/chat_fixture.h"

#include "client/chat/chat_panel_mediator.h"
#include "client/shell/color_scheme.h"
#include "support/memory.h"
#include "toolkit/ui_fixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

using namespace brellum;

namespace {

using bench::residentKilobytes;

/// The fixture's root and scripted socket, outside a test.
struct Burst : test::ChatRoot {
    void TestBody() override {}
    std::string bytes;
    Burst() {
        openChat();
        announce({option(client::chat::ClientChannelType::GENERAL, "en", false)});
        for (int i = 0; i < 1000; ++i) {
            protocol::chat::ReceiveFromChannelMessage line;
            line.fromChannel = client::chat::ChatNetworkMessageFactory::identify(2, std::string("en"));
            line.fromNickname = "Player" + std::to_string(i % 40);
            line.message =
                "line " + std::to_string(i) + ": who is up for a match on the beach before the cup?";
            bytes += test::frame(protocol::wrap<protocol::chat::ChatMessage>(line));
        }
    }
};

void chatBurst(benchmark::State& state) {
    Burst burst;
    long before = 0;
    int rounds = 0;
    for (auto _ : state) {
        burst.chatSocket->peerSends(burst.bytes);
        if (++rounds == 3) before = residentKilobytes();
    }
    if (burst.model().messages().size() != 100)
        state.SkipWithError("the model did not keep the last 100 lines");
    state.counters["rss_growth_kB"] = static_cast<double>(residentKilobytes() - before);
}
BENCHMARK(chatBurst)->Unit(benchmark::kMillisecond)->MinTime(1.0);

/// The same burst with the panel on a stage, every line laid out as it arrives.
void chatBurstShown(benchmark::State& state) {
    Burst burst;
    auto& libraries = test::uiLibraries();
    client::chat::registerChatClasses();
    auto read = platform::readFileNow(std::string(BRELLUM_SHARE_DIR) + "/assets/ui/ui_chat.lib");
    libraries.add(platform::ArtLibrary::load(read.data, &libraries));
    client::shell::ColorScheme colors;
    auto& injector = burst.root.injector;
    auto view = client::chat::ChatView::make({colors, injector.get<client::i18n::ITranslator>(),
                                              injector.get<client::account::AccountInformations>(), libraries,
                                              [] { return std::int64_t{0}; }});
    client::chat::ChatMediator mediator(*view, *burst.root.moduleDispatcher, burst.root.dispatcher,
                                        burst.model());
    mediator.onRegister();
    long before = 0;
    int rounds = 0;
    auto* loop = platform::Scheduler::current();
    for (auto _ : state) {
        // One socket read is one turn of the loop: what it removed is released when the turn ends;
        // the lines it brought are laid out just after it, before anything is painted.
        loop->enter([&] { burst.chatSocket->peerSends(burst.bytes); });
        loop->runDue();
        if (++rounds == 3) before = residentKilobytes();
    }
    if (view->contentZone()->lineCount() != client::chat::ChatLineList::MAX_LINES)
        state.SkipWithError("the panel does not show the burst");
    state.counters["rss_growth_kB"] = static_cast<double>(residentKilobytes() - before);
}
BENCHMARK(chatBurstShown)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0); // drawn into a picture: no window needed
    benchmark::Initialize(&argc, argv);
    std::printf("target: a burst of 1,000 lines under 200 ms; rss_growth_kB near 0 after the first bursts\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
