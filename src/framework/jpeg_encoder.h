#pragma once
// A baseline JPEG encoder (JFIF 1.01, no subsampling) that never stalls the display: the headers
// are written at once, then the 8 by 8 blocks are coded in slices, one slice a display frame, each
// within a time budget that shrinks while frames come late and grows while they come early.

#include "framework/enter_frame.h"

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace brellum::platform {
class BitmapData;
}

namespace brellum::framework {

class AsyncJPGEncoder {
public:
    using Callback = std::function<void(const std::string& jpeg, const std::any& parameter)>;
    static constexpr const char* LISTENER_NAME = "jpgEncoder";

    /// Qualities below 1 count as 1, above 100 as 100.
    explicit AsyncJPGEncoder(int quality = 50);
    ~AsyncJPGEncoder();
    AsyncJPGEncoder(const AsyncJPGEncoder&) = delete;

    /// Starts over with this image; `callback` comes during a later display frame.
    void encode(std::shared_ptr<const platform::BitmapData> image, Callback callback,
                std::any parameter = {});
    bool encoding() const { return _image != nullptr; }

    /// Milliseconds of a monotonic clock, with their fractions: a clock of whole milliseconds
    /// would let a slice run almost a millisecond past its budget. A test may set another.
    std::function<double()> clock;
    int quality() const { return _quality; }
    int budget() const { return _budget; }
    /// The 64 luminance (0) or chrominance (1) quantisation entries, in zig-zag order.
    const std::array<int, 64>& quantisationTable(int table) const { return table == 0 ? _yTable : _uvTable; }

    /// Codes every block at once, without the display: for measuring the coding alone.
    std::string encodeNow(const platform::BitmapData& image);

private:
    struct Code {
        std::uint16_t value = 0;
        std::uint8_t length = 0;
    };
    using HuffmanTable = std::array<Code, 256>;

    bool sliceStep();
    void startOutput(const platform::BitmapData& image);
    void codeBlock(const platform::BitmapData& image, int x, int y);
    double codeComponent(const float* data, const std::array<float, 64>& factors, double dc,
                         const HuffmanTable& dcTable, const HuffmanTable& acTable);
    void writeBits(std::uint32_t value, int length);
    void writeBits(const Code& code) { writeBits(code.value, code.length); }
    void writeByte(std::uint8_t b) { _out.push_back(static_cast<char>(b)); }
    void writeWord(std::uint16_t w) {
        writeByte(static_cast<std::uint8_t>(w >> 8));
        writeByte(static_cast<std::uint8_t>(w & 0xFF));
    }
    void finish();
    double now() const;

    int _quality;
    std::array<int, 64> _yTable{}, _uvTable{};
    std::array<float, 64> _yFactors{}, _uvFactors{};
    HuffmanTable _dcY{}, _acY{}, _dcUV{}, _acUV{};

    std::shared_ptr<const platform::BitmapData> _image;
    Callback _callback;
    std::any _parameter;
    std::string _out;
    std::uint32_t _byte = 0;
    int _bitPos = 7;
    double _dcY0 = 0, _dcU0 = 0, _dcV0 = 0;
    int _x = 0, _y = 0;
    int _budget = 10;
    double _previousSliceStart = 0;
    FrameListenerPtr _step;
    bool _registered = false;

    // Reused for every block.
    float _blockY[64], _blockU[64], _blockV[64];
    int _quantised[64];
};

} // namespace brellum::framework
