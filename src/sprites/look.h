#pragma once
// What one sprite looks like: bone, ordered skins, colours by index, scales and sub-entity looks,
// and its one text form, the look string ("{bone|skins|colours|scales|sub-entities}").

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace brellum::sprites {

class SpindrelEntityLook;

/// A colour that may stand for "no colour" (isDefault).
struct DefaultableColor {
    std::uint32_t color = 0;
    bool isDefault = false;
    std::uint32_t red() const { return (color >> 16) & 0xFF; }
    std::uint32_t green() const { return (color >> 8) & 0xFF; }
    std::uint32_t blue() const { return color & 0xFF; }
};

class EntityLookObserver {
public:
    virtual ~EntityLookObserver() = default;
    virtual void boneChanged(SpindrelEntityLook& look) = 0;
    virtual void skinsChanged(SpindrelEntityLook& look) = 0;
    virtual void colorsChanged(SpindrelEntityLook& look) = 0;
    virtual void scalesChanged(SpindrelEntityLook& look) = 0;
    virtual void subEntitiesChanged(SpindrelEntityLook& look) = 0;
};

class LookStringError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using LookPtr = std::shared_ptr<SpindrelEntityLook>;
using SubEntityMap = std::map<std::uint32_t, std::map<std::uint32_t, LookPtr>>;

/// Reads and writes the look string, the one text form of a look.
struct EntityLookParser {
    static constexpr int CURRENT_FORMAT_VERSION = 0;
    static constexpr int DEFAULT_NUMBER_BASE = 10;
    /// Throws LookStringError for a malformed text.
    static LookPtr fromString(const std::string& text);
    static std::string toString(const SpindrelEntityLook& look);
};

class SpindrelEntityLook : public EntityLookObserver,
                           public std::enable_shared_from_this<SpindrelEntityLook> {
public:
    ~SpindrelEntityLook() override;

    /// Throws LookStringError for a malformed text.
    static LookPtr fromString(const std::string& text);
    std::string toString() const;

    std::uint32_t getBone() const { return _bone; }
    const std::optional<std::vector<std::uint32_t>>& skins() const { return _skins; }
    const std::optional<std::map<std::uint32_t, std::uint32_t>>& getColors() const { return _colors; }
    DefaultableColor getColor(std::uint32_t index) const;
    bool hasColor(std::uint32_t index) const;
    double getScaleX() const { return _scaleX; }
    double getScaleY() const { return _scaleY; }
    const std::optional<SubEntityMap>& getSubEntities() const { return _subEntities; }
    LookPtr getSubEntity(std::uint32_t category, std::uint32_t index) const;

    void setBone(std::uint32_t id);
    void addSkin(std::uint32_t id);
    void resetSkins();
    void setColor(std::uint32_t index, std::uint32_t value);
    void resetColor(std::uint32_t index);
    void resetColors();
    void setScaleX(double x) { setScales(x, _scaleY); }
    void setScaleY(double y) { setScales(_scaleX, y); }
    void setScales(double x, double y);
    void addSubEntity(std::uint32_t category, std::uint32_t index, LookPtr look);
    void removeSubEntity(std::uint32_t category, std::uint32_t index = 0);
    void resetSubEntities();

    void lock();
    void unlock(bool silent = false);

    /// Observers are held weakly; adding twice keeps one entry.
    void addObserver(const std::shared_ptr<EntityLookObserver>& observer);
    void removeObserver(const EntityLookObserver* observer);

    // A bound sub-entity look's change reaches this look's observers as a sub-entities change.
    void boneChanged(SpindrelEntityLook&) override { changed(SUB_ENTITIES); }
    void skinsChanged(SpindrelEntityLook&) override { changed(SUB_ENTITIES); }
    void colorsChanged(SpindrelEntityLook&) override { changed(SUB_ENTITIES); }
    void scalesChanged(SpindrelEntityLook&) override { changed(SUB_ENTITIES); }
    void subEntitiesChanged(SpindrelEntityLook&) override { changed(SUB_ENTITIES); }

private:
    enum Kind { BONE, SKINS, COLORS, SCALES, SUB_ENTITIES, KIND_COUNT };
    void changed(Kind kind);
    void notify(Kind kind);
    void watch(const LookPtr& sub);
    void unwatch(const LookPtr& sub);

    std::uint32_t _bone = 0;
    std::optional<std::vector<std::uint32_t>> _skins;
    std::optional<std::map<std::uint32_t, std::uint32_t>> _colors;
    double _scaleX = 1, _scaleY = 1;
    std::optional<SubEntityMap> _subEntities;
    std::vector<std::weak_ptr<EntityLookObserver>> _observers;
    bool _locked = false;
    bool _pending[KIND_COUNT] = {};
};

} // namespace brellum::sprites
