/*
 * Checks the text form of an entity look and the notices a look sends when it changes. Texts go
 * through fromString and back through toString, which writes one normal form whatever notation was
 * read, while malformed texts must throw with an exact message. The last test hangs a recorder on
 * looks and compares the order and number of notices, with and without a lock.
 */
#include "sprites/look.h"

#include <gtest/gtest.h>

using namespace brellum::sprites;

TEST(LookString, ReadsAndWritesBack) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Output is decimal and has no header: under [0,G] the numbers are read as hexadecimal, so
    // ff|a comes back as 255|10, and #ff0000 as 16711680. A number left out between commas reads
    // as 0. In the wrapping row, 4294967297 is 2^32 + 1 and leaves 1, while -1 becomes 2^32 - 1.
    const Case cases[] = {
        {"{0}", "{0}"},
        {"{1||1=#000000}", "{1||1=1}"}, // black is stored as 1: 0 means no colour
        {"{1|2,,3}", "{1|2,0,3}"},
        {"{1|||150}", "{1|||150}"},
        {"{1|||100,50}", "{1|||100,50}"},
        {"[0,G]{ff|a}", "{255|10}"},
        {"{0|0,2,32|1=#ff0000,5=#0000ff}", "{0|0,2,32|1=16711680,5=255}"},
        {"{1||||7@0={5}}", "{1||||7@0={5}}"},
        // A bound look with lists of its own reads back (bindings split outside braces only).
        {"{1||||7@0={5|1,2},8@1={6}}", "{1||||7@0={5|1,2},8@1={6}}"},
        // Numbers beyond 32 bits, as a lying server may send them, wrap round without overflow.
        {"{4294967297|-1}", "{1|4294967295}"},
        {"{1|99999999999999999999999}", "{1|4160749568}"},
        // Scales saturate where a hundredth still reads back as itself.
        {"{1|||1100000000000000000000}", "{1|||1000000000000000}"},
        {"{0|||,000008508903644035749268}", "{0|||0,1000000000000000}"},
    };
    for (auto& c : cases)
        EXPECT_EQ(SpindrelEntityLook::fromString(c.in)->toString(), c.out) << c.in;

    // A look without lists gives null for them, so callers must test before they dereference.
    // getColor can still be asked for an absent index and answers with isDefault set; black, being
    // stored as 1, is told apart from that.
    auto plain = SpindrelEntityLook::fromString("{0}");
    EXPECT_FALSE(plain->skins());
    EXPECT_FALSE(plain->getColors());
    EXPECT_FALSE(plain->getSubEntities());
    EXPECT_TRUE(SpindrelEntityLook::fromString("{1||1=#000000}")->hasColor(1));
    EXPECT_FALSE(SpindrelEntityLook::fromString("{1||1=#000000}")->getColor(1).isDefault);
    EXPECT_TRUE(plain->getColor(3).isDefault);

    auto scaled = SpindrelEntityLook::fromString("{1}");
    // Scales are written in hundredths, and a single number stands for both axes when they are
    // equal: 0.5 and 0.5 give 50, while 0.5 and 0.25 need 50,25.
    scaled->setScales(0.5, 0.5);
    EXPECT_EQ(scaled->toString(), "{1|||50}");
    scaled->setScales(0.5, 0.25);
    EXPECT_EQ(scaled->toString(), "{1|||50,25}");
}

TEST(LookString, RefusesMalformedTexts) {
    struct Case {
        const char* in;
        const char* message;
    };
    const Case cases[] = {
        {"[1,Q]{1}", "Unknown number base type 'Q' in an Entity Look string."},
        {"[0,G,1]{1}", "Malformated headers in an Entity Look string."},
        {"1|2", "Malformed body in an Entity Look string."},
        {"[0{1}", "Malformed body in an Entity Look string."},
        {"{1|||1,2,3}", "Malformed scale in an Entity Look string."},
        {"{1||1}", "Malformed color in an Entity Look string."},
        {"{1||||7=x}", "Malformed subentity binding in an Entity Look string."},
    };
    for (auto& c : cases) {
        try {
            SpindrelEntityLook::fromString(c.in);
            // Reached only when nothing was thrown; without it a text that is wrongly accepted
            // would pass unnoticed.
            ADD_FAILURE() << c.in << " was read";
        } catch (const LookStringError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.in;
        }
    }
}

namespace {
struct Recorder : EntityLookObserver {
    std::vector<std::string> heard;
    void boneChanged(SpindrelEntityLook&) override { heard.push_back("bone"); }
    void skinsChanged(SpindrelEntityLook&) override { heard.push_back("skins"); }
    void colorsChanged(SpindrelEntityLook&) override { heard.push_back("colors"); }
    void scalesChanged(SpindrelEntityLook&) override { heard.push_back("scales"); }
    void subEntitiesChanged(SpindrelEntityLook&) override { heard.push_back("sub"); }
};
} // namespace

TEST(Look, LockGathersChangesAndSubLooksReportAsSubEntities) {
    auto look = SpindrelEntityLook::fromString("{1}");
    auto rec = std::make_shared<Recorder>();
    look->addObserver(rec);
    // Added twice on purpose: the lists compared below hold each notice once, so a repeated
    // observer must not be told twice.
    look->addObserver(rec);
    look->lock();
    look->addSkin(1);
    look->addSkin(2);
    look->addSkin(2);
    look->setBone(4);
    EXPECT_TRUE(rec->heard.empty());
    look->unlock();
    // Three skin calls and one bone call come out as one notice per kind. The bone is first
    // although it was changed last, so the order does not follow the calls.
    EXPECT_EQ(rec->heard, (std::vector<std::string>{"bone", "skins"}));

    rec->heard.clear();
    look->lock();
    look->setBone(9);
    // With true, the gathered notices are dropped instead of sent.
    look->unlock(true);
    EXPECT_TRUE(rec->heard.empty());

    look->setColor(2, 0);
    EXPECT_EQ(look->getColors()->at(2), 1u);
    rec->heard.clear();
    look->setColor(2, 0); // the same colour: no notice
    auto empty = SpindrelEntityLook::fromString("{1}");
    empty->addObserver(rec);
    // There are no skins to remove, so nothing changes and no notice is due.
    empty->resetSkins();
    EXPECT_TRUE(rec->heard.empty());

    auto holder = SpindrelEntityLook::fromString("{1||||7@0={5}}");
    holder->addObserver(rec);
    // The change is made on the bound look, yet the holder's observer hears it, as "sub" and not
    // as "bone".
    holder->getSubEntity(7, 0)->setBone(6);
    EXPECT_EQ(rec->heard, (std::vector<std::string>{"sub"}));
}
