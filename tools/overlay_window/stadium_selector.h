#pragma once
// The stadium picker as the match creation would build it: nine named items under a title. The
// overlay window raises it by key; the shots draw it open.

#include "client/i18n/translator.h"
#include "platform/art.h"
#include "platform/inject.h"
#include "toolkit/ui/item_selector.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace brellum::tools {

inline std::shared_ptr<toolkit::ui::ItemSelector> stadiumSelector(platform::Injector& injector) {
    auto& libraries = injector.get<platform::ArtLibraries>();
    auto& translator = injector.get<client::i18n::ITranslator>();
    auto selector =
        std::dynamic_pointer_cast<toolkit::ui::ItemSelector>(libraries.create("ui_kit:ItemSelectorUI"));
    if (!selector) throw std::runtime_error("ui_kit:ItemSelectorUI is no item selector");
    std::vector<toolkit::ui::ComponentItem> items;
    for (int stadium = 1; stadium <= 9; ++stadium) {
        auto item = std::dynamic_pointer_cast<toolkit::ui::BaseComponentItem>(
            libraries.create("ui_kit:SelectorItem"));
        item->setComponentLabel(translator.getEnumTranslation("stadium_name_enum", stadium));
        items.push_back(item);
    }
    selector->setListItems(items);
    selector->openButton()->setComponentLabel(*items.front()->componentLabel()); // as its owner does
    selector->list()->setTitle(translator.getText("matchmaking_stadiumexplorator_title"));
    return selector;
}

} // namespace brellum::tools
