#pragma once
// What the player does on the character editor, turned into calls on the edition model, and the
// finished edition carried to the lobby: checked, confirmed, then sent behind a waiting box. The
// server's answer, not the client, changes the club and the screen.

#include "client/network/builders.h"
#include "client/premiumservice/brellumer_edition.h"
#include "client/premiumservice/club_edition.h"
#include "client/premiumservice/color_selection.h"
#include "toolkit/ui/layouts.h"

namespace brellum::client::premiumservice {

struct BrellumerNameEvent : platform::Event {
    BrellumerNameEvent(platform::EventType<BrellumerNameEvent> type, std::string text)
        : Event(type)
        , text(std::move(text)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<BrellumerNameEvent>(*this); }
    const std::string text;
};

/// The palettes and one default character per skin, from the catalogue and the player's club colour.
struct UpdateBrellumerEditionAssetsCommand {
    BrellumerEditionModel& model;
    const PremiumContentModel& catalogue;
    const club::ClubModel& clubs;
    const DefaultBrellumerFactory& factory;
    void execute();
};

struct SetBrellumerNameCommand {
    BrellumerEditionModel& model;
    const BrellumerNameEvent& event;
    void execute() { model.setBrellumerName(event.text); }
};

/// Only the browsed class changes: the selector shows its skins.
struct BrellumerSelectorClassSelectedCommand {
    static constexpr platform::EventType<BrellumerSelectorClassSelectedEvent> CLASS_SELECTED{
        "com.zizivazadadir.brellum.client.premiumservice.brellumercustomisation.module.controller."
        "BrellumerSelectorClassSelectedCommand.CLASS_SELECTED"};
    BrellumerEditionModel& model;
    platform::ContextDispatcher& context;
    const toolkit::ui::IndexEvent& event;
    void execute();
};

/// The skin of that id; a locked unique character offers the store instead.
struct SetBrellumerAttributesCommand {
    BrellumerEditionModel& model;
    const ItemAvailabilityChecker& checker;
    const PremiumContentModel& catalogue;
    const toolkit::ui::IndexEvent& event;
    void execute();
};

/// Colours the new palette holds stay; a locked palette offers the store instead.
struct SelectBrellumerPaletteCommand {
    BrellumerEditionModel& model;
    const ItemAvailabilityChecker& checker;
    const PremiumContentModel& catalogue;
    const toolkit::ui::IndexEvent& event;
    void execute();
};

struct SelectBrellumerColorCommand {
    BrellumerEditionModel& model;
    const ColorSelectedEvent& event;
    void execute() { model.selectColor(event.gridIndex, event.cellLineIndex); }
};

struct DisplayNextAnimationCommand {
    BrellumerEditionModel& model;
    void execute() { model.displayNextAnimation(); }
};

struct DisplayPreviousAnimationCommand {
    BrellumerEditionModel& model;
    void execute() { model.displayPreviousAnimation(); }
};

/// The edited character checked with the role counts, then a yes or no before it leaves.
struct BrellumerCustomisationConfirmCommand {
    static constexpr platform::EventType<platform::Event> APPLY_BRELLUMER_CUSTOMISATION{
        "com.zizivazadadir.brellum.client.premiumservice.brellumercustomisation.controller."
        "BrellumerCustomisationConfirmCommand.APPLY_BRELLUMER_CUSTOMISATION"};
    const BrellumerEditionModel& model;
    const i18n::ITranslator& translator;
    const ClubDataValidator& validator;
    platform::ModuleDispatcher& modules;
    void execute();
};

/// 2811 in a look session, 2812 in an attributes session.
struct SendBrellumerCustomisationChangeCommand {
    LobbyPipeline pipeline;
    const BrellumerEditionModel& model;
    const i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    void execute();
};

} // namespace brellum::client::premiumservice
