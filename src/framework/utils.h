#pragma once
// Small shared utilities: colours that can be written as bytes, a deferred call, clip utilities, and
// the entity interfaces through which the sprite engine and the resolution scene meet.

#include "framework/cache.h"
#include "framework/map_point.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brellum::platform {
class DisplayObject;
class DisplayObjectContainer;
} // namespace brellum::platform

namespace brellum::framework {

class Color {
public:
    explicit Color(std::uint32_t color = 0) { setColor(color); }
    virtual ~Color() = default;
    std::uint32_t red = 0, green = 0, blue = 0;

    std::uint32_t color() const { return ((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF); }
    void setColor(std::uint32_t color) {
        red = (color >> 16) & 0xFF;
        green = (color >> 8) & 0xFF;
        blue = color & 0xFF;
    }
    /// Three bytes: red, green, blue.
    virtual std::string writeExternal() const;
    /// Reads what writeExternal wrote from the front of `input`; returns the bytes it used.
    virtual std::size_t readExternal(std::string_view input);
    std::string toString() const;
    void release() { red = green = blue = 0; }
    void adjustDarkness(double amount);
    void adjustLight(double amount);
};

/// A colour that may stand for "none given": users then keep their default colours.
class DefaultableColor : public Color {
public:
    using Color::Color;
    bool isDefault = false;
    std::string writeExternal() const override;
    std::size_t readExternal(std::string_view input) override;
};

/// A function with its arguments, called later.
class Callback {
public:
    template <class F, class... A>
    explicit Callback(F method, A... args)
        : _call([method = std::move(method), ... args = std::move(args)] { method(args...); }) {}
    void exec() const { _call(); }

private:
    std::function<void()> _call;
};

namespace ClipUtils {
/// False when the container, or any container inside it, is a clip of more than one frame.
bool isSingleFrame(const platform::DisplayObject& object);
/// Stops the container and every clip inside it.
void stopAll(platform::DisplayObject& object);
} // namespace ClipUtils

class IEntity {
public:
    virtual ~IEntity() = default;
    virtual std::int32_t id() const = 0;
    virtual void setId(std::int32_t id) = 0;
    virtual MapPoint position() const = 0;
    virtual void setPosition(const MapPoint& position) = 0;
};

class IAnimated {
public:
    virtual ~IAnimated() = default;
    virtual std::uint32_t getDirection() const = 0;
    virtual void setDirection(std::uint32_t direction) = 0;
    virtual std::string getAnimation() const = 0;
    virtual void setAnimation(const std::string& name) = 0;
    virtual void setAnimationAndDirection(const std::string& name, std::uint32_t direction) = 0;
};

class ISubEntityContainer {
public:
    virtual ~ISubEntityContainer() = default;
    virtual void addSubEntity(std::shared_ptr<platform::DisplayObject> object, std::uint32_t category,
                              std::uint32_t slot) = 0;
    virtual std::shared_ptr<platform::DisplayObjectContainer> getSubEntitySlot(std::uint32_t category,
                                                                               std::uint32_t slot) const = 0;
};

class IArtworkEventHandler {
public:
    virtual ~IArtworkEventHandler() = default;
    /// A clip of `sprite` reached a frame label of the handled type.
    virtual void handleArtworkEvent(const std::string& animation, const std::string& parameter,
                                    const std::shared_ptr<platform::DisplayObject>& sprite = nullptr) = 0;
    /// The entity's looping sounds are to stop.
    virtual void removeEntitySound(const IEntity& entity) = 0;
};

namespace OperatingSystem {
inline constexpr const char* WINDOWS = "Windows";
inline constexpr const char* MAC_OS = "Mac OS";
inline constexpr const char* LINUX = "Linux";
} // namespace OperatingSystem

/// The operating system the program runs on, read once.
class SystemManager {
public:
    static const SystemManager& getSingleton();
    /// Reads a description such as "Linux", "Mac OS 10.6" or "Windows 7".
    explicit SystemManager(const std::string& description);
    const std::optional<std::string>& os() const { return _os; }
    const std::optional<std::string>& version() const { return _version; }

private:
    std::optional<std::string> _os, _version;
};

/// Borne by every console message.
class Message {
public:
    virtual ~Message() = default;
};

class MessageHandler {
public:
    virtual ~MessageHandler() = default;
    /// True when the handler took the message.
    virtual bool process(const Message& message) = 0;
};

/// Refers to an object without keeping it alive.
template <class T> class WeakReference {
public:
    explicit WeakReference(const std::shared_ptr<T>& object)
        : _object(object) {}
    std::shared_ptr<T> object() const { return _object.lock(); }

private:
    std::weak_ptr<T> _object;
};

} // namespace brellum::framework
