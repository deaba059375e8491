// The club selection screen's colour pick: from the press on a colour cell to the painted frame
// that shows the sigil and the ten figures in the new colour. Prints the figures beside the target;
// never fails.

#include "client/application/application_context.h"
#include "client/clubselection/club_selection_view.h"
#include "client/network/lobby_handlers.h"
#include "support/launch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

using namespace brellum;

namespace {

// Splits a packed 0xRRGGBB value into its three channels: 0x3A2414 gives 58, 36, 20.
protocol::ColorData rgb(std::uint32_t c) {
    return {(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF};
}

// One base content item whose palette holds sixteen colours in each of its three lists.
protocol::PremiumAssetListMessage catalogue() {
    protocol::PremiumAssetListMessage m;
    protocol::ContentDataDescription d;
    std::vector<protocol::ColorData> dark, light, sigil;
    for (std::uint32_t i = 0; i < 16; ++i) {
        // The grey step repeats after eight, so entries i and i + 8 are equal. Dark runs from
        // 0x200000 to 0x907070 and light from 0xF0F0F0 down to 0xB8B8B8, with no carry between
        // channels.
        dark.push_back(rgb(0x101010 * (i % 8) + 0x200000));
        light.push_back(rgb(0xF0F0F0 - 0x080808 * (i % 8)));
        // Only the blue channel moves, 0xC0 to 0xCF, so all sixteen differ.
        sigil.push_back(rgb(0x30A0C0 + i));
    }
    d.clubPalette = protocol::ClubPaletteDescription{1, dark, light, sigil};
    m.contentData.push_back(protocol::ContentDataItem{protocol::ItemAvailability::BASE, 0, d});
    return m;
}

protocol::PredefinedClubsMessage offered() {
    protocol::PredefinedClubsMessage m;
    protocol::PredefinedClubInformation club;
    club.clubId = 1;
    for (int i = 0; i < 10; ++i) {
        protocol::BrellumerData b;
        b.id = 100 + i;
        b.name = "Player" + std::to_string(i);
        b.attributes = protocol::BrellumerAttributes{5, 5, 5, 5, 12, 2};
        // With ten figures this gives classes 1 to 10, while genders alternate between 1 and 2.
        b.brellumerClass = static_cast<protocol::BrellumerClass>(1 + i % 14);
        b.gender = static_cast<protocol::Gender>(1 + i % 2);
        b.hairColor = rgb(0x3A2414);
        b.eyeColor = rgb(0x2A5A8A);
        b.skinColor = rgb(0xF2C8A0);
        club.brellumer.push_back(b);
    }
    m.club.push_back(club);
    return m;
}

// Hands a record straight to the modules as a network event, with no socket or decoding; `type`
// has to be the event that goes with `Record`.
template <class Record>
void serverSays(platform::Context& root, platform::EventType<toolkit::NetworkMessageEvent> type,
                Record record) {
    toolkit::NetworkMessageEvent event(type, std::make_shared<const Record>(std::move(record)), "bench");
    root.dispatchToModules(event);
}

// Depth-first search that accepts a view only while it is on a stage; null means none is shown
// yet.
client::clubselection::ClubSelectionView* find(platform::DisplayObject& o) {
    if (auto* view = dynamic_cast<client::clubselection::ClubSelectionView*>(&o); view && o.stage())
        return view;
    if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&o))
        for (int i = 0; i < c->numChildren(); ++i)
            if (auto* found = find(*c->getChildAt(i))) return found;
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    bench::LaunchedClient launched(argc, argv);
    auto* root = launched.client.mainApp().context();
    // The predicate stores the context while testing it, because the pointer read before the
    // launch may still be null.
    if (!launched.launch("bench_club",
                         [&] { return (root = launched.client.mainApp().context()) != nullptr; }))
        return 1;
    serverSays(*root, client::network::LobbyMessageHandler::PREMIUM_ASSET_LIST, catalogue());
    serverSays(*root, client::network::LobbyMessageHandler::PREDEFINED_CLUBS, offered());
    auto frame = [&] {
        launched.loop.advance(40);
        launched.stage->frame();
        launched.paint();
    };
    client::clubselection::ClubSelectionView* view = nullptr;
    // Looks before each frame, for at most 2,000 frames: 80 s of the loop's clock, but only about
    // 4 s of real sleep, which gives work off the loop time to finish.
    for (int i = 0; i < 2000 && !(view = find(*launched.stage)); ++i) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!view) {
        std::fprintf(stderr, "bench_club: the club selection screen did not come\n");
        return 1;
    }
    auto& skin = *view->skin();
    // Presses the centre of the target's bounds, taken in stage coordinates; the pointer moves
    // there before it goes down and up.
    const auto press = [&](const platform::DisplayObject& target) {
        const auto b = target.getBounds(launched.stage.get());
        const platform::Point at{b.x + b.width / 2, b.y + b.height / 2};
        launched.stage->pointerMove(at);
        launched.stage->pointerDown(at);
        launched.stage->pointerUp(at);
    };
    press(*skin.next);
    // Twenty frames, 800 ms of the loop's clock, let what the press began play out before timing
    // starts.
    for (int i = 0; i < 20; ++i)
        frame();

    std::vector<double> ms;
    for (int i = 0; i < 400; ++i) {
        // Row and column both change at every pick, so no press repeats the cell before it: (0,0),
        // (1,1), (0,2), and back to (0,0) at i = 16.
        const auto& cell =
            *skin.colorGrid1->cell(static_cast<std::size_t>(i % 2), static_cast<std::size_t>(i % 16));
        const auto start = std::chrono::steady_clock::now();
        press(cell);
        const auto picked = std::chrono::steady_clock::now();
        // Called directly rather than through `frame()`, which would move the clock inside the
        // measured span.
        launched.stage->frame();
        const auto areas = launched.paint();
        // With BENCH_SPLIT set, every fiftieth pick shows how its time divides between handling
        // the press and drawing the result.
        if (std::getenv("BENCH_SPLIT") && i % 50 == 0)
            std::printf(
                "%zu areas: pick %.1f ms, frame and paint %.1f ms\n", areas,
                std::chrono::duration<double, std::milli>(picked - start).count(),
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - picked).count());
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // The clock moves after the sample is stored, so timers that fall due here are not charged
        // to this pick.
        launched.loop.advance(40);
    }
    // The percentiles are read by position, which needs sorted samples: of 400, indexes 200 and
    // 396.
    std::sort(ms.begin(), ms.end());
    std::printf(
        "club selection colour pick to the painted sigil and ten figures: median %.1f ms, 99th percentile "
        "%.1f ms (target 40 ms or less)\n",
        ms[ms.size() / 2], ms[ms.size() * 99 / 100]);
    return 0;
}
