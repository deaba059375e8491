#pragma once
// The road to an editor on the whole client, shared by the editors' benchmarks: the client painted
// into a picture after every step, as the window paints between turns, and an opening timed from
// the turn in which the lobby's acceptance switches the screen to the painted editor.

#include "client/matchmaking/matchmaking_views.h"
#include "journeys/whole_client.h"
#include "platform/render.h"
#include "support/pointer.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace brellum::bench {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

inline double percentile(std::vector<double> ms, double p) {
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, static_cast<std::size_t>(static_cast<double>(ms.size()) * p))];
}

struct Painted {
    test::WholeClient& client;
    platform::Renderer renderer;
    platform::BitmapData picture{1024, 600};

    void paint() {
        renderer.damage(*client.stage, 1024, 600, 1);
        renderer.paint(picture, 0xFF000000);
    }
    /// One turn of the loop and a paint until `done`; false once `budgetMs` of real time have passed.
    template <class Done> bool until(Done done, int budgetMs = 20000) {
        const auto began = Clock::now();
        while (!done()) {
            if (msSince(began) > budgetMs) return false;
            client.step();
            paint();
        }
        return true;
    }
    /// After the request left: the milliseconds from the turn that shows `screen` to the painted
    /// frame in which `shown` holds, or -1 when either does not come within 20 s.
    template <class Shown> double opening(std::uint32_t screen, Shown shown) {
        Clock::time_point accepted{};
        const auto asked = Clock::now();
        while (!(accepted != Clock::time_point{} && shown()) && msSince(asked) < 20000) {
            const auto turn = Clock::now();
            client.step();
            if (accepted == Clock::time_point{} && client.screens().currentViewType() == screen)
                accepted = turn;
            if (!shown()) paint();
        }
        if (accepted == Clock::time_point{} || !shown()) return -1;
        paint();
        return msSince(accepted);
    }
    /// A press and its release at the middle of `target`, without the steps that a click takes.
    void press(const platform::DisplayObject& target) {
        const auto at = test::middleOf(*client.stage, target);
        client.stage->pointerMove(at);
        client.stage->pointerDown(at);
        client.stage->pointerUp(at);
    }
};

/// Opens an editor three times from the home screen through `open` (given the home screen), each
/// timed as `Painted::opening` does, and leaves the first two through a confirmed cancel. The
/// timed openings, or nothing with `failure` saying which step did not come.
template <class Open, class Editor>
std::vector<double> openThrice(Painted& p, std::uint32_t screen, Open open, Editor editor,
                               const char*& failure) {
    std::vector<double> openings;
    for (int round = 0; round < 3; ++round) {
        client::matchmaking::WelcomeView* welcome = nullptr;
        if (!p.until([&] {
                welcome = p.client.find<client::matchmaking::WelcomeView>();
                return welcome && welcome->stage() && !p.client.box().visible;
            }))
            return failure = "the home screen did not come", std::vector<double>{};
        open(*welcome);
        // The acceptance switches the screen in the turn that reads it: the clock starts with that turn.
        const double opened = p.opening(screen, editor);
        if (opened < 0) return failure = "the editor did not open", std::vector<double>{};
        openings.push_back(opened);
        if (round == 2) break;
        p.client.click(*editor()->skin()->cancelButton);
        p.client.click(*p.client.box().firstButton());
    }
    return openings;
}

} // namespace brellum::bench
