/*
 * Runs the life of screens. A module builds and starts its own context after construction, swaps
 * sub-views when that context raises a DisplayViewEvent, and hands the context to the loop once
 * disposed. The displayer swaps whole screens in a layer that exists only after it has reached the
 * stage. Both dispose paths move the owned pointer out before tearing it down, so a nested call
 * finds nothing left to dispose.
 */
#include "platform/modules.h"

#include "platform/loop.h"

#include <stdexcept>

namespace brellum::platform {

BaseModule::BaseModule(Injector& parent, ContextFactory makeContext)
    : _parent(parent)
    , _makeContext(std::move(makeContext)) {}

BaseModule::~BaseModule() {
    if (_context) _context->dispose();
}

void BaseModule::postConstruct() {
    // The module must already be owned by a shared_ptr, so this cannot run from the constructor.
    auto self = std::static_pointer_cast<BaseModule>(shared_from_this());
    _context = _makeContext(_parent, *this);
    _context->setContextView(self);
    _listeners += _context->dispatcher.on(DisplayViewEvent::EVENT, [this](Event& e) {
        displayView(static_cast<DisplayViewEvent&>(e).viewType);
    });
    bool started = false;
    _listeners += _context->dispatcher.on(Context::STARTUP_COMPLETE, [&started](Event&) { started = true; });
    _listeners += _context->dispatcher.on(Context::SHUTDOWN, [this](Event&) {
        removeChildren();
        _currentView.reset();
        _currentViewType = 0;
        shutdown();
    });
    _context->startup();
    // Called after startup() has returned, not from inside the event; a completion announced later
    // does not lead here.
    if (started) startupComplete();
}

void BaseModule::displayView(std::uint32_t type) {
    if (_currentView) {
        if (_currentView->parent() == this) removeChild(*_currentView);
        _currentView.reset();
        _currentViewType = 0;
    }
    auto found = _views.find(type);
    // The old view is gone by now, so an unknown type leaves the module empty with type 0.
    if (found == _views.end() || !_context || _context->disposed()) return;
    _currentView = found->second(_context->injector);
    _currentViewType = type;
    addChild(_currentView);
}

void BaseModule::dispose() {
    _makeContext = nullptr;
    if (!_context) return;
    auto context = std::move(_context);
    context->dispose();
    // Kept until the context is disposed, so that a SHUTDOWN raised meanwhile still removes the
    // children.
    _listeners.clear();
    // The context may be disposed from one of its own commands; its memory goes at the turn's end.
    if (auto* loop = Scheduler::current()) loop->release(std::shared_ptr<Context>(std::move(context)));
}

void AppViewDisplayer::disposeView() {
    auto old = std::move(_currentView);
    _currentViewType = 0;
    if (!old) return;
    preDisposeView(*old);
    if (old->parent() == _mainLayer.get()) _mainLayer->removeChild(*old);
    if (auto* module = dynamic_cast<Disposable*>(old.get())) module->dispose();
    if (auto* loop = Scheduler::current()) loop->release(std::move(old));
}

AppViewDisplayer::AppViewDisplayer(Injector& injector, const ViewDescriptors& descriptors)
    : _injector(injector)
    , _descriptors(descriptors) {
    _waitStage = on(DisplayEvent::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target != this) return;
        _waitStage.reset();
        firstOnStage();
    });
}

void AppViewDisplayer::firstOnStage() {
    _mainLayer = std::make_shared<Sprite>();
    _mainLayer->name = "mainLayer";
    // Index 0 puts it beneath children added earlier.
    addChildAt(_mainLayer, 0);
    initAdditionalLayers();
    initAdditionalViews();
}

void AppViewDisplayer::displayView(std::uint32_t type, bool force) {
    if (!_mainLayer) throw std::logic_error("screens can be shown once the displayer is on the stage");
    if (_currentView && type == _currentViewType && !force) return;
    // Checked before anything changes: a request for a screen the table lacks leaves the current
    // screen up and working.
    auto descriptor = _descriptors.find(type);
    if (descriptor == _descriptors.end())
        throw std::invalid_argument("no screen of type " + std::to_string(type));
    // The qualified call bypasses overrides of disposeView() during a switch.
    AppViewDisplayer::disposeView();
    preConstructView(descriptor->second);
    // Set before the screen is built, so code run by its construction already reads the new type.
    _currentViewType = type;
    _currentView = descriptor->second.make(_injector);
    _mainLayer->addChild(_currentView);
    postConstructView(*_currentView);
}

} // namespace brellum::platform
