#pragma once
// The pictures of brellum-shots. Each feature adds a file here that registers its screens:
//
//     static const bool registered = shots::add("login", [](shots::Shots& s) { ... });
//
// A scene is started in each of the four languages with `s.startClient(lang)`, driven on the manual
// loop, and saved at the stage's size and at twice it with `s.shootStage(stage, name)`.

#include "client/application/main_app.h"
#include "platform/display_stage.h"
#include "platform/loop.h"
#include "platform/render.h"
#include "platform/text_field.h"
#include "toolkit/utils/network_event.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brellum::shots {

inline constexpr const char* LANGUAGES[] = {"en", "fr", "de", "es"};

struct Shots {
    std::string out;  // the folder the pictures go to
    std::string root; // the resource root, ending in '/'
    platform::ManualScheduler& loop;

    /// Saves one picture named `name`.png and prints its path.
    void save(const platform::BitmapData& image, const std::string& name) const;
    /// Saves the stage at 1024 by 600 and, as `name`@2x, at twice that.
    void shootStage(platform::Stage& stage, const std::string& name) const;
    /// Saves the stage as `name`-1920x1080, as a window of that size shows it: scaled to fit, centred.
    void shootWindow(platform::Stage& stage, const std::string& name) const;
    /// A client on `stage` that has started (or failed to) on the manual loop.
    std::unique_ptr<client::application::BrellumClient>
    startClient(std::shared_ptr<platform::Stage> stage, const std::string& lang,
                std::map<std::string, std::string> parameters = {}, const std::string& root = {}) const;
};

/// A line of small light text under a picture of a sheet.
std::shared_ptr<platform::TextField> caption(const std::string& text, double width);

using ShotSet = std::function<void(Shots&)>;

/// Hands `record` to every screen as the lobby's handler raises it under `type`.
template <class Record>
void serverSays(platform::Context& root, platform::EventType<toolkit::NetworkMessageEvent> type,
                Record record) {
    toolkit::NetworkMessageEvent event(type, std::make_shared<const Record>(std::move(record)), "shot");
    root.dispatchToModules(event);
}

/// Time passes and frames run: lists take their corner and tweens their end at a frame.
inline void settle(platform::ManualScheduler& loop, platform::Stage& stage) {
    for (int i = 0; i < 12; ++i) {
        loop.advance(40);
        stage.frame();
    }
}

/// The first `View` below `o` that is on a stage, depth first.
template <class View> View* find(platform::DisplayObject& o) {
    if (auto* view = dynamic_cast<View*>(&o); view && o.stage()) return view;
    if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&o))
        for (int i = 0; i < c->numChildren(); ++i)
            if (auto* found = find<View>(*c->getChildAt(i))) return found;
    return nullptr;
}

/// Registers a set of pictures, taken in the order of their names. Returns true.
bool add(const std::string& name, ShotSet shots);

} // namespace brellum::shots
