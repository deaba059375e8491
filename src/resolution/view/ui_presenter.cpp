/*
 * Holds the overlay's clips in one container inside the given view and cuts them to the display
 * area when that area clips. The constructor adds the container and its mask, and each resize
 * builds the mask again from the current size. After destroy the container pointer is null, which
 * is how the other methods tell that the overlay has gone.
 */
#include "resolution/view/ui_presenter.h"

#include "resolution/script/errors.h"
#include "resolution/view/screen_illustrations.h"

#include <string>
#include <utility>

namespace brellum::resolution {

UIPresenter::UIPresenter(const IClipRegistry& registry,
                         std::shared_ptr<platform::DisplayObjectContainer> view, ISizeProvider& sizeProvider)
    : _registry(&registry)
    , _view(std::move(view))
    , _size(&sizeProvider) {
    registerOverlayClasses();
    _view->addChild(_clips);
    setClipping();
    _resize = _size->on(platform::DisplayEvent::RESIZE, [this](platform::Event&) { setClipping(); });
}

const IClipRegistry& UIPresenter::registry() const {
    if (!_registry) throw IllegalStateError("The overlay is destroyed");
    return *_registry;
}

void UIPresenter::destroy() {
    _resize.reset();
    _registry = nullptr;
    _view.reset();
    _clips.reset();
    _size = nullptr;
}

void UIPresenter::reset() {
    if (!_clips) return;
    // Takes off the clips but keeps the container in the view, ready for new ones.
    _clips->removeChildren();
    setClipping();
}

void UIPresenter::addSprite(std::shared_ptr<platform::DisplayObject> sprite, std::int32_t align) {
    if (!_clips) throw IllegalStateError("The overlay is destroyed");
    if (align == ALIGN_TOPLEFT) {
        sprite->x = sprite->y = 0;
    } else if (align == ALIGN_CENTER) {
        // The clip's origin goes to the middle: in an area of 1000 by 600 it lands at (500, 300).
        // This is done once, and a later resize does not move it.
        sprite->x = _size->width() / 2;
        sprite->y = _size->height() / 2;
    } else {
        throw IllegalOperationError("Valeur d'alignement inconnue, align = " + std::to_string(align));
    }
    _clips->addChild(std::move(sprite));
}

void UIPresenter::removeSprite(platform::DisplayObject& sprite) {
    // A clip that sits elsewhere, or a call after destroy, is ignored.
    if (_clips && sprite.parent() == _clips.get()) _clips->removeChild(sprite);
}

// The mask lies in the view beside the clips' container, which it masks: as a sibling it is not
// drawn, it only cuts what lies outside the display area.
void UIPresenter::setClipping() {
    if (std::shared_ptr<platform::DisplayObject> old = _clips->mask) {
        // The local pointer keeps the old mask alive until it is out of the view as well.
        _clips->mask = nullptr;
        _view->removeChild(*old);
    }
    if (!_size->clip()) return;
    auto mask = std::make_shared<platform::Shape>();
    mask->graphics.beginFill(0x000000, 1);
    mask->graphics.drawRect(0, 0, _size->width(), _size->height());
    mask->graphics.endFill();
    _view->addChild(mask);
    _clips->mask = std::move(mask);
}

} // namespace brellum::resolution
