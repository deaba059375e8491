#pragma once
// The tutorial's course: its 52 screens in order, who says what, the sounds, videos, help clips and
// scenes each one starts, how each ends, what the player may touch, the checkpoints, the prepared
// fields and the orders they expect.

#include "client/i18n/translator.h"
#include "client/tutorial/screen/builder/screen_builders.h"

#include <memory>
#include <vector>

namespace brellum::client::tutorial {

class TutorialScreensBuilder {
public:
    // The help clips, by their names in the strategic help artwork.
    static constexpr const char* SHOW_TOUCHDOWN_LINES = "Step00";
    static constexpr const char* FAKE_ORDERS_STEP_01 = "Step01";
    static constexpr const char* FAKE_ORDERS_STEP_02 = "Step02";
    static constexpr const char* FAKE_ORDERS_STEP_03 = "Step03";
    static constexpr const char* FAKE_ORDERS_STEP_04 = "Step04";
    static constexpr const char* FAKE_ORDERS_STEP_05 = "Step05";
    static constexpr const char* FAKE_ORDERS_STEP_06 = "Step06";
    static constexpr const char* CLASS_ORDER_BUTTON = "Step07Class";
    static constexpr const char* CLASS_ORDER_PANEL = "Step08Class";

    TutorialScreensBuilder(const TutorialScreenBuilderFactory& screenBuilderFactory,
                           const i18n::ITranslator& translator)
        : _factory(screenBuilderFactory)
        , _translator(translator) {}

    /// A new list, new builders and new scenes, in the language current now.
    std::vector<std::shared_ptr<ITutorialScreenBuilder>>
    build(const TutorialFieldEntitiesRepository& characters);

private:
    TutorialSpeechScreenBuilder& addSpeechOnlyScreen();
    TutorialVideoScreenBuilder& addVideoScreen();
    TutorialScriptScreenBuilder& addScriptScreen();
    TutorialStrategicScreenBuilder& addStrategicScreen(UserInteractionMode mode);
    StrategicBrellumerConfig getBrellumerConfig(std::int64_t id) const;
    static StrategicBrellballConfig getBrellballConfig() { return {}; }
    std::string text(const std::string& key) const { return _translator.getText(key); }

    // The strategic screens' fields, each given to the screen that shows it and to the next.
    void field15(TutorialStrategicScreenBuilder& screen);
    void field20(TutorialStrategicScreenBuilder& screen);
    void field24(TutorialStrategicScreenBuilder& screen);
    void field28(TutorialStrategicScreenBuilder& screen, bool charged);
    void field31(TutorialStrategicScreenBuilder& screen, bool charged);
    void field36(TutorialStrategicScreenBuilder& screen, bool charged);
    void field40(TutorialStrategicScreenBuilder& screen);
    void field43(TutorialStrategicScreenBuilder& screen);

    const TutorialScreenBuilderFactory& _factory;
    const i18n::ITranslator& _translator;
    const TutorialFieldEntitiesRepository* _characters = nullptr;
    std::vector<std::shared_ptr<ITutorialScreenBuilder>> _list;
};

} // namespace brellum::client::tutorial
