// The hoarding beside the line that greets the player with the game's name: a painted board
// on two posts whose face is a picture drawn here, pixel by pixel, so that the game needs no
// image files of its own. It is also the game's sample of a textured model file
// (content/models/IronwayPoster.glb is this model, exported).
#include <array>
#include <string_view>

#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/MeshShapes.h"
#include "engine/graphics/MeshTexture.h"
#include "engine/graphics/ModelBuilder.h"
#include "engine/graphics/ModelLibrary.h"
#include "engine/graphics/models/ModelParts.h"

namespace engine {

namespace {

using M = ModelBuilder;

struct Rgb {
    uint8_t r, g, b;
};

const Rgb kPosterRed{158, 32, 24};
const Rgb kCream{240, 226, 190};
const Rgb kNight{28, 26, 34};
const Rgb kBrass{236, 178, 48};

// Capitals five pixels wide and seven high, a row a string, '#' inked.
using Glyph = std::array<std::string_view, 7>;

const Glyph* GlyphFor(char letter) {
    static const Glyph a{" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"};
    static const Glyph b{"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "};
    static const Glyph d{"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "};
    static const Glyph i{"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"};
    static const Glyph l{"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"};
    static const Glyph n{"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"};
    static const Glyph o{" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "};
    static const Glyph r{"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"};
    static const Glyph w{"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"};
    static const Glyph y{"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "};
    switch (letter) {
        case 'A':
            return &a;
        case 'B':
            return &b;
        case 'D':
            return &d;
        case 'I':
            return &i;
        case 'L':
            return &l;
        case 'N':
            return &n;
        case 'O':
            return &o;
        case 'R':
            return &r;
        case 'W':
            return &w;
        case 'Y':
            return &y;
        default:
            return nullptr;  // a space
    }
}

// A picture as it is painted: (0, 0) at the top left, as one reads it.
class Canvas {
public:
    Canvas(int width, int height) : mWidth(width), mHeight(height) {
        mImage.width = width;
        mImage.height = height;
        mImage.rgba.assign(static_cast<size_t>(width) * height * 4, 255);
    }

    void Fill(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = std::max(y0, 0); y < std::min(y1, mHeight); ++y) {
            for (int x = std::max(x0, 0); x < std::min(x1, mWidth); ++x) {
                // Texture rows count from the bottom.
                uint8_t* p = &mImage.rgba[(static_cast<size_t>(mHeight - 1 - y) * mWidth + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
            }
        }
    }

    // `text` centred on `centreX` with its top at `top`, each glyph pixel `scale` wide.
    void Write(std::string_view text, int centreX, int top, int scale, Rgb c) {
        int width = (static_cast<int>(text.size()) * 6 - 1) * scale;
        int left = centreX - width / 2;
        for (size_t k = 0; k < text.size(); ++k) {
            const Glyph* glyph = GlyphFor(text[k]);
            if (!glyph) continue;
            int x0 = left + static_cast<int>(k) * 6 * scale;
            for (int row = 0; row < 7; ++row) {
                for (int column = 0; column < 5; ++column) {
                    if ((*glyph)[row][column] != '#') continue;
                    Fill(x0 + column * scale, top + row * scale, x0 + (column + 1) * scale,
                         top + (row + 1) * scale, c);
                }
            }
        }
    }

    TextureImage Take() { return std::move(mImage); }

private:
    int mWidth, mHeight;
    TextureImage mImage;
};

// The poster's face: the name in cream on red inside a cream border, a line of track under
// it, and a dark band with the call to board in brass.
TextureImage PosterPicture() {
    const int width = 512, height = 256;
    Canvas c(width, height);
    c.Fill(0, 0, width, height, kCream);
    c.Fill(10, 10, width - 10, height - 10, kPosterRed);
    c.Write("IRONWAY", width / 2, 34, 11, kCream);
    // Rails on their sleepers.
    for (int x = 40; x < width - 40; x += 22) c.Fill(x, 134, x + 10, 158, kNight);
    c.Fill(30, 138, width - 30, 143, kCream);
    c.Fill(30, 149, width - 30, 154, kCream);
    c.Fill(10, 178, width - 10, height - 10, kNight);
    c.Write("ALL ABOARD", width / 2, 194, 6, kBrass);
    return c.Take();
}

// A hoarding 6 m wide on two posts, its face 3 m high and 2 m above the ground, to +Z.
MeshPtr IronwayPoster() {
    const float width = 6.0f, height = 3.0f, bottom = 2.0f;
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const Color timber{0.32f, 0.22f, 0.14f, 1.0f};
    ModelBuilder b("ironway poster");
    MeshPtr post = model_parts::Tube(0.09f, bottom + height + 0.2f, 8);
    for (float x : {-2.3f, 2.3f}) b.Add(post, M::At({x, 0.0f, -0.12f}), timber);
    b.Add(BevelledBox({width + 0.3f, height + 0.3f, 0.12f}, 0.03f),
          M::At({0.0f, bottom + height * 0.5f, 0.0f}), timber);

    // The face, just proud of the board. Seen from the front the model's +X is on the left,
    // so the picture's left edge lies there.
    MeshBuilder face("poster face");
    const Vector3 n(0.0f, 0.0f, 1.0f);
    const float z = 0.065f, x = width * 0.5f;
    uint32_t bl = face.AddVertex({x, bottom, z}, n, {0.0f, 0.0f});
    uint32_t tl = face.AddVertex({x, bottom + height, z}, n, {0.0f, 1.0f});
    uint32_t tr = face.AddVertex({-x, bottom + height, z}, n, {1.0f, 1.0f});
    uint32_t br = face.AddVertex({-x, bottom, z}, n, {1.0f, 0.0f});
    face.AddTriangle(bl, tl, tr);
    face.AddTriangle(bl, tr, br);
    b.Add(face.Finish(), Matrix4(1.0f), white);
    MeshPtr mesh = b.Finish();

    auto picture = std::make_shared<MeshTexture>();
    picture->image = std::make_shared<const TextureImage>(PosterPicture());
    picture->sampler.wrapS = picture->sampler.wrapT = TextureSampler::kClampToEdge;
    auto first = static_cast<uint32_t>(mesh->indices.size() - 6);
    mesh->surfaces.push_back({first, 6, std::move(picture)});
    return mesh;
}

[[maybe_unused]] const bool kPoster = RegisterModel("IronwayPoster", IronwayPoster);

}  // namespace

}  // namespace engine
