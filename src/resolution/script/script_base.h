#pragma once
// The fluent authoring base of scripts: each call makes a builder pending and flushes the one
// before it, so the order and nesting of the calls decide where each node stands in the tree.
// Lists of steps are braced lists: the calls that make them have side effects.

#include "resolution/script/builders.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace brellum::resolution {

class ScriptBase {
public:
    explicit ScriptBase(std::shared_ptr<IScriptContext> context)
        : _context(std::move(context)) {}
    virtual ~ScriptBase() = default;

protected:
    std::int32_t currentTime() const { return _currentTime; }
    /// Changes the key of later flushes without closing the then-chain.
    void setCurrentTime(std::int32_t time) { _currentTime = time; }
    IScriptContext& context() { return *_context; }

    std::shared_ptr<WaitActionBuilder> wait(std::int32_t ms) { return waitOn(ms, false); }
    std::shared_ptr<WaitActionBuilder> waitRealTime(std::int32_t ms) { return waitOn(ms, true); }
    /// Everything placed afterwards starts when the node placed last ends.
    void then();
    void at(std::int32_t time);
    std::shared_ptr<ParallelNode> group(std::initializer_list<std::shared_ptr<INodeProxy>> nodes) {
        return gather<ParallelNode>(nodes);
    }
    /// `group` over a list made at run time.
    std::shared_ptr<ParallelNode> groupOf(const std::vector<std::shared_ptr<INodeProxy>>& nodes) {
        return gather<ParallelNode>(nodes);
    }
    std::shared_ptr<SequentialNode> sequence(std::initializer_list<std::shared_ptr<INodeProxy>> nodes) {
        return gather<SequentialNode>(nodes);
    }
    /// `sequence` over a list made at run time.
    std::shared_ptr<SequentialNode> sequenceOf(const std::vector<std::shared_ptr<INodeProxy>>& nodes) {
        return gather<SequentialNode>(nodes);
    }
    std::shared_ptr<EndActionBuilder> end();
    std::shared_ptr<SetSlowMotionBuilder> slow(double factor);
    std::shared_ptr<SetSlowMotionBuilder> normalSpeed() { return slow(1); }
    void pushActionBuilder(std::shared_ptr<INodeProxy> proxy);
    void buildCurrentActionBuilder() { _context->buildCurrentAction(_currentTime); }

    /// Makes a builder and pushes it; scripts chain its options on the result.
    template <class B, class... A> std::shared_ptr<B> push(A&&... args) {
        auto builder = std::make_shared<B>(std::forward<A>(args)...);
        pushActionBuilder(builder);
        return builder;
    }

private:
    /// Takes the nodes out of where they stand and pushes them as one new composite, in their order.
    template <class Composite, class Nodes> std::shared_ptr<Composite> gather(const Nodes& nodes) {
        buildCurrentActionBuilder();
        auto composite = Composite::create();
        for (const auto& proxy : nodes) {
            const NodePtr node = proxy->nodeRef();
            _context->tree().removeNode(node);
            composite->addNode(node);
        }
        _context->pushActionBuilder(composite);
        return composite;
    }
    std::shared_ptr<WaitActionBuilder> waitOn(std::int32_t ms, bool realTime);
    std::shared_ptr<IScriptContext> _context;
    std::int32_t _currentTime = 0;
};

} // namespace brellum::resolution
