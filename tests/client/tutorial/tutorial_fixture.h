/*
 * Builds a real match model and tutorial model around a manual clock, so that tests move time by
 * hand and read the state directly. Members are built in the order declared, and later ones are
 * built from earlier ones, so that order has to hold. The tutorial model stands last because its
 * initialiser calls makeModel, which uses the members above; it is also destroyed first.
 */
#pragma once
// A tutorial's match without a server: the match model over its own field, the cast of nine and
// the sequencer, as the tutorial's context holds them.

#include "client/config/brellum_config.h"
#include "client/match/model/match_model.h"
#include "client/tutorial/model/tutorial_model.h"

#include <gtest/gtest.h>

#include <memory>

namespace brellum::client::tutorial {

struct TutorialMatchFixture : ::testing::Test {
    club::RulesConstants constants;
    club::Rules rules{constants};
    platform::ModuleDispatcher modules;
    match::FieldModel field{rules, modules};
    match::GridModel grid{35, 10};
    platform::ManualScheduler clock;
    platform::Context context{nullptr, nullptr};
    match::ChronoModel chrono{clock, context.dispatcher};
    config::IBrellumConfig config;
    match::NullMatchStateSequentialityValidator validator;
    match::MatchModel match{validator, field, grid, chrono, config, context.dispatcher};
    i18n::JSONTranslator translator{R"({"tutorial_error_validation_position": {"en": "not on the cell: $1"},
        "tutorial_characters_1": {"en": "A"}, "tutorial_characters_2": {"en": "B"},
        "tutorial_characters_3": {"en": "C"}, "tutorial_characters_4": {"en": "D"},
        "tutorial_characters_5": {"en": "E"}, "tutorial_characters_jorrik": {"en": "J"},
        "tutorial_characters_mervokette": {"en": "M"}})"};
    match::FieldFactory factory{nullptr};
    TutorialFieldEntitiesRepository cast{factory, translator};
    std::unique_ptr<TutorialModel> model = makeModel();

    // Can be called again for a fresh model. The match, the cast, the dispatchers and the clock
    // are shared between models, so whatever init does not reset carries over.
    std::unique_ptr<TutorialModel> makeModel() {
        translator.setLanguage("en");
        cast.init();
        return std::make_unique<TutorialModel>(match, cast, context.dispatcher, modules, clock);
    }
};

} // namespace brellum::client::tutorial
