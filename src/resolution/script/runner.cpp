/*
 * Each update measures the game time elapsed since the first one and starts the nodes whose key
 * was reached since the previous step. A started node stays in `_running` until its end callback
 * removes it, and may hand over further nodes through its run callback. When no key lies ahead and
 * `_running` is empty, the scene controller is told to end.
 */
#include "resolution/script/runner.h"

#include "resolution/script/errors.h"
#include "toolkit/logging/logger.h"

#include <algorithm>

namespace brellum::resolution {

namespace {
const toolkit::logging::Logger& runnerLogger() {
    static const auto LOGGER = toolkit::logging::LoggerFactory::getLogger(
        "com.zizivazadadir.brellum.resolution.display.script.runner.ScriptRunner");
    return LOGGER;
}
} // namespace

ScriptRunner::ScriptRunner(std::shared_ptr<const ScriptTreeBuilder> tree, ISceneController& sceneController)
    : _tree(std::move(tree))
    , _sceneController(&sceneController) {}

// The end callbacks hold a raw `this`, so a node that outlives the runner must lose its callback
// here.
ScriptRunner::~ScriptRunner() {
    for (auto& node : _running)
        node->removeEndCallback(this);
}

void ScriptRunner::update(std::int32_t gameTime, std::int32_t) {
    if (_destroyed) throw IllegalOperationError("update can't be called after a call to destroy");
    if (_skipped) return;
    if (!_begun) {
        _begun = true;
        _startTime = gameTime;
        if (auto fault = checkTree(*_tree)) {
            toolkit::logging::LoggerFactory::getStringLogger("RUNTIME_ERROR")
                .error("The script is skipped: {}. {}", *fault, _tree->toString());
            _skipped = true;
            _sceneController->end();
            return;
        }
    }
    const std::int64_t elapsed = static_cast<std::int64_t>(gameTime) - _startTime;
    if (elapsed == _lastStep) return;
    // A node or the end callback may drop the last owner, so this reference keeps the members
    // valid until the return. The runner must be owned by a shared_ptr.
    auto keep = shared_from_this();
    bool pending = false;
    // Copy: a started node may add keys to the builder, which are seen at the next step.
    const auto nodes = _tree->nodes();
    for (const auto& [key, node] : nodes) {
        if (_destroyed) return;
        // A step from 90 to 250 starts keys 100 and 200 together and leaves 300 pending.
        // `_lastStep` begins at -1 so that key 0 starts on the first step.
        if (_lastStep < key && key <= elapsed)
            startNode(node);
        else if (key > elapsed)
            pending = true;
    }
    if (_destroyed) return;
    _lastStep = elapsed;
    if (!pending && _running.empty()) _sceneController->end();
}

void ScriptRunner::startNode(const NodePtr& node) {
    if (_destroyed) return;
    std::weak_ptr<ScriptRunner> weak = weak_from_this();
    // The runner owns its running nodes, so a strong pointer here would form a cycle.
    node->setRunNodeCallback([weak](const NodePtr& next) {
        if (auto runner = weak.lock()) runner->startNode(next);
    });
    node->addEndCallback(this, [this](INode& ended) { onNodeEnd(ended); });
    if (std::find(_running.begin(), _running.end(), node) != _running.end())
        throw IllegalStateError("A node " + node->toString() + " should not be ran twice");
    // Listed before it runs, because a node may end inside run() and onNodeEnd() throws for one it
    // can't find.
    _running.push_back(node);
    node->run(*_sceneController);
}

void ScriptRunner::onNodeEnd(INode& node) {
    if (_destroyed) return;
    auto it =
        std::find_if(_running.begin(), _running.end(), [&](const NodePtr& n) { return n.get() == &node; });
    if (it == _running.end()) throw IllegalOperationError("Node didn't exist or was terminated twice ?");
    _running.erase(it);
}

void ScriptRunner::destroy() {
    runnerLogger().debug("{} runningAction remaining", _running.size());
    for (auto& node : _running) {
        runnerLogger().debug("Not Finished : {}", node->toString());
        node->removeEndCallback(this);
    }
    _running.clear();
    _destroyed = true;
    _sceneController = nullptr;
    _tree = nullptr;
}

} // namespace brellum::resolution
