/*
 * Wires a whole match context in one constructor: injector mappings first, then the model and view
 * parts, then the stage as the context's view, and last the characters, ball and zones given to
 * FieldModel. The accessors ask the injector for the model and the views. The pointer helpers turn
 * cells and display objects into stage points and send them to the stage, so a test reaches the
 * field through its input handling rather than by calling handlers. The art is loaded once and
 * shared between scenes, while the context belongs to one scene and is disposed with it.
 */
#pragma once
// A match context with the field's model and view parts installed over the real art libraries, a
// stand-in match and two sides of eight characters on a stage: what the tests, the benchmark and
// the pictures of the planning field share.

#include "client/config/stadiums_config.h"
#include "client/i18n/translator.h"
#include "client/match/strategic/model/commands.h"
#include "client/match/strategic/view/field_view.h"
#include "client/match/strategic/view/field_widgets.h"
#include "client/match/strategic/view/order_panel.h"
#include "client/match/strategic/view/strategic_view.h"
#include "client/match/strategic/view/target_selector.h"
#include "client/shell/color_scheme.h"
#include "client/shell/screens.h"
#include "platform/display_stage.h"
#include "platform/io.h"
#include "platform/text_field.h"
#include "toolkit/ui/toolkit_classes.h"

#include <stdexcept>
#include <string>

namespace brellum::client::match::testing {

// Answers from plain fields that a test may change while the scene runs, and logs the ids sent to
// the team panel in `panel` instead of showing them.
struct StandInMatch : IStrategicMatch {
    MatchState current = MatchState::ORDER_PHASE;
    bool arrows = true;
    std::vector<BrellumerId> panel;
    MatchState state() const override { return current; }
    bool directionArrowsDndEnabled() const override { return arrows; }
    void selectInTeamPanel(const BrellumerPtr& b) override { panel.push_back(b->id()); }
};

/// The interface, field and cube libraries of a resource root, loaded once a process.
inline platform::ArtLibraries& fieldLibraries(const std::string& root) {
    // The initialiser runs on the first call, so the root of that call decides what is loaded; a
    // later call with another root gets the same libraries. If it throws, the static stays unset
    // and the next call tries again.
    static platform::ArtLibraries libraries = [&] {
        platform::TextField::registerForArt();
        toolkit::ui::registerToolkitClasses();
        registerFieldClasses();
        platform::ArtLibraries all;
        for (const char* file :
             {"assets/ui/ui_kit.lib", "assets/ui/ui_overlays.lib", FIELD_LIBRARIES[0], FIELD_LIBRARIES[1]}) {
            auto read = platform::readFileNow(root + "/" + file);
            if (!read.ok) throw std::runtime_error(std::string("cannot read ") + file);
            // Each load is given the set gathered so far, so the order of the list counts:
            // ui_overlays.lib is loaded with ui_kit.lib already in `all`.
            all.add(platform::ArtLibrary::load(read.data, &all));
        }
        return all;
    }();
    return libraries;
}

struct FieldScene {
    /// Left k (ids 1..8) on (-12 + 2k, 2), right k (101..108) on (-12 + 2k, -4); left 8 is of the
    /// masked class. The player is LEFT, or watches. `sideColors` (left, right) stand for the clubs'.
    FieldScene(const std::string& root, const std::string& texts, std::shared_ptr<platform::Stage> stage,
               bool spectator = false, int stadium = 1, const std::string& lang = "en",
               const std::string& stadiums = {}, std::optional<PlacementZones> placementZones = {},
               std::optional<std::pair<std::uint32_t, std::uint32_t>> sideColors = {})
        : stage(std::move(stage)) {
        launch->setParams(stadium, spectator);
        if (!stadiums.empty()) {
            config::StadiumsConfig config(stadiums, root);
            scheme = std::make_shared<MatchColorScheme>(stadiumColors(config.getStadiumData(stadium)));
        }
        // Applied after the stadium's scheme may have replaced the default one, so these two
        // colours land on the scheme that gets mapped below.
        if (sideColors) {
            scheme->setSideColor(protocol::Side::LEFT, sideColors->first);
            scheme->setSideColor(protocol::Side::RIGHT, sideColors->second);
        }
        auto& injector = context.injector;
        // This shared_ptr has an empty owner: it points at the static libraries without owning
        // them, so releasing the mapping never deletes them.
        injector.mapValue(std::shared_ptr<platform::ArtLibraries>(std::shared_ptr<platform::ArtLibraries>{},
                                                                  &fieldLibraries(root)));
        injector.mapValue<shell::IColorScheme>(std::make_shared<shell::ColorScheme>());
        auto translator = std::make_shared<i18n::JSONTranslator>(texts);
        translator->setLanguage(lang);
        injector.mapValue<i18n::ITranslator>(translator);
        injector.mapValue<IMatchColorScheme>(scheme);
        injector.mapValue(std::make_shared<club::RulesConstants>());
        injector.mapSingleton<club::Rules>();
        injector.mapValue(launch);
        injector.mapValue<IStrategicMatch>(match);
        context.install<StrategicModelContextPart>(spectator);
        context.install<StrategicViewContextPart>();
        // `this->stage` is needed here: the parameter of the same name was moved from in the
        // initialiser list and is now null. The context gets the stage before the strategic view
        // is added to it below.
        context.setContextView(this->stage);
        std::vector<BrellumerPtr> all;
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < 8; ++k) {
                // Left characters 1 to 7 get classes 1 to 7 and left 8 gets 14. The right side
                // starts at 9, reaches 14 with 106 and wraps to 1 and 2 for 107 and 108.
                const bool masked = s == 0 && k == 7;
                auto b = std::make_shared<BrellumerInMatchModel>(
                    BrellumerInMatchModel::Identity{.id = s * 100 + k + 1,
                                                    .name = "Runner " + std::to_string(k),
                                                    .brellumerClass = masked ? 14 : (s * 8 + k) % 14 + 1,
                                                    .gender = 1 + k % 2},
                    s == 0 ? protocol::Side::LEFT : protocol::Side::RIGHT, false,
                    std::make_shared<club::BrellumerAttributesModel>(5, 5, 5, 5, 10, 1));
                b->position = {-12 + 2 * k, s == 0 ? 2 : -4};
                b->onField = true;
                all.push_back(b);
            }
        // The default zones; BACK_LEFT holds (-12, 2), the cell where left character 1 starts.
        PlacementZones zones{{protocol::PlacementZoneType::CENTER, {{-2, 0}, {-1, 0}}},
                             {protocol::PlacementZoneType::FRONT_RIGHT, {{-4, 4}, {-3, 4}}},
                             {protocol::PlacementZoneType::BACK_LEFT, {{-12, 2}}}};
        view = injector.getShared<StrategicView>();
        this->stage->addChild(view);
        // A spectator has no side of its own, which the field is told by an empty optional.
        field().setup(spectator ? std::nullopt : std::optional(protocol::Side::LEFT),
                      FieldFactory::createBrellball(protocol::BrellballStatus::ON_GROUND, HexPoint{0, 0}),
                      all, placementZones ? *placementZones : zones);
        field().update();
    }
    // The body runs before any member is destroyed, so the context is disposed while the stage,
    // match and view still exist.
    ~FieldScene() { context.dispose(); }

    FieldModel& field() { return context.injector.get<FieldModel>(); }
    FieldView& fieldView() { return context.injector.get<FieldView>(); }
    OrderPanelView& panel() { return context.injector.get<OrderPanelView>(); }
    BrellumerPtr b(BrellumerId id) { return field().getBrellumer(id); }
    /// Where a cell's centre shows on the stage.
    platform::Point at(HexPoint cell) {
        // Two steps: the converter gives the point in the field view's own coordinates, and
        // localToGlobal carries it to the stage.
        const auto p = context.injector.get<GridViewCoordConverter>().viewPointFromGridPoint(cell);
        return fieldView().localToGlobal({p.x, p.y});
    }
    platform::Point centre(const platform::DisplayObject& o) {
        // The middle of the bounds as seen on the stage, which need not be the object's origin.
        const auto r = o.getBounds(stage.get());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void press(platform::Point p) {
        // The pointer moves there first, so whatever reacts to a roll-over has done so before the
        // button goes down.
        stage->pointerMove(p);
        stage->pointerDown(p);
    }
    void clickAt(platform::Point p) {
        press(p);
        stage->pointerUp(p);
    }
    /// Presses on `from`, leaves it with the button held, moves over `over` and releases at `to`.
    void drag(platform::Point from, std::vector<platform::Point> over, platform::Point to) {
        press(from);
        for (const auto& p : over)
            stage->pointerMove(p);
        // Even with an empty `over` the pointer moves to `to` with the button held before the
        // release.
        stage->pointerMove(to);
        stage->pointerUp(to);
    }

    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<StandInMatch> match = std::make_shared<StandInMatch>();
    std::shared_ptr<MatchColorScheme> scheme = std::make_shared<MatchColorScheme>();
    std::shared_ptr<shell::MatchLaunchDatas> launch = std::make_shared<shell::MatchLaunchDatas>();
    // Declared after the stage, match, scheme and launch data, so it is destroyed before them.
    platform::Context context{nullptr, std::make_shared<platform::ModuleDispatcher>()};
    std::shared_ptr<StrategicView> view;
};

} // namespace brellum::client::match::testing
