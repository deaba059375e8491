/*
 * Turns look strings into look objects and back, and reports changes to a look. Parsing fills a
 * locked look through the ordinary setters, calling itself for bound looks. Outside parsing, a
 * setter that alters something goes through changed, which either notifies observers at once or,
 * under a lock, marks the kind for unlock to report. A look observes the looks bound to it, so a
 * change deep in the tree climbs to the outermost look's observers.
 */
#include "sprites/look.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace brellum::sprites {

namespace {

// Empty pieces are kept: "1,,2" gives three, and an empty text gives one empty piece. The result
// therefore has at least one element, which lets parse read fields[0] without a check.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(sep, start);
        if (at == std::string::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// 99 lies above the bases used here (10, 16 and 36), so any other character ends the digit run in
// readNumber.
int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

/// Leading spaces, a sign, then the longest run of digits of the base; what follows is ignored.
double readNumber(const std::string& item, int base) {
    std::size_t i = 0;
    while (i < item.size() && item[i] == ' ')
        ++i;
    bool negative = false;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) negative = item[i++] == '-';
    if (base == 16 && i + 1 < item.size() && item[i] == '0' && (item[i + 1] == 'x' || item[i + 1] == 'X'))
        i += 2;
    // Summing in a double lets a very long run of digits grow towards infinity instead of
    // overflowing an integer; the callers deal with the size. In base 36, "1z" gives 1 * 36 + 35 =
    // 71, and an item without digits gives 0.
    double value = 0;
    for (; i < item.size() && digitValue(item[i]) < base; ++i)
        value = value * base + digitValue(item[i]);
    return negative ? -value : value;
}

/// The number taken modulo 2^32, as the look string's writers convert it: a number of any size
/// (a server's lie among them) wraps round instead of overflowing the conversion.
std::uint32_t readUnsigned(const std::string& item, int base) {
    const double v = std::trunc(readNumber(item, base));
    // An infinite value has no remainder, so it is turned into 0 before fmod.
    if (!std::isfinite(v)) return 0;
    double wrapped = std::fmod(v, 4294967296.0);
    // fmod keeps the sign of its first operand, so negatives are lifted into range: "-1" becomes
    // 4294967295, and 4294967297 becomes 1.
    if (wrapped < 0) wrapped += 4294967296.0;
    return static_cast<std::uint32_t>(wrapped);
}

/// Scales are written in hundredths, at most SCALE_LIMIT: beyond 2^50 or so, a double divided by 100
/// and multiplied again is no longer the same whole number, and a look would not read back as itself.
constexpr double SCALE_LIMIT = 1e15;

// "150" gives 1.5. Clamping comes before the division, so an infinite number ends at the limit as
// well.
double readScale(const std::string& item, int base) {
    const double v = readNumber(item, base);
    return std::isnan(v) ? 0 : std::clamp(v, -SCALE_LIMIT, SCALE_LIMIT) / 100;
}

// The base passed in applies unless the text has a header naming another; a bound look inherits
// the base of the look around it and may override it with its own header.
LookPtr parse(const std::string& text, int base) {
    // The look has to belong to a shared_ptr from the start, because addSubEntity calls
    // shared_from_this through watch.
    auto look = std::make_shared<SpindrelEntityLook>();
    look->lock();
    std::string body = text;
    if (!text.empty() && text[0] == '[') {
        const std::size_t end = text.find(']');
        if (end == std::string::npos) throw LookStringError("Malformed body in an Entity Look string.");
        const std::string header = text.substr(1, end - 1);
        const std::size_t comma = header.find(',');
        // "[0,G]" yields the pieces "0" and "G" and switches to base 16; the first piece is not
        // examined. A header with no comma, or with one in front, leaves the base alone.
        if (comma != std::string::npos && comma != 0) {
            const auto pieces = split(header, ',');
            if (pieces.size() != 2) throw LookStringError("Malformated headers in an Entity Look string.");
            const std::string& letter = pieces[1];
            if (letter == "A")
                base = 10;
            else if (letter == "G")
                base = 16;
            else if (letter == "Z")
                base = 36;
            else
                throw LookStringError("Unknown number base type '" + letter + "' in an Entity Look string.");
        }
        body = text.substr(end + 1);
    }
    if (body.size() < 2 || body.front() != '{' || body.back() != '}')
        throw LookStringError("Malformed body in an Entity Look string.");
    // This cuts at every bar, including those inside bound looks, which are put together again
    // below. Fields missing at the end leave the look's defaults in place.
    const auto fields = split(body.substr(1, body.size() - 2), '|');
    look->setBone(readUnsigned(fields[0], base));
    if (fields.size() > 1 && !fields[1].empty())
        for (auto& item : split(fields[1], ','))
            look->addSkin(readUnsigned(item, base));
    if (fields.size() > 2 && !fields[2].empty())
        for (auto& entry : split(fields[2], ',')) {
            const auto kv = split(entry, '=');
            if (kv.size() != 2) throw LookStringError("Malformed color in an Entity Look string.");
            const std::uint32_t index = readUnsigned(kv[0], base);
            // A '#' forces base 16 whatever the header says: in base 10, "1=#ff0000" and
            // "1=16711680" set the same colour.
            const std::uint32_t value = !kv[1].empty() && kv[1][0] == '#' ? readUnsigned(kv[1].substr(1), 16)
                                                                          : readUnsigned(kv[1], base);
            look->setColor(index, value);
        }
    if (fields.size() > 3 && !fields[3].empty()) {
        const auto scales = split(fields[3], ',');
        if (scales.size() > 2) throw LookStringError("Malformed scale in an Entity Look string.");
        // One scale serves both axes: "150" gives 1.5 and 1.5, "150,80" gives 1.5 and 0.8.
        const double x = readScale(scales[0], base);
        look->setScales(x, scales.size() == 2 ? readScale(scales[1], base) : x);
    }
    if (fields.size() > 4 && !fields[4].empty()) {
        // In "{1||||2@0={3||1=5}}" the fifth field is only "2@0={3"; joining the remaining fields
        // with bars restores "2@0={3||1=5}".
        std::string joined = fields[4];
        for (std::size_t i = 5; i < fields.size(); ++i)
            joined += "|" + fields[i];
        // Bindings split at commas outside braces, so a bound look with its own lists reads back.
        std::vector<std::string> bindings;
        int depth = 0;
        std::string current;
        for (char c : joined) {
            if (c == '{') ++depth;
            if (c == '}') --depth;
            if (c == ',' && depth == 0) {
                bindings.push_back(current);
                current.clear();
            } else {
                current += c;
            }
        }
        bindings.push_back(current);
        for (auto& binding : bindings) {
            // The first '=' ends the key; later ones, such as the one in "2@0={3||1=5}", belong to
            // the bound look.
            const std::size_t eq = binding.find('=');
            if (eq == std::string::npos)
                throw LookStringError("Malformed subentity binding in an Entity Look string.");
            const auto key = split(binding.substr(0, eq), '@');
            if (key.size() != 2)
                throw LookStringError("Malformed subentity binding in an Entity Look string.");
            look->addSubEntity(readUnsigned(key[0], base), readUnsigned(key[1], base),
                               parse(binding.substr(eq + 1), base));
        }
    }
    // Filling the look is not a change to report, so the marks gathered meanwhile are not
    // announced.
    look->unlock(true);
    return look;
}

/// Saturates at the scale limit: a scale set from a lying server may lie far beyond it.
long roundHalfUp(double v) {
    // Halves go up for both signs: 2.5 gives 3 and -2.5 gives -2.
    if (std::isnan(v)) return 0;
    return static_cast<long>(std::floor(std::clamp(v + 0.5, -SCALE_LIMIT, SCALE_LIMIT)));
}

} // namespace

SpindrelEntityLook::~SpindrelEntityLook() = default;

LookPtr EntityLookParser::fromString(const std::string& text) {
    return parse(text, DEFAULT_NUMBER_BASE);
}

std::string EntityLookParser::toString(const SpindrelEntityLook& look) {
    return look.toString();
}

LookPtr SpindrelEntityLook::fromString(const std::string& text) {
    return EntityLookParser::fromString(text);
}

// Numbers are written in base 10 without a header, which matches the parser's default base.
std::string SpindrelEntityLook::toString() const {
    std::string out = "{" + std::to_string(_bone) + "|";
    if (_skins)
        for (std::size_t i = 0; i < _skins->size(); ++i)
            out += (i ? "," : "") + std::to_string((*_skins)[i]);
    out += "|";
    if (_colors) {
        bool first = true;
        for (auto& [index, value] : *_colors) {
            out += (first ? "" : ",") + std::to_string(index) + "=" + std::to_string(value);
            first = false;
        }
    }
    out += "|";
    // Scales of 1 and 1 are left out because they are the defaults. A single number is enough when
    // both are equal, since the parser copies it to the second axis.
    if (_scaleX != 1 || _scaleY != 1) {
        out += std::to_string(roundHalfUp(_scaleX * 100));
        if (_scaleY != _scaleX) out += "," + std::to_string(roundHalfUp(_scaleY * 100));
    }
    out += "|";
    if (_subEntities) {
        bool first = true;
        for (auto& [category, slots] : *_subEntities)
            for (auto& [index, look] : slots) {
                // addSubEntity refuses null, so a bound look can be dereferenced here.
                out += (first ? "" : ",") + std::to_string(category) + "@" + std::to_string(index) + "=" +
                       look->toString();
                first = false;
            }
    }
    // Trailing empty fields are dropped: bone 5 with colour 1=255 builds "{5||1=255||" and ends as
    // "{5||1=255}". A bound look ends in '}', so the trimming stops there.
    while (!out.empty() && out.back() == '|')
        out.pop_back();
    return out + "}";
}

DefaultableColor SpindrelEntityLook::getColor(std::uint32_t index) const {
    if (!hasColor(index)) return {0, true};
    return {_colors->at(index), false};
}

bool SpindrelEntityLook::hasColor(std::uint32_t index) const {
    return _colors && _colors->count(index);
}

// Uses find instead of operator[], so that asking does not create empty categories.
LookPtr SpindrelEntityLook::getSubEntity(std::uint32_t category, std::uint32_t index) const {
    if (!_subEntities) return nullptr;
    auto c = _subEntities->find(category);
    if (c == _subEntities->end()) return nullptr;
    auto i = c->second.find(index);
    return i == c->second.end() ? nullptr : i->second;
}

void SpindrelEntityLook::setBone(std::uint32_t id) {
    if (id == _bone) return;
    _bone = id;
    changed(BONE);
}

// Skins keep their order and duplicates, so an addition counts as a change even for an id already
// present.
void SpindrelEntityLook::addSkin(std::uint32_t id) {
    if (!_skins) _skins.emplace();
    _skins->push_back(id);
    changed(SKINS);
}

void SpindrelEntityLook::resetSkins() {
    if (!_skins || _skins->empty()) return;
    _skins.reset();
    changed(SKINS);
}

// Zero is replaced before the comparison; otherwise setting 0 twice would look like a second
// change.
void SpindrelEntityLook::setColor(std::uint32_t index, std::uint32_t value) {
    if (!_colors) _colors.emplace();
    if (value == 0) value = 1; // 0 means "no colour"
    auto it = _colors->find(index);
    if (it != _colors->end() && it->second == value) return;
    (*_colors)[index] = value;
    changed(COLORS);
}

void SpindrelEntityLook::resetColor(std::uint32_t index) {
    if (!hasColor(index)) return;
    _colors->erase(index);
    changed(COLORS);
}

void SpindrelEntityLook::resetColors() {
    if (!_colors) return;
    _colors.reset();
    changed(COLORS);
}

void SpindrelEntityLook::setScales(double x, double y) {
    if (x == _scaleX && y == _scaleY) return;
    _scaleX = x;
    _scaleY = y;
    changed(SCALES);
}

// Binding the same look again to its slot keeps the watch, and addObserver prevents a second
// entry, but a sub-entities change is still reported.
void SpindrelEntityLook::addSubEntity(std::uint32_t category, std::uint32_t index, LookPtr look) {
    if (!look) throw std::invalid_argument("addSubEntity: no look");
    if (!_subEntities) _subEntities.emplace();
    auto& slot = (*_subEntities)[category][index];
    if (slot && slot != look) unwatch(slot);
    slot = look;
    watch(look);
    changed(SUB_ENTITIES);
}

void SpindrelEntityLook::removeSubEntity(std::uint32_t category, std::uint32_t index) {
    // This shared pointer keeps the look alive after its slot is erased, so that it can still be
    // unwatched.
    auto bound = getSubEntity(category, index);
    if (!bound) return;
    auto& slots = (*_subEntities)[category];
    slots.erase(index);
    // Removing the emptied category ends the life of the slots reference, which must not be used
    // after this.
    if (slots.empty()) _subEntities->erase(category);
    unwatch(bound);
    changed(SUB_ENTITIES);
}

void SpindrelEntityLook::resetSubEntities() {
    if (!_subEntities) return;
    // A bound look may live on with other owners, so the watch is ended before the map is dropped;
    // otherwise its changes would still be reported here.
    for (auto& [c, slots] : *_subEntities)
        for (auto& [i, look] : slots)
            unwatch(look);
    _subEntities.reset();
    changed(SUB_ENTITIES);
}

// Locks do not nest: a second lock does nothing, and the first unlock releases. Clearing the marks
// discards those left by an earlier silent unlock.
void SpindrelEntityLook::lock() {
    if (_locked) return;
    _locked = true;
    std::fill(std::begin(_pending), std::end(_pending), false);
}

// Several changes of one kind under a lock give one notice, and kinds are reported in enum order,
// not in the order of the calls. The lock is lifted first, so a change made by an observer during
// these notices is reported immediately.
void SpindrelEntityLook::unlock(bool silent) {
    if (!_locked) return;
    _locked = false;
    if (silent) return;
    for (int k = 0; k < KIND_COUNT; ++k)
        if (_pending[k]) {
            _pending[k] = false;
            notify(static_cast<Kind>(k));
        }
}

void SpindrelEntityLook::addObserver(const std::shared_ptr<EntityLookObserver>& observer) {
    for (auto& w : _observers)
        if (w.lock() == observer) return;
    _observers.push_back(observer);
}

// Entries whose observer has died are dropped in the same pass.
void SpindrelEntityLook::removeObserver(const EntityLookObserver* observer) {
    std::erase_if(_observers, [&](const std::weak_ptr<EntityLookObserver>& w) {
        auto o = w.lock();
        return !o || o.get() == observer;
    });
}

void SpindrelEntityLook::changed(Kind kind) {
    if (_locked)
        _pending[kind] = true;
    else
        notify(kind);
}

void SpindrelEntityLook::notify(Kind kind) {
    std::erase_if(_observers, [](const std::weak_ptr<EntityLookObserver>& w) { return w.expired(); });
    // Observers may add or remove entries while being called, which would upset a loop over the
    // live list. One removed during the round can therefore still receive this notice.
    const auto snapshot = _observers;
    for (auto& w : snapshot) {
        // The strong pointer keeps the observer alive until its callback returns.
        auto o = w.lock();
        if (!o) continue;
        switch (kind) {
        case BONE:
            o->boneChanged(*this);
            break;
        case SKINS:
            o->skinsChanged(*this);
            break;
        case COLORS:
            o->colorsChanged(*this);
            break;
        case SCALES:
            o->scalesChanged(*this);
            break;
        default:
            o->subEntitiesChanged(*this);
            break;
        }
    }
}

// The parent owns the bound look, which refers back only weakly, so the watch creates no ownership
// cycle.
void SpindrelEntityLook::watch(const LookPtr& sub) {
    sub->addObserver(std::static_pointer_cast<EntityLookObserver>(shared_from_this()));
}

void SpindrelEntityLook::unwatch(const LookPtr& sub) {
    sub->removeObserver(this);
}

} // namespace brellum::sprites
