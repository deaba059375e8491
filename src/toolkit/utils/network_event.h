#pragma once
// One decoded server message, raised to the modules under an event name. The command mapped to
// that name reads the record as the class the handler named; asking for another class throws.

#include "platform/events.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>

namespace brellum::toolkit {

class NetworkMessageEvent : public platform::Event {
public:
    template <class Record>
    NetworkMessageEvent(platform::EventType<NetworkMessageEvent> type, std::shared_ptr<const Record> message,
                        std::string className)
        : Event(type)
        , _record(std::move(message))
        , _class(typeid(Record))
        , _className(std::move(className)) {
        if (!_record) throw std::logic_error("message null should be of type " + _className);
    }

    template <class Record> const Record& message() const {
        if (_class != std::type_index(typeid(Record)))
            throw std::logic_error("message of type " + _className + " should be of type " +
                                   typeid(Record).name());
        return *static_cast<const Record*>(_record.get());
    }
    template <class Record> bool holds() const { return _class == std::type_index(typeid(Record)); }
    const std::string& messageClassName() const { return _className; }

    /// Raised once and delivered by reference; never copied.
    std::unique_ptr<Event> clone() const override {
        throw std::logic_error("NetworkMessageEvents MUST override Clone");
    }

private:
    std::shared_ptr<const void> _record;
    std::type_index _class;
    std::string _className;
};

/// A property of an observable scene model changed; `property` is the model's own id.
struct PropertyChangedEvent : platform::Event {
    static constexpr platform::EventType<PropertyChangedEvent> PROPERTY_CHANGED{
        "com.zizivazadadir.nexplay.utils.event.PropertyChangedEvent.PROPERTY_CHANGED"};
    explicit PropertyChangedEvent(int property, bool bubbles = false, bool cancelable = false)
        : Event(PROPERTY_CHANGED, bubbles, cancelable)
        , property(property) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<PropertyChangedEvent>(property); }
    std::string toString() const override {
        return Event::toString() + " property = " + std::to_string(property);
    }
    const int property;
};

} // namespace brellum::toolkit
