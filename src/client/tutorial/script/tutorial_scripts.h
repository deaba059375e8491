#pragma once
// The tutorial's scripted scenes: short scripts on the tutorial's nine characters, played on the
// resolution view to show what the orders of the strategic screens before them lead to. Each scene
// changes the scene only, so the next one starts where it left the field.

#include "resolution/script/builders.h"
#include "resolution/script/script_base.h"

#include <array>
#include <memory>
#include <vector>

namespace brellum::client::tutorial {

class BaseTutorialScript : public resolution::ScriptBase {
public:
    BaseTutorialScript();
    BaseTutorialScript(const BaseTutorialScript&) = delete;
    BaseTutorialScript& operator=(const BaseTutorialScript&) = delete;

    /// Writes the scene into its own tree. Asked once: a second call would write it twice.
    std::shared_ptr<resolution::ScriptTreeBuilder> getTree();

protected:
    virtual void buildNodes();
    std::unique_ptr<resolution::BrellumerProxy> getBrellumer(std::int64_t id);

    resolution::IBrellumerReference& jorrik() { return _characters[0]; }
    resolution::IBrellumerReference& firstBrellumer() { return _characters[1]; }
    resolution::IBrellumerReference& secondBrellumer() { return _characters[2]; }
    resolution::IBrellumerReference& mervok() { return _characters[3]; }
    resolution::IBrellumerReference& bystanderMervok1() { return _characters[4]; }
    resolution::IBrellumerReference& bystanderMervok2() { return _characters[5]; }
    resolution::IBrellumerReference& bystander1() { return _characters[6]; }
    resolution::IBrellumerReference& bystander2() { return _characters[7]; }
    resolution::IBrellumerReference& bystander3() { return _characters[8]; }

    struct CutSceneFreeze {
        resolution::IBrellumerReference& actor;
        resolution::IBrellumerReference& opponent;
        toolkit::HexPoint cameraCell;
        const char* actorAura;
        const char* opponentAura;
        bool muteSteps; // else the steps stop
        const char* cutScene;
        bool mirrored;
        const char* cutSceneSound;
    };
    /// The freeze on an action clip's FREEZE label: the game stops, the camera closes in on the two
    /// auras, the illustration plays, then the game goes on from the placements (nodes made just
    /// before, which the hook takes out of the tree).
    void hookCutSceneFreeze(resolution::BaseActionBuilder& clip, const CutSceneFreeze& freeze,
                            const std::vector<std::shared_ptr<resolution::INodeProxy>>& placements);

    /// Puts a character on a cell with no run.
    void standOn(resolution::IBrellumerReference& character, std::int32_t x, std::int32_t y);
    void stopSteps();

private:
    std::array<resolution::BrellumerProxy, 9> _characters;
};

/// Screen 18: the field, the players in place and the first run.
class Step0TutorialScript : public BaseTutorialScript {
protected:
    void buildNodes() override;
};

/// Screen 22: the run towards the ball, and the creature there first.
class Step1TutorialScript : public BaseTutorialScript {
protected:
    void buildNodes() override;
};

/// Screen 23: the creature takes the ball away.
class Step1bisTutorialScript : public BaseTutorialScript {
protected:
    void buildNodes() override;
};

/// Screen 26: the chase.
class Step2TutorialScript : public BaseTutorialScript {
protected:
    void buildNodes() override;
};

/// Screen 30: the tackle, frozen on its illustration.
class Step3TutorialScript : public BaseTutorialScript {
protected:
    void buildNodes() override;
};

/// Screen 33: the pick-up, and the team-mate running into place.
class Step4TutorialScript : public BaseTutorialScript {
protected:
    void buildNodes() override;
};

/// Screen 38: the pass, the brawl and the knock-down.
class Step5TutorialScript : public BaseTutorialScript {
protected:
    void buildNodes() override;
};

/// Screen 42: the dodge and the touchdown.
class Step6tutorialScript : public BaseTutorialScript {
protected:
    void buildNodes() override;
};

/// Screen 45: the coach's class order.
class ClassSpellScript : public BaseTutorialScript {
protected:
    void buildNodes() override;
};

/// Written like the others, but no screen plays them.
class HelloTutorialScript : public BaseTutorialScript {
protected:
    void buildNodes() override;
};
class OhLaBaleineScript : public BaseTutorialScript {
protected:
    void buildNodes() override;
};
class MervokScript : public BaseTutorialScript {
protected:
    void buildNodes() override;
};

} // namespace brellum::client::tutorial
