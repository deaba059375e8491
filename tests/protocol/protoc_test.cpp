// Every record against protoc itself: a record filled in every field is written by the codec, read and
// written again by protoc --decode and --encode, and read back by the codec. A round trip through the
// codec alone would prove nothing, since writer and reader share their mistakes.

#include "protocol/bytes.h"
#include "protocol/chat/chat_fields.h"
#include "protocol/codec.h"
#include "protocol/envelope_fields.h"
#include "protocol/envelopes.h"
#include "protocol/services_fields.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace brellum::protocol {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the encoded bytes unchanged. A file that cannot be opened gives an empty
// string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Runs protoc --MODE=TYPE over the schemas with the given input; fails the test on a protoc error.
std::string protoc(const std::string& mode, std::string_view type, const std::string& input) {
    // Numbers the file pairs: in and out share one number, and only the second use raises it, so
    // each call gets fresh names.
    static int counter = 0;
    // One folder for the run, gone at its end.
    static const struct Folder {
        // The process id keeps test processes running at the same time out of each other's folder.
        fs::path path = fs::temp_directory_path() / ("brellum-protoc-" + std::to_string(getpid()));
        Folder() { fs::create_directories(path); }
        ~Folder() { fs::remove_all(path); }
    } folder;
    const fs::path& dir = folder.path;
    fs::path in = dir / ("in" + std::to_string(counter));
    fs::path out = dir / ("out" + std::to_string(counter++));
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the shell opens it for protoc.
    std::ofstream(in, std::ios::binary) << input;
    // Standard error goes into the same file as the output, so that protoc's own complaint can be
    // quoted in the exception below.
    std::string command = std::string(BRELLUM_PROTOC) + " -I" BRELLUM_SCHEMA_ROOT " --" + mode + "=" +
                          std::string(type) + " protocol/envelope.proto protocol/chat/chat.proto < " +
                          in.string() + " > " + out.string() + " 2>&1";
    int status = std::system(command.c_str());
    // The output is read before the files go, and the files go before the status is checked, so a
    // failed run leaves neither of them behind.
    std::string result = readFile(out);
    fs::remove(in);
    fs::remove(out);
    if (status != 0) throw std::runtime_error("protoc failed: " + result);
    return result;
}

/// Fills every field: optional ones set, repeated ones with two elements, numbers at awkward values.
template <Record T> T filled(int salt);

// Picks a value by the field's kind, shifted by salt so that neighbours differ. With salt 0, INT32
// gives -7, UINT32 gives 4000000000, beyond the signed range, and UINT64 sets the top bit. For a
// message it calls filled, which calls back here one salt higher; a record that contained itself
// would therefore recurse without end.
template <Kind K, class V> V sample(int salt) {
    if constexpr (K == Kind::INT32)
        return -7 - salt;
    else if constexpr (K == Kind::SINT32)
        return -300 - salt;
    else if constexpr (K == Kind::UINT32)
        return 4000000000u + static_cast<std::uint32_t>(salt);
    else if constexpr (K == Kind::INT64)
        return -(std::int64_t{1} << 40) - salt;
    else if constexpr (K == Kind::UINT64)
        return (std::uint64_t{1} << 63) + static_cast<std::uint64_t>(salt);
    else if constexpr (K == Kind::BOOL)
        return salt % 2 == 0;
    else if constexpr (K == Kind::DOUBLE)
        return -1.25e10 + salt;
    else if constexpr (K == Kind::ENUM) {
        // The modulo keeps the index inside short enums: salt 5 with three values takes index 2.
        // An enum without values would divide by zero.
        const auto& values = EnumSchema<V>::VALUES;
        return static_cast<V>(values[static_cast<std::size_t>(salt) % values.size()].value);
    } else if constexpr (K == Kind::STRING)
        return "é \"" + std::to_string(salt) + "\"";
    else
        return filled<V>(salt + 1);
}

template <Record T> T filled(int salt) {
    T record{};
    // The field table is a tuple; apply unpacks it and the comma fold runs the inner lambda once
    // per field, in table order.
    std::apply(
        [&](const auto&... field) {
            (
                [&](const auto& f) {
                    using F = std::remove_cvref_t<decltype(f)>;
                    auto& member = record.*F::member;
                    if constexpr (F::rule == Rule::REPEATED) {
                        using V = typename F::Member::value_type;
                        // The two elements get different salts, so a swapped order shows up in the
                        // comparison; for BOOL they are true and false.
                        member.push_back(sample<F::kind, V>(salt));
                        member.push_back(sample<F::kind, V>(salt + 1));
                    } else if constexpr (requires { member.emplace(); }) {
                        using V = typename F::Member::value_type;
                        member = sample<F::kind, V>(salt);
                    } else {
                        // Members without an argument-free emplace end here. Asking for value_type
                        // instead would not tell them apart, since std::string has one too.
                        member = sample<F::kind, typename F::Member>(salt);
                    }
                }(field),
                ...);
        },
        FieldTable<T>::FIELDS);
    return record;
}

/// Whether the record and those it holds write their fields in ascending number, as protoc does.
template <Record T> constexpr bool inNumberOrder() {
    // Starting from 0 lets any positive first number pass. Numbers 1, 3, 2 fail at the last, since
    // 2 is not above 3, and a repeated number fails as well.
    bool ordered = true;
    std::uint32_t last = 0;
    std::apply(
        [&](const auto&... field) {
            (
                [&](const auto& f) {
                    using F = std::remove_cvref_t<decltype(f)>;
                    ordered = ordered && f.number > last;
                    last = f.number;
                    // A nested record's bytes lie inside its parent's, so one unordered record
                    // further down makes the parent unordered too.
                    if constexpr (F::kind == Kind::MESSAGE) {
                        using M = typename F::Member;
                        // Optional and repeated members are containers, so the record class is
                        // their value_type; a plain member is the record itself.
                        if constexpr (requires { typename M::value_type; })
                            ordered = ordered && inNumberOrder<typename M::value_type>();
                        else
                            ordered = ordered && inNumberOrder<M>();
                    }
                }(field),
                ...);
        },
        FieldTable<T>::FIELDS);
    return ordered;
}

// Sends one filled record through the codec, protoc's text form and protoc's encoder. Comparing
// the decoded records does not depend on field order; the byte comparison after it does, and so is
// split by inNumberOrder.
template <Record T> void checkAgainstProtoc() {
    SCOPED_TRACE(std::string(Schema<T>::SCHEMA_NAME));
    T original = filled<T>(0);
    std::string ours = encode(original);
    std::string text = protoc("decode", Schema<T>::SCHEMA_NAME, ours);
    std::string theirs = protoc("encode", Schema<T>::SCHEMA_NAME, text);
    EXPECT_EQ(decode<T>(theirs), original) << text;
    // In ascending order the bytes must match protoc's exactly. Otherwise they must differ, so a
    // codec that began sorting its fields would fail here even though the records still compare
    // equal.
    if constexpr (inNumberOrder<T>())
        EXPECT_EQ(testing::hex(ours), testing::hex(theirs));
    else
        EXPECT_NE(ours, theirs) << "a record whose write order differs from number order";
}

template <Envelope E> void checkEnvelopeRecords() {
    // The empty TypeList object only serves to deduce the record classes, which the fold then
    // checks one by one. The envelope follows as a record of its own, with its fields filled too.
    []<class... T>(TypeList<T...>) { (checkAgainstProtoc<T>(), ...); }(typename EnvelopeSchema<E>::Records{});
    checkAgainstProtoc<E>();
}

TEST(Protoc, AgreesOnEveryGameRecord) {
    checkEnvelopeRecords<BrellumMessage>();
}

TEST(Protoc, AgreesOnEveryServicesRecord) {
    checkEnvelopeRecords<NexplayMessage>();
}

TEST(Protoc, AgreesOnEveryChatRecord) {
    checkEnvelopeRecords<chat::ChatMessage>();
}

// Here the bytes come from text and never pass through the codec's writer, so the expected values
// stand on their own.
TEST(Protoc, TextWrittenByHandReads) {
    std::string data = protoc("encode", "brellum.protocol.BrellumMessage",
                              "type: MATCH_END matchEnd { id: -5 leftScore: -1 rightScore: 3 "
                              "leftRanking { wins: 1 draws: 2 defeats: 3 league: LEAGUE_FLEDGIN } "
                              "rightRanking { wins: 0 draws: 0 defeats: 0 rank: 7 } givenUp: 0 }");
    auto envelope = decode<BrellumMessage>(data);
    ASSERT_TRUE(envelope.matchEnd);
    const MatchEndMessage& end = *envelope.matchEnd;
    EXPECT_EQ(end.id, -5);
    // The text leaves out winner and tournamentId, and both must read as absent rather than as a
    // default value.
    EXPECT_FALSE(end.winner);
    EXPECT_EQ(end.leftScore, -1);
    EXPECT_EQ(end.leftRanking->league, League::LEAGUE_FLEDGIN);
    EXPECT_EQ(end.rightRanking->rank, 7u);
    EXPECT_EQ(end.givenUp, 0);
    EXPECT_FALSE(end.tournamentId);
}

} // namespace
} // namespace brellum::protocol
