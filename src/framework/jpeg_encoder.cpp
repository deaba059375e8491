/*
 * Turns a bitmap into the bytes of a JPEG, either a slice per display frame or in one call. The
 * constructor does the work that depends on quality alone: quantisation tables, DCT factors and
 * Huffman codes. startOutput then resets the coding state and writes the headers, codeBlock takes
 * the blocks from left to right and top to bottom, and finish closes the stream. The output
 * string, the partly filled byte and the three DC predictors are members carried from block to
 * block, so blocks must be coded in that order and one encoder can work on just one image at a
 * time.
 */
#include "framework/jpeg_encoder.h"

#include "framework/fps.h"
#include "platform/render.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace brellum::framework {

namespace {
// ITU-T T.81 Annex K: the example quantisation tables (K.1, K.2), natural order.
constexpr int LUMINANCE[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                               14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                               18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                               49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr int CHROMINANCE[64] = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                 24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
// The zig-zag position of each natural position.
constexpr int ZIGZAG[64] = {0,  1,  5,  6,  14, 15, 27, 28, 2,  4,  7,  13, 16, 26, 29, 42,
                            3,  8,  12, 17, 25, 30, 41, 43, 9,  11, 18, 24, 31, 40, 44, 53,
                            10, 19, 23, 32, 39, 45, 52, 54, 20, 22, 33, 38, 46, 51, 55, 60,
                            21, 34, 37, 47, 50, 56, 59, 61, 35, 36, 48, 49, 57, 58, 62, 63};

// Annex K.3: counts of codes per length 1 to 16, then the symbols.
constexpr std::uint8_t DC_Y_COUNTS[16] = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
constexpr std::uint8_t DC_UV_COUNTS[16] = {0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
// Both DC tables share these symbols, each being the size category of a DC difference. Only the
// code lengths differ between luminance and chrominance.
constexpr std::uint8_t DC_SYMBOLS[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr std::uint8_t AC_Y_COUNTS[16] = {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d};
// The high half of an AC symbol is the number of zeros skipped and the low half the size category
// of the coefficient after them: 0x31 is three zeros, then a 1 or -1. 0x00 ends the block and 0xF0
// skips sixteen zeros. The array must hold as many symbols as its counts add up to, here 162.
constexpr std::uint8_t AC_Y_SYMBOLS[162] = {
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22,
    0x71, 0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33,
    0x62, 0x72, 0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34,
    0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55,
    0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76,
    0x77, 0x78, 0x79, 0x7a, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96,
    0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5,
    0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4,
    0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1,
    0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};
constexpr std::uint8_t AC_UV_COUNTS[16] = {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77};
constexpr std::uint8_t AC_UV_SYMBOLS[162] = {
    0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13,
    0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15, 0x62,
    0x72, 0xd1, 0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a, 0x26, 0x27, 0x28, 0x29,
    0x2a, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54,
    0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75,
    0x76, 0x77, 0x78, 0x79, 0x7a, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94,
    0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3,
    0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2,
    0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea,
    0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};

// Scale that fdct8 leaves on each output. A coefficient comes out too large by the entry of its
// row, times that of its column, times 8, and the constructor folds the correction into the
// quantisation factors.
constexpr double AAN[8] = {1.0, 1.387039845, 1.306562965, 1.175875602,
                           1.0, 0.785694958, 0.5411961,   0.275899379};

/// Size category and extra bits of every value from -32767 to 32767.
struct Categories {
    // Shifts a signed value to an index: -32767 goes to 0, 0 to 32767, and 32767 to 65534, the
    // last entry.
    static constexpr int OFFSET = 32767;
    std::array<std::uint8_t, 65535> length{};
    std::array<std::uint16_t, 65535> bits{};
    Categories() {
        for (int v = -32767; v <= 32767; ++v) {
            const int magnitude = v < 0 ? -v : v;
            int k = 0;
            // Counts the bits of the magnitude: 0 needs none, 1 needs one, 5 needs three.
            while ((1 << k) <= magnitude)
                ++k;
            length[v + OFFSET] = static_cast<std::uint8_t>(k);
            // Negative values are stored as value + 2^k - 1, so their top bit is 0 where a
            // positive value has 1. 5 gives 101, -5 gives 010, and -3 gives 00.
            bits[v + OFFSET] = static_cast<std::uint16_t>(v >= 0 ? v : v + (1 << k) - 1);
        }
    }
};
// Built once and shared by all encoders. The constructor calls it too, so that filling the tables
// does not fall into the first timed slice.
const Categories& categories() {
    static const Categories c;
    return c;
}

/// Annex C: codes count up within a length and shift left at each new length.
template <class Table, std::size_t N>
void buildCodes(Table& table, const std::uint8_t (&counts)[16], const std::uint8_t (&symbols)[N]) {
    // For DC_Y_COUNTS, length 1 has no code and length 2 has one, 00. The counter is then 1 and
    // shifts to 2, so the five codes of length 3 run from 010 to 110, and length 4 starts at 1110.
    std::uint16_t code = 0;
    std::size_t k = 0;
    for (int length = 1; length <= 16; ++length) {
        for (int i = 0; i < counts[length - 1]; ++i)
            table[symbols[k++]] = {code++, static_cast<std::uint8_t>(length)};
        code = static_cast<std::uint16_t>(code << 1);
    }
}

/// The Arai-Agui-Nakajima forward DCT of 8 values `stride` apart.
inline void fdct8(float* d, int stride) {
    float* p[8];
    for (int i = 0; i < 8; ++i)
        p[i] = d + i * stride;
    // The eight inputs are all read into sums and differences before the first result is stored,
    // because the results overwrite the same places.
    const float tmp0 = *p[0] + *p[7], tmp7 = *p[0] - *p[7];
    const float tmp1 = *p[1] + *p[6], tmp6 = *p[1] - *p[6];
    const float tmp2 = *p[2] + *p[5], tmp5 = *p[2] - *p[5];
    const float tmp3 = *p[3] + *p[4], tmp4 = *p[3] - *p[4];
    // Even part.
    float tmp10 = tmp0 + tmp3, tmp13 = tmp0 - tmp3, tmp11 = tmp1 + tmp2, tmp12 = tmp1 - tmp2;
    *p[0] = tmp10 + tmp11;
    *p[4] = tmp10 - tmp11;
    const float z1 = (tmp12 + tmp13) * 0.707106781f;
    *p[2] = tmp13 + z1;
    *p[6] = tmp13 - z1;
    // Odd part.
    tmp10 = tmp4 + tmp5;
    tmp11 = tmp5 + tmp6;
    tmp12 = tmp6 + tmp7;
    // This term is shared by z2 and z4, which keeps the whole transform at five multiplications.
    // The rest of the scaling is left to the AAN factors.
    const float z5 = (tmp10 - tmp12) * 0.382683433f;
    const float z2 = 0.5411961f * tmp10 + z5;
    const float z4 = 1.306562965f * tmp12 + z5;
    const float z3 = tmp11 * 0.707106781f;
    const float z11 = tmp7 + z3, z13 = tmp7 - z3;
    *p[5] = z13 + z2;
    *p[3] = z13 - z2;
    *p[1] = z11 + z4;
    *p[7] = z11 - z4;
}

// A steady clock cannot jump when the system time is set, which would distort slice lengths and
// the gaps between them.
double steadyMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

AsyncJPGEncoder::AsyncJPGEncoder(int quality)
    : _quality(std::clamp(quality, 1, 100)) {
    // Percentage applied to the example tables. Quality 50 gives 100 and leaves them as they are,
    // 25 gives 200 and doubles the entries, and 100 gives 0, which the clamp below raises to 1.
    const int scale = _quality < 50 ? 5000 / _quality : 200 - 2 * _quality;
    for (int i = 0; i < 64; ++i) {
        // The upper limit of 255 keeps an entry within the single byte that the header gives it,
        // and the lower limit of 1 prevents a division by zero in the factors.
        _yTable[ZIGZAG[i]] = std::clamp((LUMINANCE[i] * scale + 50) / 100, 1, 255);
        _uvTable[ZIGZAG[i]] = std::clamp((CHROMINANCE[i] * scale + 50) / 100, 1, 255);
    }
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            const int i = row * 8 + col;
            // One multiplication by the factor both undoes the DCT's scale and quantises. The
            // factors stay in natural order, as the DCT output does, while the tables are in
            // zig-zag order, hence the lookup through ZIGZAG.
            const double a = AAN[row] * AAN[col] * 8.0;
            _yFactors[i] = static_cast<float>(1.0 / (_yTable[ZIGZAG[i]] * a));
            _uvFactors[i] = static_cast<float>(1.0 / (_uvTable[ZIGZAG[i]] * a));
        }
    buildCodes(_dcY, DC_Y_COUNTS, DC_SYMBOLS);
    buildCodes(_acY, AC_Y_COUNTS, AC_Y_SYMBOLS);
    buildCodes(_dcUV, DC_UV_COUNTS, DC_SYMBOLS);
    buildCodes(_acUV, AC_UV_COUNTS, AC_UV_SYMBOLS);
    (void)categories();
    // The listener captures a bare pointer to this encoder, so it must not stay registered after
    // the encoder is gone. The destructor sees to that.
    _step = std::make_shared<FrameListener>([this](platform::Event&) { return sliceStep(); });
}

AsyncJPGEncoder::~AsyncJPGEncoder() {
    if (_registered) EnterFrameDispatcher::removeEventListener(_step);
}

double AsyncJPGEncoder::now() const {
    return clock ? clock() : steadyMs();
}

// Appends the low `length` bits of `value`, highest first. _bitPos is the next free bit of _byte
// and goes from 7 down to 0, so a full byte is written out at once and _bitPos is between 0 and 7
// on return.
void AsyncJPGEncoder::writeBits(std::uint32_t value, int length) {
    for (int bit = length - 1; bit >= 0; --bit) {
        if (value & (1u << bit)) _byte |= 1u << _bitPos;
        if (--_bitPos < 0) {
            writeByte(static_cast<std::uint8_t>(_byte));
            // In coded data 0xFF would announce a marker, so a zero byte is stuffed after it.
            if (_byte == 0xFF) writeByte(0);
            _bitPos = 7;
            _byte = 0;
        }
    }
}

// Resets everything a previous image may have left, including one abandoned halfway, then writes
// all segments up to the start of the coded data. Each segment's length word counts itself but not
// the marker.
void AsyncJPGEncoder::startOutput(const platform::BitmapData& image) {
    _out.clear();
    _out.reserve(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()) / 4 +
                 1024);
    _byte = 0;
    _bitPos = 7;
    _dcY0 = _dcU0 = _dcV0 = 0;
    _x = _y = 0;
    writeWord(0xFFD8); // start of image
    // APP0: JFIF 1.01, no unit, density 1 by 1, no thumbnail.
    writeWord(0xFFE0);
    writeWord(16);
    // The explicit length of 5 keeps the terminating zero, which is part of the identifier.
    for (char c : std::string_view("JFIF\0", 5))
        writeByte(static_cast<std::uint8_t>(c));
    writeByte(1);
    writeByte(1);
    writeByte(0);
    writeWord(1);
    writeWord(1);
    writeByte(0);
    writeByte(0);
    // DQT: both tables, in zig-zag order.
    writeWord(0xFFDB);
    // 2 bytes of length and two tables of 1 + 64 bytes.
    writeWord(132);
    writeByte(0);
    for (int v : _yTable)
        writeByte(static_cast<std::uint8_t>(v));
    writeByte(1);
    for (int v : _uvTable)
        writeByte(static_cast<std::uint8_t>(v));
    // SOF0: 8 bits, three components without subsampling.
    writeWord(0xFFC0);
    writeWord(17);
    writeByte(8);
    // Height comes before width, and both fields have 16 bits.
    writeWord(static_cast<std::uint16_t>(image.height()));
    writeWord(static_cast<std::uint16_t>(image.width()));
    writeByte(3);
    for (std::uint8_t c : {1, 2, 3}) {
        writeByte(c);
        // Sampling factors of 1 by 1 for each component, so one block of each makes up a unit, as
        // codeBlock emits them.
        writeByte(0x11);
        writeByte(c == 1 ? 0 : 1);
    }
    // DHT: the four tables of Annex K.3.
    writeWord(0xFFC4);
    // 2 + 2 * (17 + 12) + 2 * (17 + 162): each table has an id, 16 counts and its symbols.
    writeWord(418);
    auto table = [this](std::uint8_t id, const std::uint8_t(&counts)[16], const std::uint8_t* symbols,
                        int n) {
        // The high half of the id is 0 for DC and 1 for AC, the low half is the table number that
        // the scan header refers to.
        writeByte(id);
        for (auto c : counts)
            writeByte(c);
        for (int i = 0; i < n; ++i)
            writeByte(symbols[i]);
    };
    table(0x00, DC_Y_COUNTS, DC_SYMBOLS, 12);
    table(0x10, AC_Y_COUNTS, AC_Y_SYMBOLS, 162);
    table(0x01, DC_UV_COUNTS, DC_SYMBOLS, 12);
    table(0x11, AC_UV_COUNTS, AC_UV_SYMBOLS, 162);
    // SOS
    writeWord(0xFFDA);
    writeWord(12);
    writeByte(3);
    writeByte(1);
    writeByte(0x00);
    writeByte(2);
    writeByte(0x11);
    writeByte(3);
    writeByte(0x11);
    writeByte(0);
    writeByte(0x3F);
    writeByte(0);
}

// Codes one 8 by 8 block of one component and returns its quantised DC, which the caller must pass
// as `dc` for that component's next block.
double AsyncJPGEncoder::codeComponent(const float* data, const std::array<float, 64>& factors, double dc,
                                      const HuffmanTable& dcTable, const HuffmanTable& acTable) {
    float block[64];
    std::copy(data, data + 64, block);
    for (int row = 0; row < 8; ++row)
        fdct8(block + row * 8, 1);
    for (int col = 0; col < 8; ++col)
        fdct8(block + col, 8);
    for (int i = 0; i < 64; ++i) {
        // A uniform black block has -128 in each place, so the DCT gives -8192 as DC. At quality
        // 50 the luminance factor is 1 / (16 * 8), which makes it -64.
        const float v = block[i] * factors[i];
        _quantised[ZIGZAG[i]] = static_cast<int>(v < 0 ? v - 0.5f : v + 0.5f); // half away from zero
    }
    const auto& cat = categories();
    auto clampValue = [](int v) { return std::clamp(v, -32767, 32767) + Categories::OFFSET; };
    // DC: the difference from the previous block of this component.
    const int diff = _quantised[0] - static_cast<int>(dc);
    // Category 0 has no extra bits, so the code stands alone.
    if (diff == 0) {
        writeBits(dcTable[0]);
    } else {
        const int at = clampValue(diff);
        writeBits(dcTable[cat.length[at]]);
        writeBits(cat.bits[at], cat.length[at]);
    }
    // AC: runs of zeros before each non-zero coefficient.
    int last = 63;
    // Finds the last non-zero coefficient in zig-zag order. Stopping at 0 leaves the DC out, as it
    // is already written.
    while (last > 0 && _quantised[last] == 0)
        --last;
    if (last == 0) {
        writeBits(acTable[0x00]);
        return _quantised[0];
    }
    for (int i = 1; i <= last; ++i) {
        const int start = i;
        // The coefficient at `last` is not zero, so the run ends there at the latest.
        while (_quantised[i] == 0 && i <= last)
            ++i;
        int run = i - start;
        // A symbol has room for a run of 15 at most. 35 zeros become two 0xF0 codes and a run of 3
        // with the coefficient.
        for (; run >= 16; run -= 16)
            writeBits(acTable[0xF0]);
        const int at = clampValue(_quantised[i]);
        writeBits(acTable[run * 16 + cat.length[at]]);
        writeBits(cat.bits[at], cat.length[at]);
    }
    // The end-of-block code stands for trailing zeros. With a non-zero coefficient at 63 the block
    // is already full and the code must be left out.
    if (last != 63) writeBits(acTable[0x00]);
    return _quantised[0];
}

// Converts the 64 pixels from x, y to luminance and two colour differences, then codes the three
// in the order that the scan header lists them. Alpha is ignored.
void AsyncJPGEncoder::codeBlock(const platform::BitmapData& image, int x, int y) {
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            const int px = x + col, py = y + row;
            // Images whose sides are not multiples of 8 have blocks that reach past the edge.
            // Those places count as black.
            const std::uint32_t argb =
                px < image.width() && py < image.height() ? image.getPixel32(px, py) : 0;
            const float r = static_cast<float>((argb >> 16) & 0xFF),
                        g = static_cast<float>((argb >> 8) & 0xFF), b = static_cast<float>(argb & 0xFF);
            const int i = row * 8 + col;
            // Luminance is shifted by 128 to centre it on zero. The colour differences already
            // are, since their weights add up to zero.
            _blockY[i] = 0.299f * r + 0.587f * g + 0.114f * b - 128.0f;
            _blockU[i] = -0.16874f * r - 0.33126f * g + 0.5f * b;
            _blockV[i] = 0.5f * r - 0.41869f * g - 0.08131f * b;
        }
    _dcY0 = codeComponent(_blockY, _yFactors, _dcY0, _dcY, _acY);
    _dcU0 = codeComponent(_blockU, _uvFactors, _dcU0, _dcUV, _acUV);
    _dcV0 = codeComponent(_blockV, _uvFactors, _dcV0, _dcUV, _acUV);
}

// Fills the remaining bits with ones before the end marker: with _bitPos at 4, five ones complete
// the byte.
void AsyncJPGEncoder::finish() {
    if (_bitPos >= 0) writeBits((1u << (_bitPos + 1)) - 1, _bitPos + 1);
    writeWord(0xFFD9);
}

// `image` must not be null, as its size is read at once. A call during an encoding drops the
// earlier image and its callback unanswered, and keeps the listener already registered.
void AsyncJPGEncoder::encode(std::shared_ptr<const platform::BitmapData> image, Callback callback,
                             std::any parameter) {
    _image = std::move(image);
    _callback = std::move(callback);
    _parameter = std::move(parameter);
    if (!_registered) EnterFrameDispatcher::addEventListener(_step, LISTENER_NAME);
    _registered = true;
    _budget = 10;
    startOutput(*_image);
}

// Codes blocks until the budget is used up or the image ends. The loop tests the time after a
// block, so each slice makes progress even with the smallest budget.
bool AsyncJPGEncoder::sliceStep() {
    if (!_image) return false;
    FPS::getInstance().Nouvelle_Valeur(FPS::ENCODER_CURVE, true);
    const double sliceStart = now();
    do {
        codeBlock(*_image, _x, _y);
        _x += 8;
        if (_x >= _image->width()) {
            _x = 0;
            _y += 8;
        }
        if (_y >= _image->height()) {
            EnterFrameDispatcher::removeEventListener(_step);
            _registered = false;
            finish();
            FPS::getInstance().Nouvelle_Valeur(FPS::ENCODER_CURVE, false);
            // The encoder is put back to idle before the callback runs, so the callback may start
            // another encoding. No member is touched after it returns.
            auto callback = std::move(_callback);
            auto parameter = std::move(_parameter);
            _image.reset();
            std::string jpeg = std::move(_out);
            _out.clear();
            if (callback) callback(jpeg, parameter);
            return false;
        }
    } while (now() - sliceStart <= _budget);
    const double gap = sliceStart - _previousSliceStart;
    _previousSliceStart = sliceStart;
    // Slices starting more than 20 ms apart mean late frames: a budget of 10 drops to 8, and never
    // below 1. Otherwise it gains 1 ms.
    _budget = gap > 20 ? std::max(1, _budget - 2) : _budget + 1;
    FPS::getInstance().Nouvelle_Valeur(FPS::ENCODER_CURVE, false);
    return false;
}

// Works on the same output, predictors and bit position as the sliced path, so it must not be
// called while an encoding is under way.
std::string AsyncJPGEncoder::encodeNow(const platform::BitmapData& image) {
    startOutput(image);
    for (int y = 0; y < image.height(); y += 8)
        for (int x = 0; x < image.width(); x += 8)
            codeBlock(image, x, y);
    finish();
    return std::move(_out);
}

} // namespace brellum::framework
