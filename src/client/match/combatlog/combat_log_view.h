#pragma once
// The combat log window: one resolved turn as rows (class orders first, then each entry in time
// order), turn buttons, and filter boxes for each side, each character and five kinds. It never
// reads the model: boxes and buttons raise the filter event, a command applies it and raises the
// content, which the mediator hands back here.

#include "client/i18n/translator.h"
#include "client/match/combatlog/combat_log_model.h"
#include "client/match/combatlog/combat_log_texts.h"
#include "client/match/combatlog/combat_log_widgets.h"
#include "client/match/strategic/model/match_color_scheme.h"
#include "client/shell/brellum_mediator.h"
#include "client/shell/color_scheme.h"
#include "client/shell/screens.h"

#include <optional>
#include <vector>

namespace brellum::client::match {

/// The entry's first subject: a character, coloured by how its test went.
class ActionSubjectLeftView : public ActionSubject {
public:
    void setSubject(const SubjectData& subject, const shell::IColorScheme& scheme,
                    const i18n::ITranslator& translator);
    void setSuccess(bool success, protocol::InteractionOutcomeType outcome);
};

/// The entry's second subject: a fight's loser, or the test's difficulty.
class ActionSubjectRightView : public ActionSubject {
public:
    void setSubject(const SubjectData& subject, const shell::IColorScheme& scheme,
                    const i18n::ITranslator& translator);
    void setIsCritical(bool critical);
};

/// Character or difficulty mode, gauge, cube and icons of a subject picture.
void showSubject(ActionSubject& view, const SubjectData& subject, const shell::IColorScheme& scheme,
                 const i18n::ITranslator& translator);

class CombatLogView : public CombatLog {
public:
    static constexpr const char* SYMBOL = "ui_panels:CombatLogUI";
    static constexpr const char* ROW_SYMBOL = "ui_panels:ActionReportUI";
    static constexpr const char* LEFT_SUBJECT_SYMBOL = "ui_panels:ActionSubjectLeftUI";
    static constexpr const char* RIGHT_SUBJECT_SYMBOL = "ui_panels:ActionSubjectRightUI";
    static constexpr double SPACER_STEP = 104.5, ROW_GAP = 10;
    static constexpr double SCROLL_SPEED = 5;

    /// Wires the window once made from its art: `art` makes the rows, subjects and effects; each
    /// character's picture is framed in its side's colour of `sides`, when given.
    void init(const i18n::ITranslator& translator, const shell::IColorScheme& scheme,
              const ClassOrderTextComputer& classOrders, ArtMaker art,
              const IMatchColorScheme* sides = nullptr);
    void setContent(int currentTurn, int lastTurn, const std::vector<CombatLogBrellumerModel>& brellumers,
                    const std::vector<ClassOrderData>& classOrders,
                    const std::vector<InteractionData>& entries);
    /// Nothing before the first turn; otherwise shows or hides.
    void toggleVisibility();

    int shownTurn() const { return _shownTurn; }
    int maxTurn() const { return _maxTurn; }
    int rowCount() const { return _rowCount; }
    std::vector<std::shared_ptr<ActionReport>> rows() const;
    /// Raises the filter event of the boxes' state and the shown turn.
    void dispatchFilter();

private:
    void setShownTurn(int turn);
    void resetFilters();
    void refreshTooltip(toolkit::ui::CheckBox& box);
    void boxChanged(toolkit::ui::CheckBox& box);
    void teamChanged(protocol::Side side);
    void stepTurn(int delta);
    void playSound(const char* key);
    void addRow(const std::shared_ptr<ActionReport>& row);
    std::optional<std::uint32_t> sideMarkOf(const SubjectData& subject) const;
    std::vector<toolkit::ui::CheckBox*> filterBoxes() const;

    const i18n::ITranslator* _translator = nullptr;
    const shell::IColorScheme* _scheme = nullptr;
    const ClassOrderTextComputer* _classOrders = nullptr;
    const IMatchColorScheme* _sides = nullptr;
    ArtMaker _art;
    std::unique_ptr<InteractionTextComputer> _texts;
    std::unique_ptr<toolkit::ui::ScrollManager> _scrollManager;
    std::array<std::optional<BrellumerId>, 5> _leftIds, _rightIds;
    int _shownTurn = 0, _maxTurn = 0, _rowCount = 0;
    std::uint64_t _contentsBuilt = 0; // how many times the rows were built
    platform::Listeners _clicks;
};

/// Hands the content to the window, opens and closes it, and raises its filter events on the context.
class CombatLogMediator : public shell::BrellumMediator {
public:
    static constexpr platform::EventType<platform::Event> TOGGLE_COMBATLOG_CLICKED{
        "com.zizivazadadir.brellum.client.match.strategic.view.scorepanel.StrategicMediator.TOGGLE_COMBATLOG_"
        "CLICKED"};

    CombatLogMediator(CombatLogView& view, platform::ContextDispatcher& context,
                      platform::ModuleDispatcher& modules, CombatLogModel& model,
                      shell::IBrellumViewDisplayer& screens)
        : BrellumMediator(view, modules)
        , _view(view)
        , _context(context)
        , _model(model)
        , _screens(screens) {}
    void onRegister() override;
    void onRemove() override;

private:
    /// The window is nearly the stage's size: the chat's corner would hide its close button. Only
    /// a change of the window's own covering reaches the screens, so the introduction's stands.
    void coverChat() {
        if (_view.visible != _covering) _screens.setChatCovered(_covering = _view.visible);
    }

    CombatLogView& _view;
    platform::ContextDispatcher& _context;
    CombatLogModel& _model;
    shell::IBrellumViewDisplayer& _screens;
    bool _covering = false;
};

} // namespace brellum::client::match
