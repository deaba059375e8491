#pragma once
// The build state of one script and the base of every action builder. A builder stands for the
// action node it fills; it is built and placed in the tree when the next authoring call flushes.

#include "resolution/script/actions.h"
#include "resolution/script/tree.h"

#include <memory>
#include <string>
#include <vector>

namespace brellum::resolution {

class IActionBuilder;

class IScriptContext {
public:
    virtual ~IScriptContext() = default;
    virtual const std::string& name() const = 0;
    virtual void setName(std::string name) = 0;
    virtual ScriptTreeBuilder& tree() = 0;
    virtual std::shared_ptr<INodeProxy> lastBuilt() const = 0;
    virtual void setLastBuilt(std::shared_ptr<INodeProxy> proxy) = 0;
    /// The pending builder that was there is dropped without being placed.
    virtual void pushActionBuilder(std::shared_ptr<INodeProxy> proxy) = 0;
    /// The flush: places the pending builder under the key or in the open then-node.
    virtual void buildCurrentAction(std::int32_t time) = 0;
    virtual void simplify() = 0;
    virtual void resetLastTimedAction() = 0;
    /// Opens a then-node behind the last built node.
    virtual void setCurrentReferenceAction() = 0;
};

class ScriptContext : public IScriptContext {
public:
    const std::string& name() const override { return _name; }
    void setName(std::string name) override { _name = std::move(name); }
    ScriptTreeBuilder& tree() override { return *_tree; }
    std::shared_ptr<ScriptTreeBuilder> sharedTree() const { return _tree; }
    std::shared_ptr<INodeProxy> lastBuilt() const override { return _lastBuilt; }
    void setLastBuilt(std::shared_ptr<INodeProxy> proxy) override { _lastBuilt = std::move(proxy); }
    void pushActionBuilder(std::shared_ptr<INodeProxy> proxy) override { _pending = std::move(proxy); }
    void buildCurrentAction(std::int32_t time) override;
    void simplify() override;
    void resetLastTimedAction() override;
    void setCurrentReferenceAction() override;

private:
    std::shared_ptr<ScriptTreeBuilder> _tree = std::make_shared<ScriptTreeBuilder>();
    std::shared_ptr<INodeProxy> _pending, _lastBuilt;
    std::shared_ptr<ParallelNode> _thenNode;
    std::string _name;
};

class IActionBuilder : public INodeProxy {
public:
    virtual std::shared_ptr<ActionNode> buildNode(IScriptContext* context) = 0;
};

class BaseActionBuilder : public IActionBuilder, public std::enable_shared_from_this<BaseActionBuilder> {
public:
    BaseActionBuilder();
    NodePtr nodeRef() override { return _node; }
    const std::shared_ptr<ActionNode>& actionNode() const { return _node; }
    /// A new action from the current options; every concrete builder overrides it.
    virtual std::shared_ptr<IAction> build();
    std::shared_ptr<ActionNode> buildNode(IScriptContext* context) override;
    BaseActionBuilder& on(const ActionEventKey& key);
    /// Binds the nodes to the key of the last `on` and builds again; a braced list keeps the order.
    BaseActionBuilder& run(std::initializer_list<std::shared_ptr<INodeProxy>> nodes);
    const std::vector<std::pair<std::shared_ptr<INodeProxy>, ActionEventKey>>& eventActions() const {
        return _bindings;
    }

protected:
    const std::vector<ActionEventKey>& namedEvents() const { return _namedEvents; }

private:
    std::shared_ptr<ActionNode> _node;
    std::vector<std::pair<std::shared_ptr<INodeProxy>, ActionEventKey>> _bindings;
    IScriptContext* _context = nullptr;
    std::optional<ActionEventKey> _currentEvent;
    std::vector<ActionEventKey> _namedEvents;
};

class WaitActionBuilder : public BaseActionBuilder {
public:
    explicit WaitActionBuilder(std::int32_t duration, bool realTime = false)
        : _duration(duration)
        , _realTime(realTime) {}
    std::shared_ptr<IAction> build() override { return std::make_shared<WaitAction>(_duration, _realTime); }

private:
    std::int32_t _duration;
    bool _realTime;
};

class EndActionBuilder : public BaseActionBuilder {
public:
    std::shared_ptr<IAction> build() override { return std::make_shared<EndAction>(); }
};

class SetSlowMotionBuilder : public BaseActionBuilder {
public:
    explicit SetSlowMotionBuilder(double factor)
        : _factor(factor) {}
    SetSlowMotionBuilder& gameOnly() {
        _gameOnly = true;
        return *this;
    }
    std::shared_ptr<IAction> build() override { return std::make_shared<SetSlowMotion>(_factor, _gameOnly); }

private:
    double _factor;
    bool _gameOnly = false;
};

} // namespace brellum::resolution
