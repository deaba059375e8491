/*
 * Turns the chained calls of a script into a tree of action nodes. A builder stays pending until a
 * flush builds it and files its node under a time or in the open then-node; it then counts as the
 * last built, behind which setCurrentReferenceAction() opens a new then-node. Event bindings are
 * kept in the builder and written into its node at every build.
 */
#include "resolution/script/builders.h"

#include "resolution/script/errors.h"

#include <algorithm>

namespace brellum::resolution {

void ScriptContext::buildCurrentAction(std::int32_t time) {
    if (!_pending) return;
    if (auto builder = std::dynamic_pointer_cast<IActionBuilder>(_pending)) builder->buildNode(this);
    const NodePtr node = _pending->nodeRef();
    if (_tree->hasNode(node)) return; // already placed: it stays pending
    if (_thenNode)
        _thenNode->addNode(node);
    else
        _tree->addNode(time, node);
    _lastBuilt = std::move(_pending);
    _pending = nullptr;
}

void ScriptContext::simplify() {
    _tree->simplify();
    _tree->removeDuplicatedNodes();
}

void ScriptContext::resetLastTimedAction() {
    _lastBuilt = nullptr;
    _thenNode = nullptr;
}

void ScriptContext::setCurrentReferenceAction() {
    if (!_lastBuilt) return;
    const NodePtr last = _lastBuilt->nodeRef();
    // A sequence of the last node and an empty parallel node takes the last node's place; later
    // flushes fill the parallel node instead of a time.
    auto then = ParallelNode::create();
    auto sequence = SequentialNode::create({last, then});
    _thenNode = then;
    _tree->replaceNode(last, sequence);
}

BaseActionBuilder::BaseActionBuilder()
    : _node(ActionNode::create()) {}

std::shared_ptr<IAction> BaseActionBuilder::build() {
    throw IllegalOperationError("Base Action Builder can't be built");
}

std::shared_ptr<ActionNode> BaseActionBuilder::buildNode(IScriptContext* context) {
    if (!context) throw IllegalOperationError("Null tree for build");
    _context = context;
    _node->setAction(build());
    // A builder can be built more than once; without the clearing, each rebuild would add its
    // event nodes again.
    _node->clearNodesOnEvent();
    for (const auto& [proxy, key] : _bindings) {
        const NodePtr bound = proxy->nodeRef();
        // The bound node may already stand in the tree on its own; it must hang from the event
        // alone.
        context->tree().removeNode(bound);
        _node->addNodeOnEvent(key, bound);
    }
    return _node;
}

BaseActionBuilder& BaseActionBuilder::on(const ActionEventKey& key) {
    _currentEvent = key;
    if (std::find(_namedEvents.begin(), _namedEvents.end(), key) == _namedEvents.end())
        _namedEvents.push_back(key);
    return *this;
}

BaseActionBuilder& BaseActionBuilder::run(std::initializer_list<std::shared_ptr<INodeProxy>> nodes) {
    if (!_currentEvent) throw IllegalOperationError("run() needs an event chosen with on()");
    for (const auto& proxy : nodes) {
        // A proxy has one key at most: run under a second key, it moves there and keeps its place.
        auto it =
            std::find_if(_bindings.begin(), _bindings.end(), [&](const auto& b) { return b.first == proxy; });
        if (it != _bindings.end())
            it->second = *_currentEvent;
        else
            _bindings.emplace_back(proxy, *_currentEvent);
    }
    if (!_context) throw IllegalOperationError("Null tree for build");
    buildNode(_context);
    _context->setLastBuilt(shared_from_this());
    return *this;
}

} // namespace brellum::resolution
