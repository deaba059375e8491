/*
 * Runs the animated figures: it names their clips, turns angles into six directions, drives a
 * sprite's clip, facing, ball and effects, starts the sprite engine and builds figures from look
 * strings. BrellumerSprite owns a sprite and its provider, both made on first request and again
 * after a release. Changing the class releases them and sends an event, at which holders of the
 * old provider pointer must fetch the new one. SpindrelProxy loads the bone files and then sends
 * INIT; the engine, scheduler and stage it sets are shared by the whole process.
 */
#include "sprites/character.h"

#include "framework/enter_frame.h"
#include "platform/display_stage.h"
#include "toolkit/logging/logger.h"

#include <regex>

namespace brellum::sprites {

namespace {
const toolkit::logging::Logger LOGGER("brellum.sprites.SpindrelProxy");
}

AnimationKey::AnimationKey(std::string value)
    : _value(std::move(value)) {
    // With empty names refused here, a missing key is expressed by an empty optional instead, as
    // in setAnimationAndAngle.
    if (_value.empty()) throw std::logic_error("value cannot be null");
}

// Defines one key per line from its constant and its clip name. Several constants may name the
// same clip, and the provider compares clip names: going from BRELLUMER_WALK to BRELLUMER_RUN,
// both "AnimCourseNormale", changes nothing.
#define KEY(NAME, CLIP) const AnimationKey BrellumerAnimKeys::NAME{CLIP};
KEY(COURSE_EAU, "AnimCourseEau")
KEY(COURSE_NORMALE, "AnimCourseNormale")
KEY(BERZERK, "AnimBerzerk")
KEY(CONTACT_SOL, "AnimContactSol")
KEY(ESQUIVE, "AnimEsquive")
KEY(ESQUIVE_FAIL, "AnimEsquiveRatee")
KEY(ETOURDI, "AnimEtourdi")
KEY(ETOURDI_BIS, "AnimEtourdiBis")
KEY(HIT_DEBOUT, "AnimHit")
KEY(HIT_DOS, "AnimHitDos")
KEY(HIT_FACE, "AnimHitFace")
KEY(LANCER_DEVANT, "AnimLancer")
KEY(LANCER_DERRIERE, "AnimLancerArriere")
KEY(LANCER_DROITE, "AnimLancerDroite")
KEY(LANCER_GAUCHE, "AnimLancerGauche")
KEY(LANCER_PROCHE_ARRIERE, "AnimPasseArriere")
KEY(RAMASSAGE, "AnimRamassage")
KEY(RAMASSAGE_COURSE_G, "AnimRamassageCourseG")
KEY(RAMASSAGE_COURSE_D, "AnimRamassageCourseD")
KEY(RAMASSAGE_ARRET, "AnimRamassageFixe")
KEY(RAMASSAGE_ARRIERE_D, "AnimRamassageArriereCourseD")
KEY(RECEPTION, "AnimReception")
KEY(RECEPTION_COURT_ARRET, "AnimReceptionStatique")
KEY(RELEVER, "AnimRelever")
KEY(RELEVER_DOS, "AnimReleverDos")
KEY(REPLACE, "AnimReplace")
KEY(TACLE_OK, "AnimTacleOk")
KEY(TAMPON_DOS, "AnimTamponDos")
KEY(TAMPON_FACE, "AnimTamponFace")
KEY(TOUCHDOWN, "AnimTouchdown")
KEY(ESQUIVE_CUTSCENE, "AnimEsquiveCutScene")
KEY(TAMPON_FACE_ANTICIP, "AnimTamponFaceAnticipe")
KEY(TACLE_CUTSCENE, "AnimTacleCutScene")
KEY(ESQUIVE_ANTICIP, "AnimEsquiveRatee")
KEY(STATIC, "AnimStatique")
KEY(STATIC_AIR, "AnimStatiqueAir")
KEY(STATIC_WATER, "AnimStatiqueEau")
KEY(STATIC_FIREv0, "AnimStatiqueFeu")
KEY(STATIC_FIREv1, "AnimStatiqueFeuV1")
KEY(STATIC_FIRE, "AnimStatiqueFeuV2")
KEY(STATIC_VIDE, "AnimStatiqueVide")
KEY(STATIC_EARTH, "AnimStatiqueTerre")
KEY(STATIC_KO_DOS, "AnimStatiqueKoDos")
KEY(STATIC_KO_FACE, "AnimStatiqueKoFace")
KEY(STATIC_BERZERK, "AnimStatiqueBerzerk")
KEY(STATIC_NO_CIRCLE, "AnimStatiqueSansCercle")
KEY(STATIC_BACK, "AnimStatiqueDos")
KEY(YOUPI_NIGHT_FEVER, "AnimBerzerkNightFever")
KEY(COURSE_NO_CIRCLE, "AnimCourseNormaleSansCercle")
KEY(STATIC_FIRE_NO_CIRCLE, "AnimStatiqueFeuV2SansCercle")
KEY(STATIC_EARTH_NO_CIRCLE, "AnimStatiqueTerreSansCercle")
KEY(RECEPTION_CUTSINE_END_RACCORD, "AnimReceptionEndCutsine")
KEY(LANCER_CUTSINE, "AnimLancerCutsine")
KEY(TOUCHDOWN_CUTSINE, "AnimTouchdownCutsine")
KEY(POSING_CUSTINE_01, "AnimStatiquePos01")
KEY(POSING_CUSTINE_02, "AnimStatiquePos02")
KEY(POSING_CUSTINE_03, "AnimStatiquePos03")
KEY(POSING_CUSTINE_04, "AnimStatiquePos04")
KEY(POSING_CUSTINE_05, "AnimStatiquePos05")
KEY(POSING_CUSTINE_06, "AnimStatiquePos06")
KEY(POSING_CUSTINE_07, "AnimStatiquePos07")
KEY(POSING_CUSTINE_08, "AnimStatiquePos08")
KEY(POSING_CUSTINE_09, "AnimStatiquePos09")
KEY(POSING_CUSTINE_10, "AnimStatiquePos10")
KEY(POSING_CUSTINE_11, "AnimStatiquePos11")
KEY(POSING_CUSTINE_12, "AnimStatiquePos12")
KEY(POSING_CUTSINE_DEF_04, "AnimStatiqueDef04")
KEY(BRELLUMER_STATIC, "AnimStatiqueFeuV2")
KEY(BRELLUMER_WALK, "AnimCourseNormale")
KEY(BRELLUMER_RUN, "AnimCourseNormale")
KEY(DEFAULT, "AnimStatiqueFeuV2")
KEY(POMPOM_DANCE, "AnimDance")
KEY(MERVOK_STATIC, "AnimStatique")
KEY(MERVOK_BROUTE, "AnimBroute")
KEY(MERVOK_COURSE, "AnimCourseNormale")
KEY(MERVOK_STATIC_KO, "AnimKo")
KEY(MERVOK_ATTACK, "AnimAttack")
KEY(JORRIK_YEAH, "AnimYeah")
KEY(JORRIK_STATIC_YEAH, "AnimStatiqueYeah")
KEY(JORRIK_STATIC, "AnimStatique")
#undef KEY

std::optional<AnimationKey> BrellumerAnimKeys::fromString(const std::string& name) {
    using K = BrellumerAnimKeys;
    // The keys that can be found by name; a new constant has to be added here too if fromString is
    // to return it. "AnimDance" gives POMPOM_DANCE, while "AnimBroute" belongs to a key outside
    // this list and gives nothing.
    static const std::vector<const AnimationKey*> registered{&K::BERZERK,
                                                             &K::CONTACT_SOL,
                                                             &K::COURSE_EAU,
                                                             &K::COURSE_NORMALE,
                                                             &K::ESQUIVE,
                                                             &K::ETOURDI,
                                                             &K::ETOURDI_BIS,
                                                             &K::HIT_DEBOUT,
                                                             &K::HIT_DOS,
                                                             &K::HIT_FACE,
                                                             &K::LANCER_DEVANT,
                                                             &K::LANCER_DERRIERE,
                                                             &K::LANCER_DROITE,
                                                             &K::LANCER_GAUCHE,
                                                             &K::LANCER_CUTSINE,
                                                             &K::RAMASSAGE,
                                                             &K::RAMASSAGE_COURSE_G,
                                                             &K::RAMASSAGE_COURSE_D,
                                                             &K::RAMASSAGE_ARRET,
                                                             &K::RAMASSAGE_ARRIERE_D,
                                                             &K::RECEPTION,
                                                             &K::RELEVER,
                                                             &K::REPLACE,
                                                             &K::STATIC,
                                                             &K::STATIC_AIR,
                                                             &K::STATIC_WATER,
                                                             &K::STATIC_FIRE,
                                                             &K::STATIC_EARTH,
                                                             &K::STATIC_KO_DOS,
                                                             &K::STATIC_KO_FACE,
                                                             &K::STATIC_BERZERK,
                                                             &K::TACLE_OK,
                                                             &K::TAMPON_DOS,
                                                             &K::TAMPON_FACE,
                                                             &K::TOUCHDOWN,
                                                             &K::RECEPTION_CUTSINE_END_RACCORD,
                                                             &K::POSING_CUSTINE_01,
                                                             &K::POSING_CUSTINE_02,
                                                             &K::POSING_CUSTINE_03,
                                                             &K::POSING_CUSTINE_04,
                                                             &K::POSING_CUSTINE_05,
                                                             &K::POSING_CUSTINE_06,
                                                             &K::POSING_CUSTINE_07,
                                                             &K::POSING_CUSTINE_08,
                                                             &K::POSING_CUSTINE_09,
                                                             &K::POSING_CUSTINE_10,
                                                             &K::POSING_CUSTINE_11,
                                                             &K::POSING_CUSTINE_12,
                                                             &K::TOUCHDOWN_CUTSINE,
                                                             &K::POSING_CUTSINE_DEF_04,
                                                             &K::POMPOM_DANCE};
    // The comparison is with the clip name, such as "AnimTouchdown", and not with the constant's
    // name.
    for (auto* key : registered)
        if (key->value() == name) return *key;
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------

unsigned directionOfAngle(double angle) {
    const double a = toolkit::rangedDegrees(angle);
    // Each direction covers 60 degrees and includes its upper bound: 0 gives 1, 30 and 60 give 2,
    // 61 gives 3. The remainder brings 6 back to 0, so the result stays within 0 to 5.
    return static_cast<unsigned>(static_cast<long>(std::ceil(a / 60 + 1)) % 6);
}

SpindrelAnimationProvider::SpindrelAnimationProvider(std::shared_ptr<SpindrelSprite> sprite,
                                                     const AnimationKey& defaultKey)
    : _sprite(std::move(sprite)) {
    // Passes the sprite's end of animation on as the provider's own event, so that listeners need
    // not know the sprite.
    _end = _sprite->on(SpindrelEvent::ANIMATION_END, [this](platform::Event&) {
        dispatchEvent(platform::Event(AnimationProviderEvent::END_FRAME_REACHED));
    });
    _sprite->init();
    // Angle 0 gives direction 1, so the figure has a clip and a facing before its owner sets
    // either.
    setAnimationAndAngle(defaultKey, 0);
}

SpindrelAnimationProvider::~SpindrelAnimationProvider() {
    destroy();
}

// Returns whether something was changed. No key means keeping the current animation and looking at
// the direction alone.
bool SpindrelAnimationProvider::setAnimationAndAngle(const std::optional<AnimationKey>& key, double angle) {
    if (!_sprite) return false;
    const std::optional<std::string> name = key ? std::optional(key->value()) : std::nullopt;
    const unsigned direction = directionOfAngle(angle);
    // hasDirection is asked first because a new sprite has no direction yet and must be given one,
    // whatever getDirection returns for it.
    if ((!name || _sprite->currentAnimation() == name) && _sprite->hasDirection() &&
        _sprite->getDirection() == direction)
        return false;
    _sprite->setAnimationAndDirection(name, static_cast<int>(direction));
    return true;
}

bool SpindrelAnimationProvider::setAnimation(const AnimationKey& key) {
    // A clip that is already current is left running and is not started again.
    if (!_sprite || _sprite->currentAnimation() == key.value()) return false;
    _sprite->setAnimation(key.value());
    return true;
}

bool SpindrelAnimationProvider::setAngle(double angle) {
    const unsigned direction = directionOfAngle(angle);
    // Angles within one sector change nothing: 10 and 50 degrees both give direction 2. This keeps
    // small camera moves from touching the sprite.
    if (!_sprite || _sprite->getDirection() == direction) return false;
    _sprite->setDirection(static_cast<int>(direction));
    return true;
}

bool SpindrelAnimationProvider::setForcedAngle(double angle) {
    if (!_sprite) return false;
    // NaN lifts the forced direction; the result is false if none was in force.
    if (std::isnan(angle)) {
        if (!_sprite->directionModifier) return false;
        _sprite->directionModifier.reset();
        return true;
    }
    const unsigned direction = directionOfAngle(angle);
    // Both tests are needed: the modifier object is reused, so it can still hold this direction
    // from before while no longer being installed.
    if (_sprite->directionModifier == _forced && _forced->forcedDirection == direction) return false;
    // The direction is written before the modifier is assigned, so a sprite that reads it on
    // assignment finds the new value.
    _forced->forcedDirection = direction;
    _sprite->directionModifier = _forced;
    return true;
}

void SpindrelAnimationProvider::displayBall(bool show, IEquipementData& equipment) {
    _ball = show;
    if (!_sprite) return;
    // The equipment may have a drawing for some directions and none for others. Hiding asks for
    // the drawings again and removes those objects, so it must be given the same equipment as
    // showing.
    for (unsigned d : equipment.getDirections()) {
        auto drawing = equipment.getSprite(d);
        if (!drawing) continue;
        if (show)
            _sprite->addSubEntity(drawing, BALL_SLOT_CATEGORY, d);
        else
            _sprite->removeSubEntity(*drawing);
    }
}

void SpindrelAnimationProvider::initFxSlots(const std::vector<unsigned>& slots) {
    // Effects in the earlier containers are not carried over; the caller adds them again.
    _fx.clear();
    for (unsigned s : slots) {
        auto container = std::make_shared<platform::Sprite>();
        // addFx and removeFx use the slot number as an index here, so the slots must run 0, 1, 2
        // and so on in order. A number that comes twice replaces its first container.
        if (s < _fx.size())
            _fx[s] = container;
        else
            _fx.push_back(container);
        if (_sprite) _sprite->addSubEntity(container, FX_SLOT_CATEGORY, s);
    }
}

void SpindrelAnimationProvider::addFx(unsigned slot, const std::shared_ptr<platform::DisplayObject>& object) {
    // Slots exist after initFxSlots; before it, each number is out of range.
    if (slot >= _fx.size()) throw std::out_of_range("addFx: no effect slot " + std::to_string(slot));
    _fx[slot]->addChild(object);
}

void SpindrelAnimationProvider::removeFx(unsigned slot, const platform::DisplayObject& object) {
    if (slot >= _fx.size()) throw std::out_of_range("removeFx: no effect slot " + std::to_string(slot));
    // An effect added before the last initFxSlots has another parent, and is left alone.
    if (object.parent() == _fx[slot].get()) _fx[slot]->removeChild(object);
}

void SpindrelAnimationProvider::destroy() {
    // Makes a second call harmless, as when the destructor follows an explicit destroy.
    if (!_sprite) return;
    // The listener goes first, so that destroying the sprite cannot send an end of animation to
    // this provider's listeners.
    _end.reset();
    _sprite->destroy();
    _sprite.reset();
}

// ---------------------------------------------------------------------------------------------

SpindrelProxy::SpindrelProxy(std::shared_ptr<platform::Stage> stage)
    : _sharesStage(stage != nullptr) {
    registerSpriteClasses();
    if (stage) {
        // The scheduler is read before the next line moves the stage away. Without a stage, both
        // process-wide settings stay as they are.
        SpindrelConstants::scheduler = &stage->scheduler();
        framework::StageShareManager::setStage(std::move(stage));
    }
    FpsControler::Init();
    Spindrel::getInstance();
}

SpindrelProxy::~SpindrelProxy() = default;

void SpindrelProxy::initPaths(const std::string& bonesPath, const std::string& skinsPath,
                              const std::string& indexPath) {
    // An engine that is already running answers at once and the paths are not read, so callers
    // must listen for INIT before they call this.
    if (_state == INITIALIZED) {
        dispatchEvent(platform::Event(INIT));
        return;
    }
    _state = UNDER_INIT;
    // State and listener are in place before init, so an engine that reports during the call is
    // heard.
    _engineInit = Spindrel::getInstance().on(Spindrel::INIT, [this](platform::Event&) { engineReady(); });
    Spindrel::getInstance().init(bonesPath, skinsPath, indexPath);
}

void SpindrelProxy::engineReady() {
    // Ends the wait for the engine; from here on, the bone files decide when INIT is sent.
    _engineInit.reset();
    _awaited.clear();
    auto& lib = Spindrel::skullLibrary();
    auto done = [this](platform::Event& e) {
        if (auto* f = e.as<LibrariesManager::FileEvent>()) fileDone(f->path);
    };
    // Loaded and failed files go to the same handler, since each of them ends the wait for its
    // path.
    _loaded = lib.on(LibrariesManager::LOADED, done);
    // A file that fails is logged by the cache; the screen starts without it rather than wait for good.
    _failed = lib.on(LibrariesManager::ERROR, done);
    auto& index = BoneIndexManager::getInstance();
    for (std::uint32_t bone : index.getBones())
        if (auto* files = index.getBoneFiles(bone))
            for (auto& path : *files) {
                _awaited.push_back(path);
                lib.addResource(bone, path);
            }
    // With no file to wait for, no report would come, so the start is completed here. The empty
    // path matches nothing in the list.
    if (_awaited.empty()) fileDone({});
}

void SpindrelProxy::fileDone(const std::string& path) {
    // Removes each entry with this path, so a file listed under two bones is done with its first
    // report.
    std::erase(_awaited, path);
    // The state test keeps a late report from sending INIT a second time, or after destroy.
    if (!_awaited.empty() || _state != UNDER_INIT) return;
    _loaded.reset();
    _failed.reset();
    // Set before the event goes out, so a listener that calls initPaths from its handler gets the
    // immediate answer.
    _state = INITIALIZED;
    dispatchEvent(platform::Event(INIT));
}

void SpindrelProxy::destroy() {
    // The engine is the process's and outlives the run that started it: it keeps no stage or clock
    // that may go. The next start gives it its own.
    Spindrel::resetInstance();
    // The exchange lets this proxy clear the shared stage and scheduler once, and not at all if it
    // was built without a stage. A second destroy therefore leaves alone what a newer proxy may
    // have set.
    if (std::exchange(_sharesStage, false)) {
        SpindrelConstants::scheduler = nullptr;
        framework::StageShareManager::setStage(nullptr);
    }
    _state = NOT_INIT_YET;
    _engineInit.reset();
    _loaded.reset();
    _failed.reset();
}

// ---------------------------------------------------------------------------------------------

BrellumerSprite::BrellumerSprite(int brellumerClass, int gender, std::uint32_t heroId, toolkit::Color3 hair,
                                 toolkit::Color3 eyes, toolkit::Color3 skin, toolkit::Color3 shirt,
                                 std::optional<std::string> customLook)
    : _class(brellumerClass)
    , _gender(gender)
    , _hero(heroId)
    , _colors{{BrellumerColorIndex::HAIR, hair},
              {BrellumerColorIndex::EYES, eyes},
              {BrellumerColorIndex::SKIN, skin},
              {BrellumerColorIndex::SHIRT, shirt},
              {BrellumerColorIndex::TROUSER, shirt}} {
    // A custom look replaces the built string, but class, gender, hero and colours are stored all
    // the same. The shirt colour also serves for the trousers.
    _look = SpindrelEntityLook::fromString(customLook ? *customLook
                                                      : lookString(_class, _gender, _hero, _colors));
}

BrellumerSprite::~BrellumerSprite() {
    release();
}

std::string BrellumerSprite::lookString(int c, int g, std::uint32_t hero,
                                        const std::map<std::uint32_t, toolkit::Color3>& colors) {
    // The skins part is 0, the gender, then class and gender written together, then the hero if
    // there is one. Class 3 with gender 1 gives "{0|0,1,31|", and hero 7 makes it "{0|0,1,31,7|".
    // createFromLook relies on this order.
    std::string out = "{0|0," + std::to_string(g) + "," + std::to_string(c) + std::to_string(g);
    if (hero) out += "," + std::to_string(hero);
    out += "|";
    bool first = true;
    // The map is sorted by slot, so the same colours always give the same string.
    for (auto& [slot, colour] : colors) {
        out += (first ? "" : ",") + std::to_string(slot) + "=#" + colour.toRgbHexaString();
        first = false;
    }
    return out + "}";
}

std::unique_ptr<BrellumerSprite> BrellumerSprite::createFromLook(const std::string& look,
                                                                 std::uint32_t heroId) {
    // The skins and colours parts may be empty but hold no bar; the bones part needs at least one
    // character. It is checked but not read further.
    static const std::regex shape(R"(^\{(.+)\|([^|]*)\|([^|]*)\}$)");
    std::smatch m;
    if (!std::regex_match(look, m, shape))
        throw std::invalid_argument("The look string must have bones, skins and colors parts.");
    std::vector<std::string> skins;
    {
        std::string item;
        // The added comma closes the last item, so "0,1,31" gives three items and an empty part
        // gives one empty item.
        for (char ch : std::string(m[2]) + ",") {
            if (ch == ',') {
                skins.push_back(item);
                item.clear();
            } else {
                item += ch;
            }
        }
    }
    // Missing or non-numeric text counts as 0.
    auto number = [](const std::string& s) { return s.empty() ? 0 : std::atoi(s.c_str()); };
    const int gender = skins.size() > 1 ? number(skins[1]) : 0;
    // The last digit of the third skin is the gender and is cut off: "31" gives class 3 and "121"
    // gives class 12. A single digit leaves nothing and gives 0.
    const int cls =
        skins.size() > 2 && !skins[2].empty() ? number(skins[2].substr(0, skins[2].size() - 1)) : 0;
    toolkit::Color3 hair, eyes, skin, shirt;
    const std::string colours = m[3];
    std::size_t start = 0;
    while (!colours.empty() && start <= colours.size()) {
        // Without a further comma the entry runs to the end. In "1=#AABBCC,3=#112233" the entries
        // are 0 to 9 and 10 to 19; start then becomes 20, past the length of 19, and the loop
        // ends.
        const std::size_t end = std::min(colours.find(',', start), colours.size());
        const std::string entry = colours.substr(start, end - start);
        const std::size_t at = entry.find("=#");
        // An entry without "=#", such as the empty one after a trailing comma, is passed over.
        if (at != std::string::npos) {
            const int slot = number(entry.substr(0, at));
            const auto c = toolkit::Color3::fromRgbHexaString(entry.substr(at + 2));
            if (slot == 1) hair = c;
            if (slot == 2) eyes = c;
            if (slot == 3) skin = c;
            // One colour serves both slots, so if they differ, the later entry counts.
            if (slot == 4 || slot == 5) shirt = c;
        }
        start = end + 1;
    }
    // The sprite builds its own look from these values; the hero comes from the parameter and not
    // from the skins.
    return std::make_unique<BrellumerSprite>(cls, gender, heroId, hair, eyes, skin, shirt);
}

std::unique_ptr<BrellumerSprite> BrellumerSprite::createFromCustomLook(const std::string& look) {
    // The given string alone decides the look at first. The other values are stored beside it, and
    // setBrellumerClass would build the next look from them.
    return std::make_unique<BrellumerSprite>(GRUNDAR, MALE, 0, toolkit::Color3::BLACK, toolkit::Color3::BLACK,
                                             toolkit::Color3::BLACK, toolkit::Color3::BLACK, look);
}

std::uint32_t BrellumerSprite::uniqueCharacter() const {
    // Hero 0 stands for a figure that is no unique character.
    if (!_hero) throw std::logic_error("uniqueCharacter is not set");
    return _hero;
}

void BrellumerSprite::setBrellumerClass(int c) {
    // The old sprite and provider show the old look, so they go first; pointers to that provider
    // are invalid from here on.
    release();
    _class = c;
    // Built from the stored class, gender, hero and colours, so a custom look is replaced. It must
    // be ready before the event, whose listeners ask for the new provider at once.
    _look = SpindrelEntityLook::fromString(lookString(_class, _gender, _hero, _colors));
    dispatchEvent(platform::Event(ANIMATION_PROVIDER_CHANGED));
}

// Leaves the look in place, so the next getAnimationProvider makes the figure afresh.
void BrellumerSprite::release() {
    if (_sprite) _sprite->destroy();
    _provider.reset();
    _sprite.reset();
}

// Makes what is missing and otherwise returns the same provider. The pointer stays owned here and
// is valid until the next release, so callers must not keep it beyond that.
SpindrelAnimationProvider* BrellumerSprite::getAnimationProvider() {
    if (!_sprite) _sprite = SpindrelSprite::create(_look);
    if (!_provider)
        _provider = std::make_unique<SpindrelAnimationProvider>(_sprite, BrellumerAnimKeys::DEFAULT);
    return _provider.get();
}

// ---------------------------------------------------------------------------------------------

IBrellumerSprite& InGameBrellumerSpriteFactory::getBrellumer(const IBrellumerModel& m,
                                                             const std::optional<std::string>& look) {
    // Sprites are found by the model's address, so a model must not be replaced by another at the
    // same address before clear. The look counts on the first request for a model and is ignored
    // later.
    for (auto& [model, sprite] : _sprites)
        if (model == &m) return *sprite;
    auto sprite = std::make_unique<BrellumerSprite>(
        m.brellumerClass(), m.gender(), m.isUniqueCharacter() ? m.uniqueCharacter() : 0, m.hairColor(),
        m.eyesColor(), m.skinColor(), m.teamColor(), look);
    // Each sprite has its own allocation, so references handed out earlier stay valid when the
    // list grows.
    _sprites.emplace_back(&m, std::move(sprite));
    return *_sprites.back().second;
}

void InGameBrellumerSpriteFactory::clear() {
    for (auto& [_, sprite] : _sprites)
        sprite->release();
    // Ends the references that getBrellumer returned; whoever holds one must have let go by now.
    _sprites.clear();
}

} // namespace brellum::sprites
