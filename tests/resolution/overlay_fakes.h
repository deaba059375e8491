#pragma once
// Overlay clips for tests: one small art library with a movie, a looped movie, an illustration, an
// animated cut scene and the period and versus screens, and a display area of a set size.

#include "platform/art.h"
#include "platform/text_field.h"
#include "resolution/scene/clip_registry.h"
#include "resolution/view/scene_container.h"
#include "resolution/view/screen_illustrations.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace brellum::resolution::testing {

inline constexpr const char* OVERLAY_ART =
    R"({"format":"brellum-art/1","name":"overlay","frameRate":25,"symbols":{
  "movie":{"frames":25},
  "looped":{"frames":10,"labels":[[2,"LoopBegin"],[5,"LoopEnd"]]},
  "plain":{"frames":5},
  "still":{"base":"BrellumerIllustration","frames":50},
  "animated":{"base":"CutSceneController","frames":50},
  "Title":{"base":"Sprite","layers":[{"keys":[{"frame":0,"name":"titleField",
    "text":{"size":20,"width":200,"height":30,"text":""}}]}]},
  "Cheer":{"base":"PeriodIllustrationGroup","frames":4},
  "period":{"base":"PeriodIllustration","frames":10,"layers":[
    {"keys":[{"frame":0,"symbol":"Title","name":"titleContainer"}]},
    {"keys":[{"frame":0,"symbol":"Cheer","name":"cig_1"}]},
    {"keys":[{"frame":0,"symbol":"Cheer","name":"cig_2"}]}]},
  "Infos":{"base":"Sprite","layers":[{"keys":[{"frame":0,"symbol":"Holder","name":"sigilPlaceHolder"}]},
    {"keys":[{"frame":0,"name":"clubNameField","text":{"size":20,"width":200,"height":30,"text":""}}]},
    {"keys":[{"frame":0,"name":"leagueField","text":{"size":20,"width":200,"height":30,"text":""}}]},
    {"keys":[{"frame":0,"name":"ratingField","text":{"size":20,"width":200,"height":30,"text":""}}]}]},
  "Holder":{"base":"Sprite"},
  "versus":{"base":"VersusIllustration","frames":15,"layers":[
    {"keys":[{"frame":0,"symbol":"Infos","name":"infosLeft"}]},
    {"keys":[{"frame":0,"symbol":"Infos","name":"infosRight"}]},
    {"keys":[{"frame":0,"symbol":"Holder","name":"leftBrellumerPlaceHolder"}]},
    {"keys":[{"frame":0,"symbol":"Holder","name":"rightBrellumerPlaceHolder"}]}]}}})";

/// Makes clips from the art above by export name, or, for a library given a stand-in, that symbol
/// whatever the name; notes the library and name of each clip asked for.
struct OverlayArt : IClipRegistry {
    OverlayArt() {
        platform::TextField::registerForArt();
        registerOverlayClasses();
    }
    bool isLoaded(const std::string&) const override { return true; }
    std::shared_ptr<platform::DisplayObject> instanciate(const std::string& file,
                                                         const std::string& name) const override {
        asked.push_back(file);
        names.push_back(name);
        if (missing.count(name)) return nullptr;
        auto it = standIns.find(file);
        const std::string symbol = it == standIns.end() ? name : it->second;
        return art->hasSymbol(symbol) ? art->create(symbol) : nullptr;
    }
    std::shared_ptr<platform::ArtLibrary> art = platform::ArtLibrary::load(OVERLAY_ART);
    std::map<std::string, std::string> standIns;
    std::set<std::string> missing;
    mutable std::vector<std::string> asked, names;
};

struct OverlaySize : ISizeProvider {
    double width() const override { return w; }
    double height() const override { return h; }
    bool clip() const override { return clips; }
    void destroy() override {}
    std::string toString() const override { return "[OverlaySize]"; }
    void resize(double width, double height) {
        w = width, h = height;
        dispatchEvent(platform::Event(platform::DisplayEvent::RESIZE));
    }
    double w = 1000, h = 600;
    bool clips = false;
};

} // namespace brellum::resolution::testing
