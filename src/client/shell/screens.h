#pragma once
// The screen switcher: one screen at a time from the root's screen table, and above it the hover
// layers of the views that outlive every screen (help window, message box, chat, options, system
// menu, consoles, context menu, tooltips, and the preloading module while it exists).

#include "platform/art.h"
#include "platform/display_stage.h"
#include "platform/inject.h"
#include "platform/modules.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brellum::client::shell {

struct BrellumViews {
    static constexpr std::uint32_t LOGIN = 1, CLUB_SELECTION = 2, MATCHMAKING = 3,
                                   BRELLUMER_CUSTOMISATION = 4, CLUB_CUSTOMISATION = 5, MATCH = 6,
                                   RESUMING_MATCH = 7, TUTORIAL = 8;
};

/// The stadium and spectator flag of the match screen about to be built.
class MatchLaunchDatas {
public:
    /// Throws std::invalid_argument for a stadium outside 1..9; keeps the previous values then.
    void setParams(int stadium, bool spectator);
    /// Throws std::logic_error while unset.
    int stadiumId() const;
    bool hasStadium() const { return _stadium != -1; }
    bool spectatorMode() const { return _spectator; }
    void clear() {
        _stadium = -1;
        _spectator = false;
    }

private:
    int _stadium = -1;
    bool _spectator = false;
};

/// The hover layers, bottom to top. Each later feature adds its view when it arrives.
struct HoverLayers {
    enum class Slot {
        HELP_WINDOW = 1,
        MESSAGE_BOX,
        CHAT,
        OPTIONS,
        SYSTEM_MENU,
        REPLAY_CONSOLE,
        SOCIAL_DEBUG,
        LOG_CONSOLE,
        CONTEXT_MENU,
        TOOLTIP
    };
    struct Layer {
        Slot slot;
        std::function<std::shared_ptr<platform::DisplayObject>(platform::Injector&)> make;
    };
    std::vector<Layer> layers;
    void add(Slot slot, std::function<std::shared_ptr<platform::DisplayObject>(platform::Injector&)> make) {
        layers.push_back({slot, std::move(make)});
    }
    template <class View> void addSingleton(Slot slot) {
        add(slot, [](platform::Injector& i) -> std::shared_ptr<platform::DisplayObject> {
            return i.getShared<View>();
        });
    }
};

struct IBrellumViewDisplayer {
    virtual ~IBrellumViewDisplayer() = default;
    virtual std::uint32_t currentViewType() const = 0;
    virtual void displayView(std::uint32_t type, bool force = false) = 0;
    virtual void toggleReplayConsoleVisibility() = 0;
    virtual void toggleFacebookDebugViewVisibility() = 0;
    virtual void toggleInternalConsoleViewVisibility() = 0;
    virtual void displayLogin() = 0;
    virtual void displayPredefinedClubSelection() = 0;
    virtual void displayMatchmaking() = 0;
    /// CustomisationType: appearance (4) and attributes (3) of a character, club appearance (2) and
    /// full team (1); any other does nothing.
    virtual void displayPremiumService(int type) = 0;
    virtual void displayRebuildTeam() = 0;
    virtual void displayMatch(int stadiumId, bool spectatorMode) = 0;
    virtual void displayResumingMatch() = 0;
    virtual void displayTutorial() = 0;
    /// The display object to put on the stage.
    virtual std::shared_ptr<platform::DisplayObject> view() = 0;
    /// A window as large as the stage (the match's combat log) hides the chat panel, which holds
    /// the top right corner above every screen, while it is open; the next screen's table row
    /// decides again.
    virtual void setChatCovered(bool) {}
};

class BrellumViewDisplayer : public platform::AppViewDisplayer, public IBrellumViewDisplayer {
public:
    /// `hideMessageBox` runs before a shown screen is disposed; `setTabNavigation` applies the
    /// screen's tab setting to the stage.
    BrellumViewDisplayer(platform::Injector& injector, const platform::ViewDescriptors& descriptors,
                         MatchLaunchDatas& launch, const HoverLayers& hoverLayers);

    std::function<void()> hideMessageBox;
    std::function<void(bool)> setTabNavigation;
    /// Built when a screen with preloading shows and none exists; disposed by the first without.
    std::function<std::shared_ptr<platform::DisplayObject>(platform::Injector&)> makePreloading;

    std::uint32_t currentViewType() const override { return AppViewDisplayer::currentViewType(); }
    void displayView(std::uint32_t type, bool force = false) override {
        AppViewDisplayer::displayView(type, force);
    }
    void toggleReplayConsoleVisibility() override { toggle(HoverLayers::Slot::REPLAY_CONSOLE); }
    void toggleFacebookDebugViewVisibility() override { toggle(HoverLayers::Slot::SOCIAL_DEBUG); }
    void toggleInternalConsoleViewVisibility() override { toggle(HoverLayers::Slot::LOG_CONSOLE); }
    void displayLogin() override { displayView(BrellumViews::LOGIN); }
    void displayPredefinedClubSelection() override { displayView(BrellumViews::CLUB_SELECTION); }
    void displayMatchmaking() override { displayView(BrellumViews::MATCHMAKING); }
    void displayPremiumService(int type) override;
    void displayRebuildTeam() override { displayView(BrellumViews::CLUB_CUSTOMISATION); }
    void displayMatch(int stadiumId, bool spectatorMode) override;
    void displayResumingMatch() override { displayView(BrellumViews::RESUMING_MATCH); }
    void displayTutorial() override;
    std::shared_ptr<platform::DisplayObject> view() override { return shared_from_this(); }
    void setChatCovered(bool covered) override;
    /// Disposes the screen on show and the preloading with it.
    void disposeView() override;

    /// The hover view in a slot, or null when that feature has none.
    std::shared_ptr<platform::DisplayObject> hoverView(HoverLayers::Slot slot) const;

protected:
    void initAdditionalLayers() override;
    void initAdditionalViews() override;
    void preDisposeView(platform::DisplayObject& view) override;
    void preConstructView(const platform::ViewDescriptor& descriptor) override;

private:
    void toggle(HoverLayers::Slot slot);
    void disposePreloading();
    MatchLaunchDatas& _launch;
    const HoverLayers& _hoverLayerSpecs;
    std::shared_ptr<platform::Sprite> _hoverLayers;
    std::vector<std::pair<HoverLayers::Slot, std::shared_ptr<platform::DisplayObject>>> _hoverViews;
    std::shared_ptr<platform::DisplayObject> _preloading;
    bool _screenHasChat = false;
};

/// Shows the screen of a DisplayViewEvent raised to all modules.
struct DisplayViewCommand {
    IBrellumViewDisplayer& screens;
    const platform::DisplayViewEvent& event;
    void execute();
};

} // namespace brellum::client::shell

namespace brellum::client::i18n {
struct ITranslator;
}

namespace brellum::client::shell {

/// The full-screen "loading" view that modules show while their own files load: a new one at each
/// request, made from the symbol "ui_overlays:LoadingScreen". It fills the window, so a large
/// window paints it at a bounded resolution while it is on the stage.
class LoadingScreenView : public platform::Sprite {
public:
    static constexpr const char* SYMBOL = "ui_overlays:LoadingScreen";
    LoadingScreenView(const i18n::ITranslator& translator, const platform::ArtLibraries& libraries);

private:
    platform::BoundedResolution _bounded;
    platform::Listener _added, _removed;
};

} // namespace brellum::client::shell
