/*
 * Turns the character editor's events into changes of the edition model and carries the finished
 * edition to the lobby. One command fills the model with palettes and a default character per
 * skin. The selection commands resolve an id, ask the checker about locked content, and only then
 * touch the model. Confirming validates the edition and opens a question whose yes button carries
 * the apply event; sending chooses the request by session type.
 */
#include "client/premiumservice/brellumer_commands.h"

#include "client/shell/message_box.h"
#include "toolkit/logging/logger.h"

namespace brellum::client::premiumservice {

namespace {
const auto LOGGER = toolkit::logging::LoggerFactory::getLogger(
    "com.zizivazadadir.brellum.client.premiumservice.brellumercustomisation.controller.BrellumerCommands");
using network::ProtocolMessageBuilder;
using shell::MessageBoxEvent;
constexpr int BASE = static_cast<int>(ItemAvailability::BASE);
constexpr int CLASS_COUNT = 14;
} // namespace

void UpdateBrellumerEditionAssetsCommand::execute() {
    // The model works out again which palettes fit, and may select another one, as soon as it
    // receives these.
    model.availablePalettes(catalogue.brellumerPaletteItems());
    const toolkit::Color3 team = clubs.clubInformation()->mainColor().value_or(toolkit::Color3{});
    BrellumersBySkin bySkin;
    // Gives 14 x 2 = 28 plain characters, with 0 as the unique character and base availability.
    for (int c = 1; c <= CLASS_COUNT; ++c)
        for (int gender : {1, 2}) {
            auto brellumer = factory.createDefaultBrellumer(c, gender, 0, BASE, team);
            bySkin.put(brellumer->skinId(), brellumer);
        }
    for (const auto& [id, item] : catalogue.uniqueCharacterItems()) {
        // An entry outside classes 1 to 14 is skipped with a warning, and the rest of the
        // catalogue still loads.
        if (item.brellumerClass < 1 || item.brellumerClass > CLASS_COUNT) {
            LOGGER.warn("Unique character {} of unknown class {} left out", id, item.brellumerClass);
            continue;
        }
        auto brellumer =
            factory.createDefaultBrellumer(item.brellumerClass, item.gender, id, item.availability, team);
        bySkin.put(brellumer->skinId(), brellumer);
    }
    // Handed over as a whole, so the model raises its list change once.
    model.setBrellumerBySkinId(std::move(bySkin));
}

void BrellumerSelectorClassSelectedCommand::execute() {
    BrellumerSelectorClassSelectedEvent selected(CLASS_SELECTED, model, event.index);
    context.dispatchEvent(selected);
}

void SetBrellumerAttributesCommand::execute() {
    // The index is a skin id, not a position in the list; an unknown one is ignored.
    const club::ClubBrellumerPtr* found = model.brellumerBySkinId().find(event.index);
    if (!found) return;
    const club::ClubBrellumerModel& skin = **found;
    const int unique = skin.isUniqueCharacter() ? skin.uniqueCharacter() : 0;
    if (unique != 0) {
        if (!catalogue.uniqueCharacterItems().find(unique)) {
            LOGGER.warn("Unique character {} is no longer in the catalogue", unique);
            return;
        }
        if (!checker.checkUniqueCharacter(unique)) return;
    }
    model.setBrellumerAttributes(skin.brellumerClass(), skin.gender(), unique);
}

void SelectBrellumerPaletteCommand::execute() {
    const int id = event.index;
    // The palette must be in the catalogue and also fit the edited character: selectPalette throws
    // for an id outside the applicable list.
    if (!catalogue.brellumerPaletteItems().find(id) || !model.applicablePalettes().find(id)) {
        LOGGER.warn("Character palette {} does not fit the edited character", id);
        return;
    }
    if (!checker.checkBrellumerPalette(id)) return;
    model.selectPalette(id, false);
}

void BrellumerCustomisationConfirmCommand::execute() {
    if (!model.customizedBrellumer()) return;
    const auto result =
        validator.isValidCustomizedClubBrellumer(*model.customizedBrellumer(), *model.customizedClub(), true);
    // A refused edition ends here with the validator's message, and the question below is not
    // asked.
    if (!result.isValid()) {
        auto box = MessageBoxEvent::infos(*result.errorMessage(), translator.getText("ok"));
        modules.dispatchEvent(box);
        return;
    }
    // Nothing is sent yet: the apply event travels inside the box as the action of its yes button.
    auto box = MessageBoxEvent::infos(
        platform::escape(translator.getEnumTranslation("premiumservice_customisation_apply_confirmation_enum",
                                                       model.customisationType())),
        translator.getText("premiumservice_customisation_apply_confirmation_yes"),
        std::make_shared<platform::Event>(APPLY_BRELLUMER_CUSTOMISATION),
        translator.getText("premiumservice_customisation_apply_confirmation_no"));
    modules.dispatchEvent(box);
}

void SendBrellumerCustomisationChangeCommand::execute() {
    using C = protocol::CustomisationType;
    const auto type = static_cast<C>(model.customisationType());
    // Other session types have no character request, so they stop before the waiting box goes up.
    if (!model.customizedBrellumer() ||
        (type != C::BRELLUMER_APPEARANCE && type != C::BRELLUMER_ATTRIBUTES)) {
        LOGGER.warn("No character change for a session of type {}", model.customisationType());
        return;
    }
    auto waiting = MessageBoxEvent::waiting(
        platform::escape(translator.getText("premiumservice_customisation_waiting")));
    // The box goes up before the request leaves, so that an answer finds it already there.
    modules.dispatchEvent(waiting);
    const club::ClubBrellumerModel& brellumer = *model.customizedBrellumer();
    const ProtocolMessageBuilder builder;
    if (type == C::BRELLUMER_APPEARANCE)
        pipeline->sendRequest(builder.buildBrellumerAppearanceChangeMessage(brellumer));
    else
        pipeline->sendRequest(builder.buildBrellumerAttributesChangeMessage(brellumer));
}

} // namespace brellum::client::premiumservice
