#pragma once
// A tournament's full ladder: every entry of its leaderboard in a slanted list whose lines overlap
// by 22 pixels and are pooled, so that scrolling makes and destroys nothing; a search by nickname,
// a jump to the player's own line, the tournament's name and its reward thresholds.

#include "client/matchmaking/tournament_view.h"

namespace brellum::client::matchmaking {

class TournamentLadderLine : public toolkit::ui::ArtworkInstanceContainer {
public:
    std::shared_ptr<platform::TextField> rank, nickname, points, eliminated;
    /// The reward with its medals.
    std::shared_ptr<toolkit::ui::TextZone> reward;
    std::shared_ptr<toolkit::ui::ColorableZone> background;

protected:
    void initArtworkInstances() override;
};

class TournamentLadderLineUIImpl : public platform::Sprite {
public:
    TournamentLadderLineUIImpl(const i18n::ITranslator& translator, const shell::IColorScheme& colors,
                               const TournamentRewardTooltipFactory& rewards,
                               const platform::ArtLibraries& libraries);
    void setData(const TournamentParticipantData& entry, int index);
    /// The reward value the line shows, 0 for none.
    int shownReward() const { return _shownReward; }
    /// The index in the ladder of the entry last bound, -1 before the first.
    int boundIndex() const { return _boundIndex; }
    /// The next setData fills the line whatever it showed.
    void unbind() {
        _boundEntry = nullptr;
        _boundIndex = -1;
    }
    const std::shared_ptr<TournamentLadderLine>& skin() const { return _skin; }
    /// A line shows one entry until it is bound to another: the renderer paints it once per
    /// binding and only places it while the list scrolls.
    std::optional<std::uint64_t> pictureKey() const override { return _pictureKey; }

private:
    const i18n::ITranslator& _translator;
    const shell::IColorScheme& _colors;
    const TournamentRewardTooltipFactory& _rewards;
    TournamentTextZoneRewardElements _medals;
    std::shared_ptr<TournamentLadderLine> _skin;
    int _shownReward = 0;
    int _boundIndex = -1;
    const TournamentParticipantData* _boundEntry = nullptr;
    std::optional<std::uint64_t> _pictureKey;
};

class TournamentLadderItemFactory {
public:
    TournamentLadderItemFactory(const i18n::ITranslator& translator, const shell::IColorScheme& colors,
                                const TournamentRewardTooltipFactory& rewards,
                                const platform::ArtLibraries& libraries)
        : _translator(translator)
        , _colors(colors)
        , _rewards(rewards)
        , _libraries(libraries) {}
    std::shared_ptr<TournamentLadderLineUIImpl> create() const {
        return std::make_shared<TournamentLadderLineUIImpl>(_translator, _colors, _rewards, _libraries);
    }

private:
    const i18n::ITranslator& _translator;
    const shell::IColorScheme& _colors;
    const TournamentRewardTooltipFactory& _rewards;
    const platform::ArtLibraries& _libraries;
};

/// Lines are never destroyed; every redraw frees them all and takes what it needs.
class TournamentLadderItemPool {
public:
    explicit TournamentLadderItemPool(const TournamentLadderItemFactory& factory)
        : _factory(factory) {}
    std::shared_ptr<TournamentLadderLineUIImpl> getObject();
    /// A free line that last showed the entry at `index` if there is one, so that it needs no
    /// rebinding; else any line, as `getObject`.
    std::shared_ptr<TournamentLadderLineUIImpl> getObject(int index);
    void releaseObject(const std::shared_ptr<TournamentLadderLineUIImpl>& line) { _free.push_back(line); }
    void releaseAll() { _free = _all; }
    /// A new ladder: no line shows any of its entries yet.
    void unbindAll() {
        for (const auto& line : _all)
            line->unbind();
    }
    std::size_t size() const { return _all.size(); }

private:
    const TournamentLadderItemFactory& _factory;
    std::vector<std::shared_ptr<TournamentLadderLineUIImpl>> _all, _free;
};

class TournamentLadderScrollableList : public toolkit::ui::ArtworkInstanceContainer {
public:
    std::shared_ptr<platform::DisplayObject> mask;
    std::shared_ptr<toolkit::ui::PlaceHolder> holder;

protected:
    void initArtworkInstances() override;
};

class TournamentLadderScrollableListUIImpl : public platform::Sprite, public toolkit::ui::IScrollableContent {
public:
    static constexpr double SLANT = 0.573;
    TournamentLadderScrollableListUIImpl(const TournamentLadderItemFactory& factory,
                                         const platform::ArtLibraries& libraries);

    void setItems(std::shared_ptr<const std::vector<TournamentParticipantData>> items, int gap = 0);
    platform::DisplayObject& scrollDisplay() override { return *this; }
    bool canScroll() const override { return viewportRatio() < 1; }
    double scrollRatio() const override { return _ratio; }
    void setScrollRatio(double ratio) override;
    double viewportRatio() const override;
    double preferedScrollStepRatio() const override;
    void updateScroll() override;
    bool scrollToOwnItem();
    bool scrollToItemByNickname(const std::string& text);
    std::size_t poolSize() const { return _pool.size(); }
    const platform::DisplayObjectContainer& linesContainer() const { return *_lines; }
    double visibleHeight() const;
    double listHeight() const;

private:
    void scrollToIndex(std::size_t index);
    const TournamentLadderItemFactory& _factory;
    std::shared_ptr<TournamentLadderScrollableList> _skin;
    std::shared_ptr<platform::Sprite> _lines;
    TournamentLadderItemPool _pool;
    std::shared_ptr<const std::vector<TournamentParticipantData>> _items;
    int _gap = 0;
    double _itemHeight = 0, _step = 0, _ratio = 0;
    long long _ownIndex = -1;
};

class TournamentLadderSearchBar : public toolkit::ui::ArtworkInstanceContainer {
public:
    std::shared_ptr<platform::TextField> title, search;
    std::shared_ptr<toolkit::ui::Button> searchButton, myPositionButton;

protected:
    void initArtworkInstances() override;
};

class TournamentLadder : public toolkit::ui::ArtworkInstanceContainer {
public:
    std::shared_ptr<toolkit::ui::Button> backButton;
    std::shared_ptr<platform::TextField> title;
    std::shared_ptr<RewardsPresenter> rewards;
    std::shared_ptr<toolkit::ui::PlaceHolder> listHolder;
    std::shared_ptr<toolkit::ui::ScrollBar> scrollBar;
    std::shared_ptr<TournamentLadderSearchBar> searchBar;
    std::shared_ptr<TournamentRefreshButton> refreshButton;

protected:
    void initArtworkInstances() override;
};

class TournamentLadderView : public platform::Sprite {
public:
    static constexpr const char* SYMBOL = "ui_tournament:TournamentLadderUI";
    static constexpr int VERTICAL_GAP = -22;

    TournamentLadderView(const i18n::ITranslator& translator, const TournamentNameBuilder& names,
                         const TournamentRewardTooltipFactory& rewardTooltips,
                         std::shared_ptr<TournamentLadderScrollableListUIImpl> list,
                         const platform::ArtLibraries& libraries);
    void displayLadder(std::shared_ptr<const std::vector<TournamentParticipantData>> entries,
                       const TournamentData& tournament);
    const std::shared_ptr<TournamentLadder>& skin() const { return _skin; }
    TournamentLadderScrollableListUIImpl& list() { return *_list; }
    toolkit::ui::ScrollManager& scrollManager() { return *_scrollManager; }

private:
    const TournamentNameBuilder& _names;
    const TournamentRewardTooltipFactory& _rewardTooltips;
    std::shared_ptr<TournamentLadder> _skin;
    std::shared_ptr<TournamentLadderScrollableListUIImpl> _list;
    TournamentTextZoneRewardElements _medals;
    std::unique_ptr<toolkit::ui::ScrollManager> _scrollManager;
    platform::Listeners _listeners;
};

class TournamentLadderMediator : public shell::BrellumMediator {
public:
    TournamentLadderMediator(TournamentLadderView& view, platform::ModuleDispatcher& modules,
                             platform::ContextDispatcher& context)
        : BrellumMediator(view, modules)
        , _view(view)
        , _context(context) {}
    void onRegister() override;

private:
    TournamentLadderView& _view;
    platform::ContextDispatcher& _context;
};

void registerTournamentLadderClasses();

} // namespace brellum::client::matchmaking
