#pragma once
// Runs a script tree: starts the node of each time key when game time reaches it, runs every node
// that the tree hands to it, and ends the script when nothing is pending or running.

#include "resolution/script/contracts.h"
#include "resolution/script/tree.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace brellum::resolution {

class IScriptRunner : public IUpdatable {
public:
    virtual void destroy() = 0;
};

class ScriptRunner : public IScriptRunner, public std::enable_shared_from_this<ScriptRunner> {
public:
    /// The tree is checked at the first step: one that cannot play to its end is logged on
    /// "RUNTIME_ERROR", not run, and ends the script at once.
    ScriptRunner(std::shared_ptr<const ScriptTreeBuilder> tree, ISceneController& sceneController);
    ~ScriptRunner() override;
    void update(std::int32_t gameTime, std::int32_t realTime) override;
    void destroy() override;
    std::size_t runningCount() const { return _running.size(); }

private:
    void startNode(const NodePtr& node);
    void onNodeEnd(INode& node);
    std::shared_ptr<const ScriptTreeBuilder> _tree;
    ISceneController* _sceneController;
    std::vector<NodePtr> _running;
    std::int64_t _startTime = -1;
    std::int64_t _lastStep = -1;
    bool _destroyed = false;
    bool _skipped = false;
    bool _begun = false;
};

} // namespace brellum::resolution
