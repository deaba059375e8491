#pragma once
// Frame labels of animation clips turned into events: the label grammar, the engine-wide listener
// registry, and each sprite's table of the labels its clips carry, frame by frame.

#include "platform/display.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::sprites {

class SpindrelSprite;

/// Raised on a sprite; does not bubble.
struct SpindrelEvent : platform::Event {
    static constexpr platform::EventType<SpindrelEvent> SOUND_EVENT{"Sound"};
    static constexpr platform::EventType<SpindrelEvent> EVT_EVENT{"Evt"};
    static constexpr platform::EventType<SpindrelEvent> EVENT_SHOT{"SHOT"};
    static constexpr platform::EventType<SpindrelEvent> EVENT_END{"END"};
    static constexpr platform::EventType<SpindrelEvent> PLAYER_STOP{"STOP"};
    static constexpr platform::EventType<SpindrelEvent> ANIMATION_END{"animation_event_end"};
    static constexpr platform::EventType<SpindrelEvent> ANIMATION_SHOT{"SHOT"};
    static constexpr platform::EventType<SpindrelEvent> ANIMATION_EVENT{"animation_event"};
    static constexpr platform::EventType<SpindrelEvent> RENDER_FAILED{"render_failed"};
    static constexpr platform::EventType<SpindrelEvent> RENDER_SUCCEED{"render_succeed"};
    static constexpr platform::EventType<SpindrelEvent> RENDER_FATHER_SUCCEED{"render_father_succeed"};
    static constexpr platform::EventType<SpindrelEvent> SPRITE_INIT{"sprite_init"};
    static constexpr platform::EventType<SpindrelEvent> SPRITE_INIT_FAILED{"sprite_init_failed"};

    SpindrelEvent(platform::EventType<SpindrelEvent> type, SpindrelSprite* sprite, std::string params = {})
        : Event(type)
        , sprite(sprite)
        , params(std::move(params)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<SpindrelEvent>(*this); }
    SpindrelEvent duplicate() const { return {platform::EventType<SpindrelEvent>(type), sprite, params}; }

    SpindrelSprite* sprite = nullptr;
    std::string params;
};

/// Who hears the clips' labels, registered once for all sprites.
class IArtworkEventHandler {
public:
    virtual ~IArtworkEventHandler() = default;
    virtual void handleArtworkEvent(const std::string& name, const std::string& label,
                                    SpindrelSprite* sprite) = 0;
    /// Stop the sounds played for that entity.
    virtual void removeEntitySound(SpindrelSprite* entity) = 0;
};

/// One recorded label.
struct SpindrelEventInfo {
    std::string type;
    std::string params;
    std::string label;
    std::string animationType; // empty: unset
    int direction = -1;

    /// Cuts at the last "_": the animation type before it, the direction after it.
    void setAnimationName(const std::string& name);
    std::string animationName() const;
    SpindrelEventInfo duplicate() const { return {type, params, {}, {}, -1}; }
};

struct EventListener {
    IArtworkEventHandler* listener = nullptr;
    std::string typesEvents;
};

class SpindrelEventsManager {
public:
    explicit SpindrelEventsManager(SpindrelSprite* sprite)
        : _sprite(sprite) {}

    static void addListener(IArtworkEventHandler* handler, const std::string& kind);
    static void removeListener(IArtworkEventHandler* handler);
    static const std::vector<EventListener>& listeners();
    /// Parses a label; none when it is no event.
    static std::optional<SpindrelEventInfo> parseLabel(const std::string& label);

    void parseLabels(const std::vector<platform::MovieClip::FrameLabel>& labels,
                     const std::string& animationName);
    void dispatchEvents(int frame);
    bool hasUnskippableEvent(int frame) const;
    const std::map<int, std::vector<SpindrelEventInfo>>& table() const { return _table; }

private:
    SpindrelSprite* _sprite;
    std::map<int, std::vector<SpindrelEventInfo>> _table;
};

} // namespace brellum::sprites
