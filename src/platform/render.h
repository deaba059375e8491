#pragma once
// Painting the display tree: images, PNG files, and the renderer that the window and the offscreen
// target share. The renderer remembers what it drew and reports the damaged part of the next frame,
// so a still screen paints nothing.

#include "platform/display.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QImage;
class QRect;

namespace brellum::platform {

/// An ARGB image (premultiplied inside).
class BitmapData {
public:
    /// A `width` by `height` image filled with `fill` (0xAARRGGBB). Throws for sizes below 1.
    BitmapData(int width, int height, std::uint32_t fill = 0);
    ~BitmapData();
    BitmapData(const BitmapData& other);
    BitmapData& operator=(const BitmapData&) = delete;

    /// Decodes PNG (or JPEG) bytes; throws std::runtime_error when they are no image.
    static std::shared_ptr<BitmapData> decode(std::string_view bytes);
    /// Decodes PNG, JPEG or GIF bytes from outside: the size is read from the header first, and a
    /// picture wider or taller than the limits, of another format, or damaged gives null.
    static std::shared_ptr<BitmapData> decodeRaster(std::string_view bytes, int maxWidth, int maxHeight);

    int width() const;
    int height() const;
    /// 0xAARRGGBB, not premultiplied; 0 outside the image.
    std::uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, std::uint32_t argb);
    void fillRect(const Rect& area, std::uint32_t argb);
    /// Sets every pixel at once from a palette: pixel i (row by row) takes palette[indices[i]]
    /// (0xAARRGGBB), or stays transparent for an index outside the palette. Throws
    /// std::invalid_argument when there are not width times height indices.
    void fillIndexed(const std::vector<std::int32_t>& indices, const std::vector<std::uint32_t>& palette);
    /// Paints `object` with `transform` (from its space into the image's pixels) onto this image.
    void draw(const DisplayObject& object, const Matrix& transform = {});

    /// Frees the pixels of a picture that now lives elsewhere (an OpenGL texture): the image
    /// becomes 1 by 1 and transparent.
    void releasePixels();

    std::string encodePng() const;
    /// Throws std::runtime_error when the file cannot be written.
    void savePng(const std::string& path) const;

    /// The QImage behind it, for the platform's own .cpp files.
    void* native();
    const void* native() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

/// The pixels of `image` that are not wholly transparent, with a clear pixel round them where the
/// image has one (for a smooth scaling to fade the edge); empty when every pixel is clear.
Rect paintedArea(const BitmapData& image);

/// PNG bytes of an image.
std::string encodePng(const BitmapData& image);

/// Draws a stage (or any tree) onto a device whose pixels are `scale` stage pixels, and keeps what it
/// drew so that the next call reports only what changed.
class Renderer {
public:
    Renderer();
    ~Renderer();

    /// Compares the tree with what was painted and adds what changed to the pending damage;
    /// returns the pending damage in device pixels. A device pixel is `scale` root units moved by
    /// `offset`; a new size, scale or offset damages everything.
    std::vector<Rect> damage(const DisplayObject& root, int deviceWidth, int deviceHeight, double scale,
                             Point offset = {});
    /// The same with any transform from the root's space to device pixels.
    std::vector<Rect> damage(const DisplayObject& root, int deviceWidth, int deviceHeight,
                             const Matrix& device);
    /// Adds an area (device pixels) to repaint, for example one the window system lost.
    void addDamage(const Rect& area);
    /// Paints the pending damage of the last damage() call (background 0xAARRGGBB first; 0 paints
    /// over what is there) and clears it. The painter's transform maps device pixels onto its device.
    void paint(QPainter& painter, std::uint32_t background);
    /// The same onto an image whose pixels are the device pixels.
    void paint(BitmapData& target, std::uint32_t background);
    /// Forgets what was drawn: the next damage() reports everything.
    void reset();
    /// At the next paint, starts making the new shape images that a paint of `object` where it
    /// stands would draw, shown or not, on threads of their own; the paints after it give them to
    /// their shapes as they are done (see Stage::makeShapesAhead). Each is the image that paint
    /// would have made, so no picture changes.
    void makeShapesAhead(std::weak_ptr<const DisplayObject> object);

    /// Whether objects that name their picture are kept as images (the default). Off for a
    /// renderer whose caller keeps the pictures it makes itself.
    void keepPictures(bool on);
    /// Whether the large images a paint draws onto an image device (a window's, a picture) are drawn
    /// in bands of its rows on several threads at once (off by default). Each pixel is then within a
    /// few levels of what one draw gives, and all but about one in a million are the same: Qt takes
    /// another path for an image the clip cuts. Captures and pictures to compare keep it off.
    void paintInBands(bool on);

    /// How many display objects the last paint drew (for tests and the benchmark).
    int drawnCount() const;
    /// What the layer images kept from one paint to the next hold, in bytes.
    std::int64_t layerBytes() const;

private:
    void paintHere(QPainter& painter, std::uint32_t background);
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

/// A new image of `width` by `height` transparent pixels. One of CLEAR_IMAGE_MAPPED bytes or more
/// is taken zeroed from the allocator (zero is transparent): one it maps on its own for the image
/// is left as the system hands it out, so that none of its pages is resident until painted on,
/// where a fill made every page so. Most of a shape's view box stays clear.
QImage clearImage(int width, int height);
inline constexpr std::int64_t CLEAR_IMAGE_MAPPED = 256 * 1024;

/// Maps the colours of a premultiplied image through `ct` in place: the pixels that Qt's conversion
/// to straight colours, the transform and the conversion back give.
void applyColorTransform(QImage& image, const ColorTransform& ct);

/// The rectangles a paint over the disjoint `areas` goes through, each drawing again all that lies
/// over it: two are joined where the rectangle holding both has fewer pixels than they have and
/// `areaCost` more. What they cover stays covered.
std::vector<QRect> joinedAreas(std::vector<QRect> areas, std::int64_t areaCost);

/// Paints the whole stage at `scale` onto a new image of its size times `scale`.
std::shared_ptr<BitmapData> renderStage(const DisplayObject& stage, int width, int height, double scale = 1);

/// SVG shapes are kept as images at the scales they are drawn, every shape's within this one
/// budget of bytes at a device scale of 1: the most recently painted stay, and those of the frame
/// being painted are not pushed out (what does not fit is drawn and let go; one image alone may
/// exceed it). An image keeps only the pixels its shape paints: the images that filled 24 MB whole,
/// on the home screen and in a 3D match, fit in 11 cut so.
inline constexpr std::int64_t SHAPE_IMAGES_BUDGET = 12ll << 20;
/// The budget at the device scale last damaged: it grows with the scale, not with its square as a
/// screen's images do, since what one frame draws again at 1920 by 1080 fits it with no slower frame,
/// and an image let go is drawn again at the scale it had, so the budget changes no picture.
std::int64_t shapeImagesBudget();
/// An image that no paint has used for this long, and for this many paints, is let go (and made
/// again, at the scale its shape recorded, if it is painted later). The paints count too: after a
/// still screen, the first change would otherwise make again every image it paints.
inline constexpr std::chrono::milliseconds SHAPE_IMAGES_IDLE{3000};
inline constexpr std::uint64_t SHAPE_IMAGES_IDLE_PAINTS = 75;
/// Above this device scale (a 1024 by 600 stage 1,920 pixels wide), a shape that could keep no
/// image at the scale it is drawn (one too large, or a short document over a large area) keeps one
/// at the scale it would have at this device scale, drawn scaled up, smoothly: a window-sized
/// background is drawn from a kept image instead of from its document at every frame. Below it,
/// and in captures, shapes are drawn at their own scale.
inline constexpr double SHAPE_SCALE_BOUND = 1.875;
/// A shape whose document is shorter than this many bytes and that covers more than so many pixels
/// is drawn from its document each time and keeps no image.
inline constexpr std::int64_t PLAIN_SHAPE_TEXT = 1024, PLAIN_SHAPE_PIXELS = 1 << 18;
/// What those images hold now, in bytes.
std::int64_t shapeImageBytes();
/// How many shape images were made since the process began.
std::int64_t shapeImagesMade();
/// Whether a paint first makes, on several threads, the images of the shapes it will draw at scales
/// they have none of (the default); the pictures are the same either way.
void makeShapeImagesAhead(bool on);
/// How many of the shape images made since the process began were made ahead of their paint.
std::int64_t shapeImagesMadeAhead();
/// Waits for the images Renderer::makeShapesAhead asked for.
void finishShapesAhead();
/// How many of the shape images made since the process began were made before their paint, for an
/// object asked for ahead, and taken by it.
std::int64_t shapeImagesMadeBefore();
/// How many shape images were drawn for objects asked for ahead, taken or not.
std::int64_t shapeImagesDrawnBefore();
/// Whether a paint first paints, on several threads, the tinted layers of shapes it will show
/// (the default); the pictures are the same either way.
void paintLayersAhead(bool on);
/// A shape's parsed document is needed only to draw a new image of it: the most recently drawn
/// from keep theirs, a shape with no image kept keeps none.
inline constexpr std::size_t PARSED_SHAPES_KEPT = 384;
/// How many shapes hold their parsed document now.
std::int64_t parsedShapes();
/// What the shapes alive keep of their documents' text, in bytes.
std::int64_t shapeSourceBytes();

} // namespace brellum::platform
