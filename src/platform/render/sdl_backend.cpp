/*
 * Turns sprites into vertices in SDL's pixel frame and holds them back until something forces a
 * Flush: another texture or blend mode, a line, a pixel read, a change to the batched texture, or
 * a frame boundary. A sprite passes from DrawSprites, which resolves its texture id, through
 * PushSprite, which works out corners and colours, to PushQuad, which appends to the shared vertex
 * and index vectors. The premultiplied flag governs both how Upload stores texels and how colours
 * and blend modes are chosen, so those places must change together. BeginFrame refreshes the
 * output height that every y flip relies on.
 */
#include "platform/render/sdl_backend.hpp"

#include <SDL.h>

#include <cmath>
#include <cstddef>

#include "platform/core/log.hpp"
#include "platform/math/scalar.hpp"
#include "platform/render/image.hpp"

namespace wm {

namespace {

// Flush hands the vertex vector to SDL through a reinterpret_cast, so the layouts must agree: 8
// bytes of position, 4 of colour, 8 of texture coordinates.
static_assert(sizeof(SDL_Vertex) == 20 && offsetof(SDL_Vertex, color) == 8 &&
                  offsetof(SDL_Vertex, tex_coord) == 12,
              "SdlRenderBackend::Vertex must match SDL_Vertex");

// The source is added unscaled because its colour already carries its alpha; the destination keeps
// the share 1 - source alpha.
const SDL_BlendMode kPremultipliedAlpha = SDL_ComposeCustomBlendMode(
    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);

// Adding a half makes the cast round to nearest: 0.5 gives 128, and 1.0 gives 255.5, cut to 255.
uint8_t To8(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

// Whether this renderer can blend premultiplied texels (the GL and GLES renderers can).
bool SupportsPremultiplied(SDL_Renderer* r) {
    // SDL reports an unsupported custom mode when it is set, so a throwaway texture serves as the
    // probe. The draw blend mode is tried as well because untextured quads use it.
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!t) return false;
    bool ok = SDL_SetTextureBlendMode(t, kPremultipliedAlpha) == 0 &&
              SDL_SetRenderDrawBlendMode(r, kPremultipliedAlpha) == 0;
    SDL_DestroyTexture(t);
    return ok;
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : renderer_(renderer) {
    // Settled before any texture exists, since texels are converted once, on upload.
    premultiplied_ = SupportsPremultiplied(renderer_);
    if (!premultiplied_) WM_LOG_INFO("renderer %s: straight alpha blending", Name().c_str());
    outputHeight_ = OutputSize().y;
    // Room for 1024 quads, at 4 vertices and 6 indices each.
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

SdlRenderBackend::~SdlRenderBackend() {
    // Textures go first: destroying the renderer also frees its textures, which would leave these
    // pointers dangling.
    textures_.ForEach([](Texture& t) { SDL_DestroyTexture(t.native); });
    textures_.Clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

std::string SdlRenderBackend::Name() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "sdl";
    return std::string("sdl-") + info.name;
}

SDL_Texture* SdlRenderBackend::NativeTexture(TextureId id) const {
    const Texture* t = textures_.Find(id);
    return t ? t->native : nullptr;
}

TextureId SdlRenderBackend::CreateTexture(int w, int h, const uint32_t* rgbaPixels, bool smooth) {
    if (w <= 0 || h <= 0) return 0;
    SDL_Texture* native =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!native) {
        WM_LOG_SDL_ERROR("SDL_CreateTexture");
        return 0;
    }
    SDL_SetTextureScaleMode(native, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    Texture t{native, w, h};
    Upload(t, rgbaPixels);
    return textures_.Add(t);
}

void SdlRenderBackend::Upload(const Texture& t, const uint32_t* rgbaPixels) {
    size_t n = static_cast<size_t>(t.w) * t.h;
    scratch_.resize(n);
    if (!rgbaPixels) {
        // Without pixels the texture starts out fully transparent instead of undefined.
        std::fill(scratch_.begin(), scratch_.end(), 0u);
    } else if (!premultiplied_) {
        std::copy(rgbaPixels, rgbaPixels + n, scratch_.begin());
    } else {
        for (size_t i = 0; i < n; ++i) {
            uint32_t p = rgbaPixels[i], a = ChannelA(p);
            // Adding 127 rounds the division to nearest: 200 at alpha 128 becomes 25727 / 255 =
            // 100. Alpha 255 leaves the channel unchanged and alpha 0 clears it.
            auto pm = [a](uint32_t c) { return (c * a + 127) / 255; };
            scratch_[i] = PackRgba8(pm(ChannelR(p)), pm(ChannelG(p)), pm(ChannelB(p)), a);
        }
    }
    if (SDL_UpdateTexture(t.native, nullptr, scratch_.data(), t.w * 4) != 0)
        WM_LOG_SDL_ERROR("SDL_UpdateTexture");
}

void SdlRenderBackend::UpdateTexture(TextureId id, const uint32_t* rgbaPixels) {
    const Texture* t = textures_.Find(id);
    if (!t) return;
    // Quads still waiting in our batch must show the old pixels, as they would have if drawn.
    if (t->native == batchTexture_) Flush();
    Upload(*t, rgbaPixels);
}

void SdlRenderBackend::DestroyTexture(TextureId id) {
    Texture* t = textures_.Find(id);
    if (!t) return;
    // Pending quads refer to this texture by pointer, so they must reach SDL before it is
    // destroyed.
    if (t->native == batchTexture_) Flush();
    SDL_DestroyTexture(t->native);
    textures_.Remove(id);
}

Vec2 SdlRenderBackend::TextureSize(TextureId id) const {
    const Texture* t = textures_.Find(id);
    return t ? Vec2(static_cast<float>(t->w), static_cast<float>(t->h)) : Vec2{};
}

Vec2 SdlRenderBackend::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderBackend::BeginFrame(Color clear) {
    // Leftover quads are drawn ahead of the clear and counted in the old frame's stats, not the
    // new one's.
    Flush();
    ++frame_;
    stats_ = {};
    outputHeight_ = OutputSize().y;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, To8(clear.r), To8(clear.g), To8(clear.b), 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderBackend::Flush() {
    if (indices_.empty()) return;
    SDL_BlendMode mode = premultiplied_                       ? kPremultipliedAlpha
                         : batchBlend_ == BlendMode::Additive ? SDL_BLENDMODE_ADD
                                                              : SDL_BLENDMODE_BLEND;
    // SDL takes the blend mode of textured geometry from the texture, and that of untextured
    // geometry from the renderer.
    if (batchTexture_)
        SDL_SetTextureBlendMode(batchTexture_, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    if (SDL_RenderGeometry(renderer_, batchTexture_,
                           reinterpret_cast<const SDL_Vertex*>(vertices_.data()),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size())) != 0)
        WM_LOG_SDL_ERROR("SDL_RenderGeometry");
    ++stats_.batches;
    // Emptied even after a failed call, so the same quads are not submitted again; the capacity
    // stays for the next batch.
    vertices_.clear();
    indices_.clear();
}

void SdlRenderBackend::PushQuad(SDL_Texture* tex, BlendMode blend, const float* xy,
                                const SpriteDraw& d, const uint8_t* c) {
    if (tex != batchTexture_ || blend != batchBlend_) {
        // Flush reads the batch texture and blend mode, so it must run before they are replaced.
        Flush();
        batchTexture_ = tex;
        batchBlend_ = blend;
    }
    // Indices count from the start of the batch: the second quad has base 4 and adds 4, 5, 6, 4,
    // 6, 7.
    int base = static_cast<int>(vertices_.size());
    const float uv[8] = {d.u0, d.v0, d.u1, d.v0, d.u1, d.v1, d.u0, d.v1};
    for (int i = 0; i < 4; ++i)
        vertices_.push_back(
            {xy[i * 2], xy[i * 2 + 1], c[0], c[1], c[2], c[3], uv[i * 2], uv[i * 2 + 1]});
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    for (int q : quad) indices_.push_back(base + q);
    ++stats_.quads;
}

// One quad with the clamped colour, then additive quads carrying whatever exceeds 1.
//
// With premultiplied texels one blend function does both kinds of draw: ONE,
// ONE_MINUS_SRC_ALPHA with a source alpha of zero is exactly an additive draw. So additive
// sprites and brightening passes get vertex alpha 0 and only a change of texture breaks a batch
// (a blend change per sprite costs about 20 us on llvmpipe).
void SdlRenderBackend::PushSprite(SDL_Texture* tex, const SpriteDraw& d) {
    float a = Clamp01(d.color.a);
    // Channels keep their excess over 1 here, for the brightening passes below.
    float rgb[3] = {std::fmax(d.color.r, 0.0f), std::fmax(d.color.g, 0.0f),
                    std::fmax(d.color.b, 0.0f)};
    // Black is dropped only for additive sprites, where it adds nothing; an alpha-blended black
    // sprite still darkens what is behind it.
    if (a <= 0 || (d.blend == BlendMode::Additive && rgb[0] + rgb[1] + rgb[2] <= 0)) return;

    // Corners in y-up pixels: top-left, top-right, bottom-right, bottom-left; then flipped to
    // SDL's y-down frame. Rotating the corners ourselves keeps the angle counter-clockwise.
    float rad = d.angleDeg * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    float hx = d.size.x * 0.5f, hy = d.size.y * 0.5f;
    const float local[8] = {-hx, hy, hx, hy, hx, -hy, -hx, -hy};
    float xy[8];
    for (int i = 0; i < 4; ++i) {
        float lx = local[i * 2], ly = local[i * 2 + 1];
        xy[i * 2] = d.center.x + lx * cs - ly * sn;
        // With output height 200, an unrotated 10 by 4 sprite centred at (100, 50) has its
        // top-left corner at x = 95, y = 200 - 52 = 148.
        xy[i * 2 + 1] = outputHeight_ - (d.center.y + lx * sn + ly * cs);
    }

    // Premultiplied texels need the vertex colour scaled by alpha too; in straight mode SDL
    // applies the alpha while blending.
    float k = premultiplied_ ? a : 1.0f;
    bool additive = d.blend == BlendMode::Additive;
    uint8_t addAlpha = premultiplied_ ? 0 : To8(a);
    BlendMode batch = premultiplied_ ? BlendMode::Alpha : d.blend;
    uint8_t c[4] = {To8(std::fmin(rgb[0], 1.0f) * k), To8(std::fmin(rgb[1], 1.0f) * k),
                    To8(std::fmin(rgb[2], 1.0f) * k), additive ? addAlpha : To8(a)};
    PushQuad(tex, batch, xy, d, c);
    batch = premultiplied_ ? BlendMode::Alpha : BlendMode::Additive;
    // Each pass takes off the 1 already drawn. Red 2.5 gives a first quad of 1, then passes of 1
    // and 0.5, and stops when nothing is left. Three passes cap a channel at 4 in total. The 0.002
    // threshold is about half an 8-bit step, so an invisible remainder costs no quad.
    for (int pass = 0; pass < 3; ++pass) {
        bool more = false;
        for (float& v : rgb) {
            v = std::fmax(v - 1.0f, 0.0f);
            more = more || v > 0.002f;
        }
        if (!more) break;
        uint8_t e[4] = {To8(std::fmin(rgb[0], 1.0f) * k), To8(std::fmin(rgb[1], 1.0f) * k),
                        To8(std::fmin(rgb[2], 1.0f) * k), addAlpha};
        PushQuad(tex, batch, xy, d, e);
    }
}

void SdlRenderBackend::DrawSprites(const SpriteDraw* draws, size_t n) {
    stats_.sprites += n;
    // Consecutive draws usually share a texture: look it up once per run.
    TextureId lastId = 0;
    // Id 0 with a null texture is a valid starting state: untextured draws match it and go
    // straight on as plain coloured quads.
    SDL_Texture* lastTex = nullptr;
    for (size_t i = 0; i < n; ++i) {
        const SpriteDraw& d = draws[i];
        if (d.texture != lastId) {
            lastId = d.texture;
            lastTex = NativeTexture(d.texture);
            if (d.texture != 0 && !lastTex) continue;  // destroyed or unknown: skip
        } else if (d.texture != 0 && !lastTex) {
            // Later draws of a run whose texture was not found are skipped without another lookup.
            continue;
        }
        PushSprite(lastTex, d);
    }
}

void SdlRenderBackend::FillRect(Vec2 min, Vec2 max, Color c) {
    SpriteDraw d;
    d.center = (min + max) * 0.5f;
    d.size = max - min;
    d.color = c;
    // Going through the batch keeps the rectangle in order with the sprites around it.
    PushSprite(nullptr, d);
}

void SdlRenderBackend::DrawLines(const Vec2* points, size_t n, Color c, bool closed) {
    if (n == 0) return;
    // Lines bypass the batch, so sprites submitted earlier must be drawn first or they would cover
    // them.
    Flush();
    std::vector<SDL_FPoint> pts;
    pts.reserve(n + 1);
    // SDL treats line coordinates as pixel indices and adds half a pixel to reach centres.
    for (size_t i = 0; i < n; ++i)
        pts.push_back({points[i].x - 0.5f, outputHeight_ - points[i].y - 0.5f});
    // Two points already make the whole line; closing it would only draw it twice.
    if (closed && n > 2) pts.push_back(pts.front());
    // The line colour is not multiplied by alpha, so ordinary blending is right in both texture
    // modes.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, To8(c.r), To8(c.g), To8(c.b), To8(c.a));
    if (pts.size() == 1)
        SDL_RenderDrawPointF(renderer_, pts[0].x, pts[0].y);
    else
        SDL_RenderDrawLinesF(renderer_, pts.data(), static_cast<int>(pts.size()));
}

bool SdlRenderBackend::ReadPixels(std::vector<uint32_t>& rgba, int& w, int& h) {
    Flush();
    // The caller sees a size of zero on every failure; the real size is set only after a
    // successful read.
    w = h = 0;
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return false;
    rgba.resize(static_cast<size_t>(ow) * oh);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), ow * 4) !=
        0) {
        WM_LOG_SDL_ERROR("SDL_RenderReadPixels");
        return false;
    }
    // Sets the alpha byte, so the picture is opaque whatever alpha blending left in the target.
    for (uint32_t& p : rgba) p |= 0xFF000000u;
    w = ow;
    h = oh;
    return true;
}

void SdlRenderBackend::EndFrame() {
    // Without this the last batch would miss the presented frame.
    Flush();
    SDL_RenderPresent(renderer_);
}

}  // namespace wm
