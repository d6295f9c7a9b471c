/*
 * Builds one frame of UI geometry on the CPU and draws it in as few calls as the stacking order
 * allows. Init prepares the program, the glyph atlas texture and the vertex layout in a State.
 * Each Draw clears the vertices and batches, adds the optional backdrop, collects the draw list
 * and sends each item through Append to Emit, which extends or opens a batch. Submit then uploads
 * all vertices at once and draws the batches in order.
 */
#include "engine/render/ui_renderer.h"

#include "engine/core/world.h"
#include "engine/render/gl.h"
#include "engine/render/gl_handles.h"
#include "engine/render/gl_program.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/mip_levels.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture_cache.h"
#include "engine/render/ui_draw_list.h"
#include "engine/render/ui_geometry.h"
#include "engine/render/ui_shaders.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <glm/common.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

namespace {

// The attribute pointers in Build take their offsets and stride from this struct, so a changed
// field type or count must be matched there and in the vertex shader.
struct Vertex {
    float x, y;
    float u, v;
    std::uint8_t r, g, b, a;
};

// A run of consecutive vertices sharing a texture; first and count are in vertices, as
// glDrawArrays expects.
struct Batch {
    GLuint texture = 0;
    GLint first = 0;
    GLsizei count = 0;
};

// Clamps before the cast, since converting an out-of-range float to a byte is undefined. The added
// half rounds to nearest: 0.5 gives 128.
std::uint8_t Byte(float channel) { return static_cast<std::uint8_t>(glm::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

// Everything is drawn from one dynamic vertex buffer of separate triangles, appended in draw order; each run of
// triangles with the same texture is one draw call. Plain colours and text share the glyph atlas (its white
// patch), so a screen of images without sprites and labels is a single call.
struct UiRenderer::State {
    GlProgram program;
    GLint screenUniform = -1;
    GlVertexArray vertexArray;
    GlBuffer vertexBuffer;
    // Starts at 0, so the first Submit with vertices allocates the storage.
    std::size_t bufferCapacity = 0;  // vertices
    GlTexture atlasTexture;
    GlyphSet glyphs;
    glm::vec2 whiteUv{0, 0};
    TextureCache sprites;

    UiDrawList drawList;
    // Holds one text at a time: AppendText fills it and AppendGlyphs reads it before the next text
    // replaces it.
    TextLayout layout;
    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
    bool backdropFirst = false;  // the first batch is the stretched scene: opaque, drawn without blending
    // Counts images and glyphs, shadow glyphs included, but not the backdrop.
    int quads = 0;

    Result<void> Build(Result<GlyphAtlas> atlas, const ProgramCache& programs);
    void Append(const UiDrawItem& item);
    void AppendImage(const UiDrawItem& item, const Image& image);
    void AppendText(const UiDrawItem& item, const Text& text);
    void AppendGlyphs(const UiDrawItem& item, glm::vec2 offset, glm::vec4 color);
    void AppendBackdrop(GLuint texture, glm::vec2 screen);
    void Emit(GLuint texture, const UiPlacement& placement, const UiCorner* corners, int count, glm::vec4 color);
    void Submit(glm::vec2 screen, glm::ivec2 viewport, RenderCounts& counts);
};

// A failed bake is passed on before any GL work. On any failure Init throws this State away, so a
// half-built one is never drawn with.
Result<void> UiRenderer::State::Build(Result<GlyphAtlas> atlas, const ProgramCache& programs) {
    if (!atlas) return Failure{atlas.error()};
    Result<GlProgram> built = BuildUiProgram(GlslDialect::Current, programs);
    if (!built) return Failure{built.error()};
    program = std::move(*built);
    screenUniform = program.Uniform("u_screen");
    // glUniform1i writes to the program in use, so this must come first.
    program.Use();
    glUniform1i(program.Uniform("u_texture"), 0);

    atlasTexture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, atlasTexture.get());
    // Coverage has one byte per texel, with rows packed tightly. At the default alignment of 4, a
    // row 5 texels wide would be read as 8 bytes and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas->width(), atlas->height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas->coverage().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Coverage read as premultiplied white: (c, c, c, c).
    const GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, GL_RED};
    // The four swizzle enums are consecutive, in the order R, G, B, A.
    for (int i = 0; i < 4; ++i) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R + i, swizzle[i]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    std::vector<std::uint8_t> mipScratch;
    UploadMipLevels(atlas->coverage().data(), atlas->width(), atlas->height(), 1, GL_R8, GL_RED, mipScratch);
    glyphs = atlas->glyphs();
    whiteUv = atlas->whiteUv();

    vertexArray = MakeVertexArray();
    vertexBuffer = MakeBuffer();
    // The vertex array records the attribute setup along with the buffer bound at each
    // glVertexAttribPointer call, so both must be bound here. It does not record the
    // GL_ARRAY_BUFFER binding itself, which is why Submit binds the buffer again to fill it.
    glBindVertexArray(vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.get());
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE maps the bytes 0..255 to 0..1 in the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return {};
}

void UiRenderer::State::Emit(GLuint texture, const UiPlacement& placement, const UiCorner* corners, int count,
                             glm::vec4 color) {
    if (count <= 0) return;
    // Only the last batch is compared. Joining an earlier one with the same texture would draw
    // this widget beneath those added in between, so textures A, B, A make three batches.
    if (batches.empty() || batches.back().texture != texture) {
        // first is the number of vertices so far: after a backdrop's 6, the next texture's batch
        // starts at 6.
        batches.push_back(Batch{texture, static_cast<GLint>(vertices.size()), 0});
    }
    const std::uint8_t r = Byte(color.r);
    const std::uint8_t g = Byte(color.g);
    const std::uint8_t b = Byte(color.b);
    const std::uint8_t a = Byte(color.a);
    for (int i = 0; i < count; ++i) {
        const glm::vec2 p = placement.ToScreen(corners[i].position);
        vertices.push_back(Vertex{p.x, p.y, corners[i].uv.x, corners[i].uv.y, r, g, b, a});
    }
    batches.back().count += count;
}

void UiRenderer::State::AppendImage(const UiDrawItem& item, const Image& image) {
    GLuint texture = atlasTexture.get();
    // Without a sprite, the zero-sized area puts every corner on the atlas's white texel, so only
    // the tint shows.
    Rect uv{whiteUv.x, whiteUv.y, 0, 0};
    if (image.sprite) {
        const std::shared_ptr<Texture>& picture = image.sprite->texture();
        // An empty picture has nothing to show and would divide by zero below.
        if (picture->width() == 0 || picture->height() == 0) return;
        // This may upload and so change the bound texture, which does no harm because Submit binds
        // each batch's own.
        texture = sprites.Get(picture);
        const glm::vec2 size{static_cast<float>(picture->width()), static_cast<float>(picture->height())};
        const Rect& area = image.sprite->rect();
        // Turns texels into 0..1 coordinates: an area at x 64, 32 wide, in a picture 256 wide
        // gives 0.25 and 0.125.
        uv = Rect{area.x / size.x, area.y / size.y, area.width / size.x, area.height / size.y};
    }
    const UiTriangles triangles = ImageTriangles(item.rect, uv, ImageFill::Of(image));
    if (triangles.count == 0) return;
    Emit(texture, item.placement, triangles.corners.data(), triangles.count, item.color);
    ++quads;
}

// The text is laid out once and emitted up to twice, the shadow first so that the letters cover
// it.
void UiRenderer::State::AppendText(const UiDrawItem& item, const Text& text) {
    layout.Layout(glyphs, text.text, static_cast<float>(text.fontSize), item.rect, text.alignment);
    if (text.shadowColor.a > 0) {
        // The shadow fades with the text (a dimmed button's label casts a fainter one).
        const glm::vec4 shadow{glm::vec3(text.shadowColor), text.shadowColor.a * item.color.a};
        AppendGlyphs(item, text.shadowOffset, shadow);
    }
    AppendGlyphs(item, {0, 0}, item.color);
}

// The offset is added in the widget's local space, before placement, so a shadow turns and scales
// with its text.
void UiRenderer::State::AppendGlyphs(const UiDrawItem& item, glm::vec2 offset, glm::vec4 color) {
    for (const PlacedGlyph& glyph : layout.glyphs()) {
        const glm::vec2 min = glyph.min + offset;
        const glm::vec2 max = glyph.max + offset;
        const UiCorner a{min, glyph.uvMin};
        const UiCorner b{{max.x, min.y}, {glyph.uvMax.x, glyph.uvMin.y}};
        const UiCorner c{max, glyph.uvMax};
        const UiCorner d{{min.x, max.y}, {glyph.uvMin.x, glyph.uvMax.y}};
        const UiCorner corners[6] = {a, b, c, a, c, d};
        Emit(atlasTexture.get(), item.placement, corners, 6, color);
        ++quads;
    }
}

// Must be the first thing emitted in a frame, since Submit draws batch 0 without blending when
// backdropFirst is set. The default placement is the identity, so the corners are already in
// screen pixels.
void UiRenderer::State::AppendBackdrop(GLuint texture, glm::vec2 screen) {
    const UiCorner a{{0, 0}, {0, 0}};
    const UiCorner b{{screen.x, 0}, {1, 0}};
    const UiCorner c{screen, {1, 1}};
    const UiCorner d{{0, screen.y}, {0, 1}};
    const UiCorner corners[6] = {a, b, c, a, c, d};
    Emit(texture, UiPlacement{}, corners, 6, glm::vec4(1));
    backdropFirst = true;
}

void UiRenderer::State::Append(const UiDrawItem& item) {
    // Written as a negation so that a NaN alpha is skipped too.
    if (!(item.color.a > 0)) return;
    if (const auto* image = dynamic_cast<const Image*>(item.graphic)) AppendImage(item, *image);
    else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) AppendText(item, *text);
}

void UiRenderer::State::Submit(glm::vec2 screen, glm::ivec2 viewport, RenderCounts& counts) {
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.get());
    const std::size_t bytes = vertices.size() * sizeof(Vertex);
    if (vertices.size() > bufferCapacity) {
        // Takes the vector's capacity, not its size, so the buffer grows in the same large steps.
        // With 600 vertices in a vector that has room for 1000, a later frame of 900 needs no new
        // storage.
        bufferCapacity = vertices.capacity();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());

    glViewport(0, 0, viewport.x, viewport.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    // Colours leave the shader already multiplied by alpha, hence GL_ONE for the source.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blending the opaque backdrop would only read every pixel of the window back for nothing.
    if (backdropFirst) glDisable(GL_BLEND);
    else glEnable(GL_BLEND);
    program.Use();
    glUniform2f(screenUniform, screen.x, screen.y);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray.get());
    for (std::size_t i = 0; i < batches.size(); ++i) {
        // Blending returns with the second batch; a backdrop alone never turns it on.
        if (i == 1 && backdropFirst) glEnable(GL_BLEND);
        glBindTexture(GL_TEXTURE_2D, batches[i].texture);
        glDrawArrays(GL_TRIANGLES, batches[i].first, batches[i].count);
        ++counts.drawCalls;
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    counts.instances = quads;
}

// Defined here because unique_ptr needs the complete State to destroy it, and the header only
// declares it.
UiRenderer::UiRenderer() = default;
UiRenderer::~UiRenderer() = default;

Result<void> UiRenderer::Init(const std::string& fontFile) { return Init(GlyphAtlas::Bake(fontFile)); }

Result<void> UiRenderer::Init(Result<GlyphAtlas> atlas, const ProgramCache& programs) {
    // The old state goes first, so after a failed Init the renderer is empty and Draw does
    // nothing.
    state.reset();
    auto built = std::make_unique<State>();
    Result<void> done = built->Build(std::move(atlas), programs);
    if (!done) return done;
    state = std::move(built);
    return {};
}

void UiRenderer::Draw(World& world, glm::ivec2 viewport, GLuint backdrop) {
    // Reset before the early returns, so a frame that draws nothing reports zero counts.
    last = {};
    if (!state || viewport.x <= 0 || viewport.y <= 0) return;
    const glm::vec2 worldScreen = world.screenSize();
    const bool hasScreen = worldScreen.x > 0 && worldScreen.y > 0;
    if (!hasScreen && backdrop == 0) return;
    // Without a world screen size only the backdrop is drawn, and the viewport's size serves as
    // its coordinate space.
    const glm::vec2 screen = hasScreen ? worldScreen : glm::vec2(viewport);
    State& s = *state;
    // Sweeping before anything is appended matters: batches keep bare GL names, which must stay
    // alive until Submit.
    s.sprites.Sweep();
    s.vertices.clear();
    s.batches.clear();
    s.backdropFirst = false;
    s.quads = 0;
    if (backdrop != 0) s.AppendBackdrop(backdrop, screen);
    if (hasScreen) {
        s.drawList.Collect(world);
        for (const UiDrawItem& item : s.drawList.items()) s.Append(item);
    }
    if (s.vertices.empty()) return;
    s.Submit(screen, viewport, last);
}

}  // namespace engine
