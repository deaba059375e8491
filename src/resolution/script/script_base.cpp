#include "resolution/script/script_base.h"

namespace brellum::resolution {

void ScriptBase::pushActionBuilder(std::shared_ptr<INodeProxy> proxy) {
    buildCurrentActionBuilder();
    _context->pushActionBuilder(std::move(proxy));
}

std::shared_ptr<WaitActionBuilder> ScriptBase::waitOn(std::int32_t ms, bool realTime) {
    auto builder = push<WaitActionBuilder>(ms, realTime);
    then();
    return builder;
}

void ScriptBase::then() {
    buildCurrentActionBuilder();
    _context->setCurrentReferenceAction();
}

void ScriptBase::at(std::int32_t time) {
    buildCurrentActionBuilder();
    _currentTime = time;
    _context->resetLastTimedAction();
}

std::shared_ptr<EndActionBuilder> ScriptBase::end() {
    auto builder = push<EndActionBuilder>();
    buildCurrentActionBuilder();
    return builder;
}

std::shared_ptr<SetSlowMotionBuilder> ScriptBase::slow(double factor) {
    return push<SetSlowMotionBuilder>(factor);
}

} // namespace brellum::resolution
