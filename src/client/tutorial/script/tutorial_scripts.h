#pragma once
// The tutorial's scripted scenes: short scripts on the tutorial's nine characters, played on the
// resolution view to show what the orders of the strategic screens before them lead to. Each scene
// changes the scene only, so the next one starts where it left the field.

#include "resolution/script/builders.h"
#include "resolution/script/script_base.h"

#include <array>
#include <memory>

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

} // namespace brellum::client::tutorial
