#pragma once
// A small match: each side's characters on cells of their own row, a recorder of what the field
// and the modules announce.

#include "audio/interface_sounds.h"
#include "client/match/strategic/model/field_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brellum::client::match::testing {

/// Records each event as "type-suffix:id" (the id of the character it carries, when it does).
struct Recorder {
    std::vector<std::string> lines;
    platform::Listeners listeners;

    void watch(platform::EventDispatcher& d, std::initializer_list<std::string> types) {
        for (const std::string& type : types)
            listeners += d.on(type, [this](platform::Event& e) { lines.push_back(describe(e)); });
    }
    static std::string describe(const platform::Event& e) {
        // The last two segments of the type: "BrellumerAddedEvent.EVENT", "FieldModel.BLINKING_CELL_CHANGED".
        const auto last = e.type.rfind('.');
        std::string name = e.type.substr(e.type.rfind('.', last - 1) + 1);
        if (auto* b = e.as<BrellumerEvent>()) name += ":" + std::to_string(b->brellumer->id());
        if (auto* s = e.as<audio::InterfaceSoundEvent>()) name = s->id;
        return name;
    }
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

class FieldFixture : public ::testing::Test {
protected:
    /// Left ids 1.., right ids 101..; left k stands at (k, 2), right k at (k, -2); all on the field.
    void build(int perSide = 4, std::optional<protocol::Side> side = protocol::Side::LEFT) {
        std::vector<BrellumerPtr> all;
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < perSide; ++k) {
                auto b = std::make_shared<BrellumerInMatchModel>(
                    BrellumerInMatchModel::Identity{
                        .id = s * 100 + k + 1, .name = "B", .brellumerClass = 1, .gender = 1},
                    s == 0 ? protocol::Side::LEFT : protocol::Side::RIGHT, false,
                    std::make_shared<club::BrellumerAttributesModel>(5, 5, 5, 5, 10, 1));
                b->position = {k, s == 0 ? 2 : -2};
                b->onField = true;
                all.push_back(b);
            }
        PlacementZones zones{{protocol::PlacementZoneType::CENTER, {{0, 0}, {1, 0}}},
                             {protocol::PlacementZoneType::FRONT_RIGHT, {{5, 0}}}};
        field.setup(side, FieldFactory::createBrellball(protocol::BrellballStatus::ON_GROUND, HexPoint{0, 0}),
                    all, zones);
    }
    void watchAll() {
        recorder.watch(field, {BrellballAddedEvent::EVENT, BrellballUpdatedEvent::EVENT,
                               BrellumerAddedEvent::EVENT, BrellumerUpdatedEvent::EVENT,
                               BrellumerOrderUpdatedEvent::EVENT, ActiveBrellumerChangedEvent::EVENT,
                               TargetSelectionRequestEvent::EVENT, FieldModelEvent::BLINKING_CELL_CHANGED,
                               FieldModelEvent::DISPLAY_PLACEMENT_ZONES_CHANGED,
                               FieldModelEvent::ORVANE_MASK_SELECTION_REQUEST});
        recorder.watch(modules, {audio::InterfaceSoundEvent::PLAY_SOUND});
    }
    BrellumerPtr b(BrellumerId id) { return field.getBrellumer(id); }
    BrellumerPtr activate(BrellumerId id) {
        field.setActiveBrellumer(b(id));
        recorder.take();
        return b(id);
    }

    club::RulesConstants constants;
    club::Rules rules{constants};
    platform::ModuleDispatcher modules;
    FieldModel field{rules, modules};
    Recorder recorder;
};

} // namespace brellum::client::match::testing
