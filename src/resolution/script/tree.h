#pragma once
// A script is a tree of nodes held under time keys. Action nodes run one action each; sequential
// nodes run their children one after another, parallel nodes all at once, and join nodes wait for
// nodes that stand elsewhere in the tree. Nodes are shared: a node lives while anything holds it.

#include "resolution/script/contracts.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::resolution {

class INode;
using NodePtr = std::shared_ptr<INode>;

/// Anything that stands for a node: a node itself, or the builder that fills an action node.
class INodeProxy {
public:
    virtual ~INodeProxy() = default;
    virtual NodePtr nodeRef() = 0;
};

class INode : public INodeProxy {
public:
    using RunNodeCallback = std::function<void(const NodePtr&)>;
    using NodeCallback = std::function<void(INode&)>;

    virtual int uniqueId() const = 0;
    /// The node's own child list; empty for a node kind without one.
    virtual std::vector<NodePtr> childNodes() const = 0;
    /// How this node and the nodes below it have nodes run.
    virtual void setRunNodeCallback(RunNodeCallback callback) = 0;
    /// End callbacks are keyed by their owner, so that the owner can remove the one it added.
    virtual void addEndCallback(const void* owner, NodeCallback callback) = 0;
    virtual void removeEndCallback(const void* owner) = 0;
    virtual void addRunCallback(const void* owner, NodeCallback callback) = 0;
    virtual void removeRunCallback(const void* owner) = 0;
    virtual bool removeNode(const NodePtr& node) = 0;
    virtual bool hasNode(const NodePtr& node) const = 0;
    virtual void replaceNode(const NodePtr& oldNode, const NodePtr& newNode) = 0;
    virtual void simplify() = 0;
    virtual void run(ISceneController& sceneController) = 0;
    virtual std::string toString() const = 0;
    virtual bool structuralNode() const = 0;
    virtual void setStructuralNode(bool structural) = 0;
    virtual const std::string& label() const = 0;
    virtual void setLabel(std::string label) = 0;
    /// Whether the node has reported its end.
    virtual bool ended() const = 0;
    /// Takes the child out of this node's own list only, and stops listening to its end.
    virtual void dropChild(const NodePtr&) {}
};

class AbstractNode : public INode, public std::enable_shared_from_this<AbstractNode> {
public:
    int uniqueId() const override { return _uniqueId; }
    std::vector<NodePtr> childNodes() const override { return {}; }
    NodePtr nodeRef() override { return shared_from_this(); }
    void setRunNodeCallback(RunNodeCallback callback) override { _runNodeCallback = std::move(callback); }
    bool structuralNode() const override { return _structural; }
    void setStructuralNode(bool structural) override { _structural = structural; }
    const std::string& label() const override { return _label; }
    void setLabel(std::string label) override { _label = std::move(label); }
    void addEndCallback(const void* owner, NodeCallback callback) override;
    void removeEndCallback(const void* owner) override;
    void addRunCallback(const void* owner, NodeCallback callback) override;
    void removeRunCallback(const void* owner) override;
    /// Checks the run-node callback, calls the run callbacks, then `start`.
    void run(ISceneController& sceneController) final;
    bool ended() const override { return _ended; }

protected:
    AbstractNode();
    virtual void start(ISceneController& sceneController) = 0;
    /// Calls every end callback with the node, in registration order.
    void end();
    void handToRunner(const NodePtr& node);
    const RunNodeCallback& runNodeCallback() const { return _runNodeCallback; }
    std::shared_ptr<AbstractNode> self() { return shared_from_this(); }

private:
    using Callbacks = std::vector<std::pair<const void*, NodeCallback>>;
    static void add(Callbacks& list, const void* owner, NodeCallback callback);
    int _uniqueId;
    bool _structural = false;
    bool _ended = false;
    std::string _label;
    RunNodeCallback _runNodeCallback;
    Callbacks _endCallbacks, _runCallbacks;
};

class ActionNode : public AbstractNode {
public:
    static std::shared_ptr<ActionNode> create(std::shared_ptr<IAction> action = nullptr);
    ~ActionNode() override;

    const std::shared_ptr<IAction>& action() const { return _action; }
    void setAction(std::shared_ptr<IAction> action);
    /// Binds a node to a key's id; several nodes on one id run in parallel.
    void addNodeOnEvent(const ActionEventKey& key, const NodePtr& node);
    void clearNodesOnEvent() { _bindings.clear(); }
    const std::map<std::string, NodePtr>& bindings() const { return _bindings; }

    void setRunNodeCallback(RunNodeCallback callback) override;
    bool removeNode(const NodePtr& node) override;
    bool hasNode(const NodePtr& node) const override;
    void replaceNode(const NodePtr& oldNode, const NodePtr& newNode) override;
    void simplify() override;
    std::string toString() const override;

protected:
    ActionNode();
    void start(ISceneController& sceneController) override;

private:
    void onActionEvent(const ActionEventKey& key);
    std::shared_ptr<IAction> _action;
    std::map<std::string, NodePtr> _bindings;
    int _actionNumber;
};

/// A node that owns an ordered list of children: what the sequential and parallel nodes share in
/// how they hand on callbacks and search, remove or drop nodes below them.
class ChildListNode : public AbstractNode {
public:
    ~ChildListNode() override;
    std::vector<NodePtr> childNodes() const override { return _children; }
    void setRunNodeCallback(RunNodeCallback callback) override;
    bool removeNode(const NodePtr& node) override;
    bool hasNode(const NodePtr& node) const override;
    void simplify() override;
    void dropChild(const NodePtr& child) override;

protected:
    ChildListNode() = default;
    /// Throws "Recursive sequence" when the node is this one itself.
    void refuseSelf(const NodePtr& node) const;
    std::vector<NodePtr> _children;
};

class SequentialNode : public ChildListNode {
public:
    static std::shared_ptr<SequentialNode> create(std::vector<NodePtr> nodes = {});

    /// Throws "Recursive sequence" for itself and "Can't add same node twice" for a child; a null
    /// node is logged and skipped.
    void addNode(const NodePtr& node);
    void replaceNode(const NodePtr& oldNode, const NodePtr& newNode) override;
    std::string toString() const override;

protected:
    SequentialNode() = default;
    void start(ISceneController& sceneController) override;

private:
    void listen(const NodePtr& child);
    void onChildEnd(INode& child);
};

class ParallelNode : public ChildListNode {
public:
    static std::shared_ptr<ParallelNode> create(std::vector<NodePtr> nodes = {});

    /// Throws "Recursive sequence" for itself; a node may be added twice.
    void addNode(const NodePtr& node);
    void replaceNode(const NodePtr& oldNode, const NodePtr& newNode) override;
    void simplify() override;
    std::string toString() const override;

protected:
    ParallelNode() = default;
    void start(ISceneController& sceneController) override;

private:
    void onChildEnd(INode& child);
    std::size_t _endedCount = 0;
};

/// Waits for the end of its members, which stand elsewhere in the tree and are never run by it.
/// It ends once every member has ended and it has been run itself, so that its parent never moves
/// on before reaching it; a join without members ends when it runs. It does not own its members:
/// what places them in the tree does, so that a join on its own ancestor makes no cycle.
class JoinNode : public AbstractNode {
public:
    static std::shared_ptr<JoinNode> create(std::vector<NodePtr> members = {});
    ~JoinNode() override;

    void addNode(const NodePtr& node);
    /// The members still alive.
    std::vector<NodePtr> childNodes() const override;
    /// A member that nothing held any more: it can never end, nor can the join.
    bool hasLostMember() const;
    bool removeNode(const NodePtr&) override { return false; }
    bool hasNode(const NodePtr&) const override { return false; }
    void replaceNode(const NodePtr& oldNode, const NodePtr& newNode) override;
    void simplify() override {}
    std::string toString() const override;
    void dropChild(const NodePtr& child) override;

protected:
    JoinNode() = default;
    void start(ISceneController& sceneController) override;

private:
    void onMemberEnd(INode& member);
    void endIfDone();
    struct Member {
        const INode* id;
        std::weak_ptr<INode> node;
    };
    std::vector<Member> _members;
    std::vector<const INode*> _endedMembers;
    bool _started = false;
};

/// The roots of a script by time key (ms of game time after the script's first step).
class ScriptTreeBuilder {
public:
    const std::map<std::int32_t, NodePtr>& nodes() const { return _nodes; }
    void addNode(std::int32_t time, const NodePtr& node);
    /// Puts a sequence of a then b wherever a stands; nothing when a stands nowhere.
    void addNodeAfter(const NodePtr& a, const NodePtr& b);
    bool removeNode(const NodePtr& node);
    bool hasNode(const NodePtr& node) const;
    void replaceNode(const NodePtr& oldNode, const NodePtr& newNode);
    /// A node that stands both in a list and inside a sibling remains only inside the sibling.
    void removeDuplicatedNodes();
    void simplify();
    /// The whole script as one node: a parallel of (game-time wait of the key, node) sequences.
    NodePtr generateNode();
    std::string toString() const;

private:
    std::map<std::int32_t, NodePtr> _nodes;
};

/// Why the tree cannot play to its end, or nothing when it can: a join that waits for a node that
/// can only start after it, two joins that wait for each other, or a member that never starts.
std::optional<std::string> checkTree(const ScriptTreeBuilder& tree);

} // namespace brellum::resolution
