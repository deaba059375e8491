/*
 * Builds, rewrites, runs and checks a tree of script steps. Control flows through callbacks: run()
 * calls a node's own start(), container nodes and action events pass further nodes to the shared
 * run callback, and end() tells listeners such as the enclosing container, which then moves on or
 * ends itself. A join owns and starts nothing; it only waits for nodes held elsewhere. The builder
 * keeps nodes by time and turns them into one parallel tree, while checkTree looks for started
 * nodes that can never end. The run callback must be set before anything runs, and rewrites belong
 * before that too.
 */
#include "resolution/script/tree.h"

#include "resolution/script/actions.h"
#include "resolution/script/errors.h"
#include "toolkit/logging/logger.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <set>
#include <typeinfo>

namespace brellum::resolution {

namespace {

// Ids start at 1 and are shared by all node kinds. The counter is a plain int, so nodes must not
// be created on several threads at once.
int nextNodeId() {
    static int counter = 0;
    return ++counter;
}

// Counts action nodes only, apart from the unique id: a sequence created first takes id 1, and the
// action node after it has id 2 but action number 1.
int nextActionNumber() {
    static int counter = 0;
    return ++counter;
}

const toolkit::logging::Logger& runtimeErrors() {
    static const auto LOGGER = toolkit::logging::LoggerFactory::getStringLogger("RUNTIME_ERROR");
    return LOGGER;
}

// The action's class name without its namespace.
std::string className(const IAction& action) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as deleter. If it fails, the raw
    // type name is used, so the text is never built from a null pointer.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(action).name(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? name.get() : typeid(action).name();
    // Cuts after the last "::", so "brellum::resolution::WaitAction" gives "WaitAction".
    const auto colon = text.rfind("::");
    return colon == std::string::npos ? text : text.substr(colon + 2);
}

bool contains(const std::vector<NodePtr>& list, const NodePtr& node) {
    return std::find(list.begin(), list.end(), node) != list.end();
}

// True for a direct entry as well as for a node anywhere below one, whereas contains() looks at
// the list alone.
bool anyHolds(const std::vector<NodePtr>& list, const NodePtr& node) {
    return std::any_of(list.begin(), list.end(),
                       [&](const NodePtr& c) { return c == node || c->hasNode(node); });
}

// Skips newNode itself. It often wraps oldNode, as in addNodeAfter, and descending into it would
// replace the wrapped node by its own wrapper and make the tree endless.
void replaceBelow(const std::vector<NodePtr>& list, const NodePtr& oldNode, const NodePtr& newNode) {
    for (const auto& child : list)
        if (child != newNode) child->replaceNode(oldNode, newNode);
}

} // namespace

// --- AbstractNode ---------------------------------------------------------------------------------

AbstractNode::AbstractNode()
    : _uniqueId(nextNodeId()) {}

// One entry per owner: a second registration by the same owner is ignored and the first callback
// stays. The owner pointer is only an identity used for comparison and is not dereferenced here.
void AbstractNode::add(Callbacks& list, const void* owner, NodeCallback callback) {
    if (std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.first == owner; }))
        return;
    list.emplace_back(owner, std::move(callback));
}

void AbstractNode::addEndCallback(const void* owner, NodeCallback callback) {
    add(_endCallbacks, owner, std::move(callback));
}

void AbstractNode::removeEndCallback(const void* owner) {
    std::erase_if(_endCallbacks, [&](const auto& entry) { return entry.first == owner; });
}

void AbstractNode::addRunCallback(const void* owner, NodeCallback callback) {
    add(_runCallbacks, owner, std::move(callback));
}

void AbstractNode::removeRunCallback(const void* owner) {
    std::erase_if(_runCallbacks, [&](const auto& entry) { return entry.first == owner; });
}

void AbstractNode::run(ISceneController& sceneController) {
    if (!_runNodeCallback) throw IllegalStateError("This node is started without callback");
    // Holds a reference for the whole call, since a callback may drop the last outside owner of
    // this node.
    auto keep = self();
    // Walks a copy so that callbacks may add or remove entries. Unlike in end(), an entry removed
    // during this pass is still called.
    for (auto callbacks = _runCallbacks; auto& [owner, callback] : callbacks)
        callback(*this);
    start(sceneController);
}

// Takes effect once. The flag is set before the callbacks run, so a callback that leads back to
// end() returns at once and listeners are not told twice.
void AbstractNode::end() {
    if (_ended) return;
    _ended = true;
    auto keep = self();
    // A callback may remove others; walk a copy and skip those removed meanwhile.
    const auto callbacks = _endCallbacks;
    for (const auto& [owner, callback] : callbacks) {
        // With listeners X and Y, if X removes Y, the copy still has Y but the live list does not,
        // so Y is skipped. This matters when Y's owner has been destroyed, because the callbacks
        // capture a raw this.
        const bool stillThere =
            std::any_of(_endCallbacks.begin(), _endCallbacks.end(),
                        [owner = owner](const auto& entry) { return entry.first == owner; });
        if (stillThere) callback(*this);
    }
}

// Containers and events start other nodes through this callback and not by calling run() on them,
// so whoever installed the callback decides how they are started.
void AbstractNode::handToRunner(const NodePtr& node) {
    if (!_runNodeCallback) throw IllegalStateError("This node is started without callback");
    _runNodeCallback(node);
}

// --- ActionNode -----------------------------------------------------------------------------------

ActionNode::ActionNode()
    : _actionNumber(nextActionNumber()) {}

std::shared_ptr<ActionNode> ActionNode::create(std::shared_ptr<IAction> action) {
    std::shared_ptr<ActionNode> node(new ActionNode());
    node->_action = std::move(action);
    return node;
}

ActionNode::~ActionNode() {
    // The action is shared and may outlive the node, so the callback is taken off it here.
    if (_action) _action->setEventCallback(nullptr);
}

void ActionNode::setAction(std::shared_ptr<IAction> action) {
    _action = std::move(action);
}

// The first node for an event is stored bare and the second wraps both in a parallel node, so one
// event starts them all. If the bound node is already a parallel node, the new one becomes its
// child, even when that parallel node was built by the caller.
void ActionNode::addNodeOnEvent(const ActionEventKey& key, const NodePtr& node) {
    auto it = _bindings.find(key.id());
    if (it == _bindings.end()) {
        _bindings.emplace(key.id(), node);
    } else if (auto parallel = std::dynamic_pointer_cast<ParallelNode>(it->second)) {
        parallel->addNode(node);
    } else {
        it->second = ParallelNode::create({it->second, node});
    }
}

// Passes the callback down to the nodes bound at this moment. Nodes bound later do not receive it
// from here, so set it once the tree is complete.
void ActionNode::setRunNodeCallback(RunNodeCallback callback) {
    for (auto& [id, node] : _bindings)
        node->setRunNodeCallback(callback);
    AbstractNode::setRunNodeCallback(std::move(callback));
}

void ActionNode::start(ISceneController& sceneController) {
    if (!_action) throw IllegalStateError("An action node is started without action");
    // The node owns the action and the action holds the callback, so a strong reference here would
    // form a cycle and neither would be freed. If the node is gone when an event arrives, lock()
    // gives null and the event is ignored.
    std::weak_ptr<AbstractNode> weak = self();
    _action->setEventCallback([weak](const ActionEventKey& key, IAction&) {
        if (auto node = weak.lock()) static_cast<ActionNode&>(*node).onActionEvent(key);
    });
    // An action that cannot run (an unknown character, a missing clip) would hold the script for
    // ever: its error is logged and the step ends.
    try {
        _action->execute(sceneController);
    } catch (const std::exception& error) {
        runtimeErrors().error("The action {} is ended: {}", _action->toString(), error.what());
        // Detached before end(), so a late event from the half-run action cannot start bound nodes
        // after the step is over.
        _action->setEventCallback(nullptr);
        end();
    }
}

void ActionNode::onActionEvent(const ActionEventKey& key) {
    // END finishes this node without looking at the bindings. Other events start what is bound to
    // them and leave this node running, so bound nodes do not delay its end.
    if (key == ActionEventKey::END) {
        end();
        return;
    }
    auto it = _bindings.find(key.id());
    if (it != _bindings.end()) handToRunner(it->second);
}

bool ActionNode::removeNode(const NodePtr& node) {
    bool removed = std::erase_if(_bindings, [&](const auto& entry) { return entry.second == node; }) > 0;
    for (auto& [id, bound] : _bindings)
        removed = bound->removeNode(node) || removed;
    return removed;
}

bool ActionNode::hasNode(const NodePtr& node) const {
    if (node.get() == this) return true;
    return std::any_of(_bindings.begin(), _bindings.end(), [&](const auto& entry) {
        return entry.second == node || entry.second->hasNode(node);
    });
}

void ActionNode::replaceNode(const NodePtr& oldNode, const NodePtr& newNode) {
    // A binding just set to newNode is not entered, for the same reason as in replaceBelow.
    for (auto& [id, bound] : _bindings) {
        if (bound == oldNode)
            bound = newNode;
        else if (bound != newNode)
            bound->replaceNode(oldNode, newNode);
    }
}

void ActionNode::simplify() {
    for (auto& [id, bound] : _bindings)
        bound->simplify();
}

std::string ActionNode::toString() const {
    // A node that is not structural is shown only as a star, without its bindings.
    if (!structuralNode()) return "*";
    std::string text = _action ? _action->toString() : std::string();
    if (text.empty() && _action) text = className(*_action);
    std::string out = " A" + std::to_string(_actionNumber) + " " + text;
    for (const auto& [id, bound] : _bindings)
        out += "\n ( " + id + "-->" + bound->toString() + ")";
    return out + " ";
}

// --- ChildListNode --------------------------------------------------------------------------------

ChildListNode::~ChildListNode() {
    // Children may live on through other owners, and their end callbacks capture this object, so
    // they must be taken off before it goes away.
    for (auto& child : _children)
        child->removeEndCallback(this);
}

// Catches only a node added directly to itself, not a loop through several levels.
void ChildListNode::refuseSelf(const NodePtr& node) const {
    if (node.get() == this) throw IllegalOperationError("Recursive sequence");
}

void ChildListNode::setRunNodeCallback(RunNodeCallback callback) {
    for (auto& child : _children)
        child->setRunNodeCallback(callback);
    AbstractNode::setRunNodeCallback(std::move(callback));
}

bool ChildListNode::removeNode(const NodePtr& node) {
    bool removed = false;
    if (contains(_children, node)) {
        std::erase(_children, node);
        node->removeEndCallback(this);
        removed = true;
    }
    // Also searches below the remaining children, since the same node can sit in several places.
    // The copy keeps the loop valid if the list changes underneath it.
    for (auto children = _children; auto& child : children)
        removed = child->removeNode(node) || removed;
    return removed;
}

bool ChildListNode::hasNode(const NodePtr& node) const {
    return node.get() == this || anyHolds(_children, node);
}

void ChildListNode::simplify() {
    for (auto& child : _children)
        child->simplify();
}

// Removes a direct child only and does nothing if it is not here; removeNode() is the one that
// goes deeper.
void ChildListNode::dropChild(const NodePtr& child) {
    if (!contains(_children, child)) return;
    std::erase(_children, child);
    child->removeEndCallback(this);
}

// --- SequentialNode -------------------------------------------------------------------------------

std::shared_ptr<SequentialNode> SequentialNode::create(std::vector<NodePtr> nodes) {
    std::shared_ptr<SequentialNode> sequence(new SequentialNode());
    for (auto& node : nodes)
        sequence->addNode(node);
    return sequence;
}

void SequentialNode::listen(const NodePtr& child) {
    // The sequence listens from the moment a child is added, not from its start, and is itself the
    // owner key under which the callback is later removed.
    child->addEndCallback(this, [this](INode& ended) { onChildEnd(ended); });
}

// Null is logged and ignored here, while a parallel node throws. A repeated node is refused
// because onChildEnd finds the position by identity: in a, b, a the end of a would not tell which
// step is next.
void SequentialNode::addNode(const NodePtr& node) {
    if (!node) {
        runtimeErrors().error("A null node is added to a sequential Node : " + toString());
        return;
    }
    refuseSelf(node);
    if (contains(_children, node)) throw IllegalOperationError("Can't add same node twice");
    _children.push_back(node);
    listen(node);
}

// Only the first child is started; the others follow from onChildEnd. An empty sequence ends at
// once, so its parent is not left waiting.
void SequentialNode::start(ISceneController&) {
    if (_children.empty())
        end();
    else
        handToRunner(_children.front());
}

void SequentialNode::onChildEnd(INode& child) {
    auto it =
        std::find_if(_children.begin(), _children.end(), [&](const NodePtr& c) { return c.get() == &child; });
    if (it == _children.end())
        throw IllegalOperationError("This node does not belong to this sequential node");
    // Ending or starting the next child runs outside callbacks that may release this sequence.
    auto keep = self();
    if (++it == _children.end())
        end();
    else
        handToRunner(*it);
}

// The new node takes the old one's position, so the order of steps is kept. A null replacement is
// logged and acts as a removal.
void SequentialNode::replaceNode(const NodePtr& oldNode, const NodePtr& newNode) {
    auto it = std::find(_children.begin(), _children.end(), oldNode);
    if (it != _children.end()) {
        if (!newNode) {
            runtimeErrors().error("A null node is added to a sequential Node : " + toString());
            _children.erase(it);
            oldNode->removeEndCallback(this);
        } else {
            if (contains(_children, newNode)) throw IllegalOperationError("Can't add same node twice");
            *it = newNode;
            // Needed when newNode wraps oldNode. Replacing a in a, c by the sequence a, b leaves a
            // with a listener of the inner sequence; if the outer one still listened as well, the
            // end of a would reach it although a is no longer its child, and onChildEnd would
            // throw.
            oldNode->removeEndCallback(this);
            listen(newNode);
        }
    }
    replaceBelow(_children, oldNode, newNode);
}

std::string SequentialNode::toString() const {
    std::string inner;
    for (const auto& child : _children)
        inner += "->" + child->toString();
    if (!structuralNode()) return inner;
    return label() + " " + std::to_string(uniqueId()) + "<" + inner + "> ";
}

// --- ParallelNode ---------------------------------------------------------------------------------

std::shared_ptr<ParallelNode> ParallelNode::create(std::vector<NodePtr> nodes) {
    std::shared_ptr<ParallelNode> parallel(new ParallelNode());
    for (auto& node : nodes)
        parallel->addNode(node);
    return parallel;
}

void ParallelNode::addNode(const NodePtr& node) {
    refuseSelf(node);
    if (!node) throw IllegalOperationError("A null node is added to a parallel node");
    _children.push_back(node);
}

void ParallelNode::start(ISceneController&) {
    if (_children.empty()) {
        end();
        return;
    }
    // A child may end while it is being handed over, which can end this node and release it before
    // the loop is done. The loop also walks a copy of the children.
    auto keep = self();
    for (auto children = _children; auto& child : children) {
        // Listening starts here and not in addNode, so replaceNode and simplify can swap children
        // beforehand without moving any callbacks.
        child->addEndCallback(this, [this](INode& ended) { onChildEnd(ended); });
        handToRunner(child);
    }
}

void ParallelNode::onChildEnd(INode& child) {
    if (std::none_of(_children.begin(), _children.end(), [&](const NodePtr& c) { return c.get() == &child; }))
        throw IllegalOperationError("This node does not belong to this parallel node");
    // Counts ends against the current size of the list, so children must not be added or removed
    // once the node has started. With three children, the third end closes it.
    if (++_endedCount == _children.size()) end();
}

void ParallelNode::replaceNode(const NodePtr& oldNode, const NodePtr& newNode) {
    for (auto& child : _children)
        if (child == oldNode) child = newNode;
    replaceBelow(_children, oldNode, newNode);
}

// Children are simplified first, so one level of splicing is enough: in [a, [b, [c, d]]] the inner
// node becomes [b, c, d] and this one [a, b, c, d]. The inner parallel node drops out of the list.
void ParallelNode::simplify() {
    ChildListNode::simplify();
    std::vector<NodePtr> flat;
    for (auto& child : _children) {
        if (auto inner = std::dynamic_pointer_cast<ParallelNode>(child)) {
            auto nested = inner->childNodes();
            flat.insert(flat.end(), nested.begin(), nested.end());
        } else {
            flat.push_back(child);
        }
    }
    _children = std::move(flat);
}

std::string ParallelNode::toString() const {
    std::string inner;
    for (std::size_t i = 0; i < _children.size(); ++i)
        inner += (i ? "|" : "") + _children[i]->toString();
    if (!structuralNode()) return inner;
    return label() + " " + std::to_string(uniqueId()) + "[" + inner + "] ";
}

// --- JoinNode -------------------------------------------------------------------------------------

std::shared_ptr<JoinNode> JoinNode::create(std::vector<NodePtr> members) {
    std::shared_ptr<JoinNode> join(new JoinNode());
    for (auto& member : members)
        join->addNode(member);
    return join;
}

JoinNode::~JoinNode() {
    // Members are held weakly, so only those still alive have a callback to take off.
    for (auto& member : _members)
        if (auto node = member.node.lock()) node->removeEndCallback(this);
}

// Returns the living members only, so the list can be shorter than _members.
std::vector<NodePtr> JoinNode::childNodes() const {
    std::vector<NodePtr> alive;
    for (const auto& member : _members)
        if (auto node = member.node.lock()) alive.push_back(node);
    return alive;
}

// A member destroyed after it ended is not lost, since its id stays in _endedMembers. One
// destroyed before ending is, because its end can no longer be reported.
bool JoinNode::hasLostMember() const {
    return std::any_of(_members.begin(), _members.end(), [&](const Member& m) {
        return m.node.expired() &&
               std::find(_endedMembers.begin(), _endedMembers.end(), m.id) == _endedMembers.end();
    });
}

void JoinNode::addNode(const NodePtr& node) {
    if (!node) throw IllegalOperationError("A null node is added to a join node");
    // The raw pointer serves as an id that still identifies the member after the weak reference
    // has expired.
    _members.push_back({node.get(), node});
    node->addEndCallback(this, [this](INode& ended) { onMemberEnd(ended); });
}

// Starts no member; they run from their own places in the tree. If all have ended already, or
// there are none, the join ends right here.
void JoinNode::start(ISceneController&) {
    _started = true;
    endIfDone();
}

// Ends are recorded even before the join starts. With members a and b, if a ends early, start()
// finds one of two and waits, and the end of b then closes the join.
void JoinNode::onMemberEnd(INode& member) {
    if (std::none_of(_members.begin(), _members.end(), [&](const Member& m) { return m.id == &member; }))
        throw IllegalOperationError("Ending a node not contained in the join");
    if (std::find(_endedMembers.begin(), _endedMembers.end(), &member) != _endedMembers.end()) return;
    _endedMembers.push_back(&member);
    endIfDone();
}

void JoinNode::endIfDone() {
    if (_started && _endedMembers.size() >= _members.size()) end();
}

void JoinNode::replaceNode(const NodePtr& oldNode, const NodePtr& newNode) {
    const auto members = childNodes();
    if (contains(members, oldNode)) {
        // Dropping the old member also forgets that it ended, so the new one has to end itself. It
        // is appended at the back, which does not matter because a join waits for all members in
        // any order.
        dropChild(oldNode);
        if (newNode) addNode(newNode);
    }
    replaceBelow(childNodes(), oldNode, newNode);
}

void JoinNode::dropChild(const NodePtr& child) {
    const auto before = _members.size();
    std::erase_if(_members, [&](const Member& m) { return m.id == child.get(); });
    if (_members.size() == before) return;
    child->removeEndCallback(this);
    // The ended list must shrink with the members. Of a and b, with a ended and then dropped, a
    // leftover entry would make one end against one member, and the join would count as done while
    // b is still running.
    std::erase(_endedMembers, child.get());
}

std::string JoinNode::toString() const {
    std::string inner;
    const auto members = childNodes();
    // Prints ids, not the members' full text, as their content belongs to the place that owns
    // them.
    for (std::size_t i = 0; i < members.size(); ++i)
        inner += (i ? "%" : "") + std::to_string(members[i]->uniqueId());
    if (!structuralNode()) return inner;
    return label() + " " + std::to_string(uniqueId()) + "{" + inner + "} ";
}

// --- ScriptTreeBuilder ----------------------------------------------------------------------------

void ScriptTreeBuilder::addNode(std::int32_t time, const NodePtr& node) {
    auto it = _nodes.find(time);
    if (it == _nodes.end())
        _nodes.emplace(time, node);
    else if (auto parallel = std::dynamic_pointer_cast<ParallelNode>(it->second))
        parallel->addNode(node);
    else
        it->second = ParallelNode::create({it->second, node});
}

void ScriptTreeBuilder::addNodeAfter(const NodePtr& a, const NodePtr& b) {
    if (!hasNode(a)) return;
    // The sequence already contains a when it is put in a's place, so the replacement must not
    // descend into it. If a occurs in several places, each of them gets the same sequence object.
    replaceNode(a, SequentialNode::create({a, b}));
}

bool ScriptTreeBuilder::removeNode(const NodePtr& node) {
    bool removed = false;
    for (auto it = _nodes.begin(); it != _nodes.end();) {
        if (it->second == node) {
            it = _nodes.erase(it);
            removed = true;
        } else {
            removed = it->second->removeNode(node) || removed;
            ++it;
        }
    }
    return removed;
}

bool ScriptTreeBuilder::hasNode(const NodePtr& node) const {
    return std::any_of(_nodes.begin(), _nodes.end(), [&](const auto& entry) {
        return entry.second == node || entry.second->hasNode(node);
    });
}

void ScriptTreeBuilder::replaceNode(const NodePtr& oldNode, const NodePtr& newNode) {
    for (auto& [time, node] : _nodes) {
        // Keeps the old entry so that the search goes on below it after the swap, and not inside
        // newNode.
        NodePtr previous = node;
        if (node == oldNode) node = newNode;
        if (previous != newNode) previous->replaceNode(oldNode, newNode);
    }
}

namespace {

// Drops a direct child that is also found below a sibling, keeping the deeper place. From [a, S],
// where S is a sequence of a and b, only S remains, so a is not started both by the parent and by
// S.
void cleanList(INode& owner) {
    const auto list = owner.childNodes();
    std::vector<NodePtr> marked;
    for (const auto& child : list) {
        const bool heldBySibling = std::any_of(list.begin(), list.end(), [&](const NodePtr& other) {
            // A node reports itself in hasNode(), so without the first test every child would
            // count as held by a sibling.
            return other != child && other->hasNode(child);
        });
        if (heldBySibling) marked.push_back(child);
        cleanList(*child);
    }
    for (const auto& node : marked)
        owner.dropChild(node);
}

} // namespace

// Compares nodes only within the tree of one time entry; a node stored under two different times
// is left in both.
void ScriptTreeBuilder::removeDuplicatedNodes() {
    for (auto& [time, node] : _nodes)
        cleanList(*node);
}

void ScriptTreeBuilder::simplify() {
    for (auto& [time, node] : _nodes)
        node->simplify();
}

// Each entry becomes a wait of its time followed by its node, and all these sequences run in
// parallel: entries at 0 and 500 give two branches, the second waiting with 500 first. The stored
// nodes are simplified in place. Duplicates are not removed and checkTree is not run here.
NodePtr ScriptTreeBuilder::generateNode() {
    simplify();
    auto result = ParallelNode::create();
    for (auto& [time, node] : _nodes)
        result->addNode(
            SequentialNode::create({ActionNode::create(std::make_shared<WaitAction>(time)), node}));
    return result;
}

std::string ScriptTreeBuilder::toString() const {
    std::string out = "ScriptTreeBuilder ";
    for (const auto& [time, node] : _nodes)
        out += "\n At " + std::to_string(time) + " Node : [ " + node->toString() + " ]";
    return out;
}

// --- checkTree ------------------------------------------------------------------------------------

namespace {

// The start and end of every node as events, each with what must have happened before it: a start
// needs any one of its triggers, an end needs all of its requirements.
struct Happening {
    // Both sets only grow, which is why the loop in checkTree comes to a stop.
    std::set<const INode*> started, ended;
};

// For a sequence S of a and b, a can start once S has started, b once a has ended, and S can end
// once b has ended. An action is assumed to end after it starts and to fire the events it has
// bindings for.
struct Graph {
    std::map<const INode*, std::vector<std::pair<const INode*, bool>>> startTriggers; // (node, its end?)
    std::map<const INode*, std::vector<std::pair<const INode*, bool>>> endNeeds;
    std::set<const INode*> roots, seen;
    std::map<const INode*, NodePtr> all;

    void walk(const NodePtr& node) {
        // A node reached by several paths is expanded once, which also stops the walk on loops.
        // Its start triggers are recorded by each parent before this test, so none of them is
        // missed.
        if (!seen.insert(node.get()).second) return;
        all[node.get()] = node;
        auto& needs = endNeeds[node.get()];
        // Every node must have started before it can end.
        needs.emplace_back(node.get(), false);
        if (auto action = std::dynamic_pointer_cast<ActionNode>(node)) {
            for (const auto& [id, bound] : action->bindings()) {
                startTriggers[bound.get()].emplace_back(node.get(), false);
                walk(bound);
            }
        } else if (std::dynamic_pointer_cast<SequentialNode>(node)) {
            const auto children = node->childNodes();
            for (std::size_t i = 0; i < children.size(); ++i) {
                startTriggers[children[i].get()].emplace_back(i == 0 ? node.get() : children[i - 1].get(),
                                                              i != 0);
                walk(children[i]);
            }
            if (!children.empty()) needs.emplace_back(children.back().get(), true);
        } else if (std::dynamic_pointer_cast<ParallelNode>(node)) {
            for (const auto& child : node->childNodes()) {
                startTriggers[child.get()].emplace_back(node.get(), false);
                needs.emplace_back(child.get(), true);
                walk(child);
            }
        } else if (auto join = std::dynamic_pointer_cast<JoinNode>(node)) {
            if (join->hasLostMember()) needs.emplace_back(nullptr, true); // can never be met
            for (const auto& member : node->childNodes()) {
                // Members are needed for the end but get no start trigger from the join. One that
                // nothing else starts therefore keeps the join from ending.
                needs.emplace_back(member.get(), true);
                walk(member);
            }
        }
    }
};

} // namespace

std::optional<std::string> checkTree(const ScriptTreeBuilder& tree) {
    Graph graph;
    for (const auto& [time, node] : tree.nodes()) {
        if (time < 0) continue; // never started by the runner; only a join waiting on it can hang
        graph.roots.insert(node.get());
        graph.walk(node);
    }
    // Repeats until a full pass adds nothing, as the map is ordered by address and not by
    // dependency, so a node may be visited before the one it waits for.
    Happening happened;
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto& [raw, node] : graph.all) {
            if (!happened.started.count(raw)) {
                // Starts false because one trigger is enough; without a trigger, only a root can
                // start. The end check below starts true because each need must be met.
                bool can = graph.roots.count(raw) > 0;
                for (const auto& [other, isEnd] : graph.startTriggers[raw])
                    can = can || (isEnd ? happened.ended.count(other) : happened.started.count(other));
                if (can) changed = happened.started.insert(raw).second || changed;
            }
            if (!happened.ended.count(raw)) {
                bool can = true;
                for (const auto& [other, isEnd] : graph.endNeeds[raw])
                    can = can && (isEnd ? happened.ended.count(other) : happened.started.count(other));
                if (can) changed = happened.ended.insert(raw).second || changed;
            }
        }
    }
    // Reports the first node found in address order, so with several stuck nodes the one named can
    // differ between runs, and it may be a parent that only waits for the real cause below it.
    for (const auto& [raw, node] : graph.all) {
        if (!happened.started.count(raw)) {
            // A node that nothing starts is only a fault when a join waits for it.
            continue;
        }
        if (!happened.ended.count(raw))
            return "the node " + std::to_string(raw->uniqueId()) + " can never end";
    }
    return std::nullopt;
}

} // namespace brellum::resolution
