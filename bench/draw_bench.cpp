// A match-like frame of ~1500 tinted, rotated sprites at 1280x720 on the offscreen GL
// renderer: through RenderBackend::DrawSprites, and the same sprites by bare SDL calls. Each
// iteration clears, draws, reads one pixel back (so the GPU work is waited for) and presents.
//
//   SDL_VIDEODRIVER=offscreen ./draw_bench --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "platform/render/camera.hpp"
#include "platform/render/procedural.hpp"
#include "platform/render/scene_draw.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/window.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"

namespace {

using namespace wm;

// Times one frame of the same pseudo-random sprite list along three paths: handed whole to the
// backend, copied sprite by sprite with SDL, or held as scene objects and drawn through Graphics.
// MatchFrame builds the list before timing starts, so generating it costs the measured loop
// nothing. The cases share the window, backend and textures that Ctx() creates on first use, and
// each gives up with an error if there is no backend. WaitForGpu closes the drawing work of an
// iteration in each path.
struct Art {
    Image circle = ShadedCircle(64);
    Image glow = GlowBlob(64);
    Image ring = Ring(64);
    Image eye = ShadedCircle(16, CircleStyle{{1, 1, 1, 1}, 0.1f, 0.2f});
};

struct Context {
    std::unique_ptr<Window> window;
    std::unique_ptr<SdlRenderBackend> backend;
    // The pixels stay in memory after the upload because BM_BareSdl makes its own textures from
    // them.
    Art art;
    TextureId circle = 0, glow = 0, ring = 0, eye = 0;
};

// One per process: SDL video and the GL context are set up once for every case.
Context* Ctx() {
    // The static initialiser runs once, and the Context is never deleted, so no window or renderer
    // teardown runs at process exit.
    static Context* ctx = [] {
        // The final 0 means an SDL_VIDEODRIVER already in the environment wins; offscreen is only
        // the default.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        PrepareVideoDriver();
        auto* c = new Context;
        WindowOptions o;
        o.hidden = true;
        o.resizable = false;
        c->window = Window::Create(o);
        if (c->window) c->backend = c->window->CreateBackend(false);
        if (c->backend) {
            auto make = [&](const Image& img) {
                return c->backend->CreateTexture(img.w, img.h, img.rgba.data(), true);
            };
            c->circle = make(c->art.circle);
            c->glow = make(c->art.glow);
            c->ring = make(c->art.ring);
            c->eye = make(c->art.eye);
        }
        return c;
    }();
    return ctx;
}

// Food halos (additive), food orbs, then ten worms: body segments, a head, two eyes each.
std::vector<SpriteDraw> MatchFrame(const Context& c, float brighten) {
    // The fixed seed makes each call give the same positions and angles, so the cases draw
    // comparable frames. Adding or reordering a draw from rng changes everything after it.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0, 1);
    std::vector<SpriteDraw> out;
    auto add = [&](TextureId t, Vec2 p, float size, float angle, Color col, BlendMode b) {
        SpriteDraw d;
        d.texture = t;
        d.center = p;
        d.size = {size, size};
        d.angleDeg = angle;
        d.color = col;
        d.blend = b;
        out.push_back(d);
    };
    std::vector<Vec2> food;
    food.reserve(200);
    for (int i = 0; i < 200; ++i) food.push_back({u(rng) * 1280, u(rng) * 720});
    // Halos and orbs go in separate loops so that sprites with one texture and blend mode stay
    // adjacent; a single loop would alternate both on every sprite.
    for (Vec2 p : food) add(c.glow, p, 40, 0, HsvToRgb(u(rng), 0.7f, 1, 0.6f), BlendMode::Additive);
    for (Vec2 p : food) add(c.circle, p, 12, 0, HsvToRgb(u(rng), 0.6f, 1), BlendMode::Alpha);
    for (int w = 0; w < 10; ++w) {
        Color tint = HsvToRgb(w / 10.0f, 0.75f, 1) * brighten;
        // Alpha is set after the scaling, so the worms stay opaque whatever brighten is.
        tint.a = 1;
        Vec2 p{u(rng) * 1280, u(rng) * 720};
        float heading = u(rng) * 360;
        for (int s = 0; s < 108; ++s) {
            // Each segment turns by at most 6 degrees either way: a draw of 0.75 gives (0.75 -
            // 0.5) * 12 = 3. The position then moves 6 units along the new heading, so 28-unit
            // circles overlap heavily.
            heading += (u(rng) - 0.5f) * 12;
            p += Rotate(Vec2{6, 0}, heading);
            add(c.circle, p, 28, heading, tint, BlendMode::Alpha);
        }
        add(c.ring, p, 32, heading, Color::White(), BlendMode::Alpha);
        // Eyes sit 6 ahead of the head's centre and 7 to either side. With heading 0 and p at
        // (100, 100) they land at (106, 93) and (106, 107).
        for (float side : {-1.0f, 1.0f})
            add(c.eye, p + Rotate(Vec2{6, 7 * side}, heading), 9, heading, Color::White(),
                BlendMode::Alpha);
    }
    // The total is 200 halos, 200 orbs and 10 * (108 + 1 + 2) = 1110 worm sprites, 1510 in all.
    return out;
}

void WaitForGpu(SDL_Renderer* r) {
    uint32_t px;
    SDL_Rect one{0, 0, 1, 1};
    // The pitch of 4 bytes is one RGBA pixel, exactly what px holds, so the rectangle cannot grow
    // without a larger buffer.
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &px, 4);
    benchmark::DoNotOptimize(px);
}

void DrawThroughBackend(benchmark::State& state, float brighten) {
    Context* c = Ctx();
    if (!c->backend) return state.SkipWithError("no SDL renderer");
    std::vector<SpriteDraw> frame = MatchFrame(*c, brighten);
    for (auto _ : state) {
        c->backend->BeginFrame({0.05f, 0.06f, 0.1f, 1});
        c->backend->DrawSprites(frame.data(), frame.size());
        c->backend->Flush();
        WaitForGpu(c->backend->Renderer());
        c->backend->EndFrame();
    }
    state.counters["sprites"] = static_cast<double>(frame.size());
    // Read once after the loop and not divided by the iteration count.
    state.counters["batches"] = static_cast<double>(c->backend->Stats().batches);
    state.SetLabel(c->backend->Name());
}

void BM_Backend(benchmark::State& state) { DrawThroughBackend(state, 1.0f); }
// Worm tints up to 2: each alpha sprite needs its additive pass, so batches break per sprite.
void BM_BackendBrightened(benchmark::State& state) { DrawThroughBackend(state, 1.8f); }

// The same frame the way a plain SDL program draws it: straight-alpha textures and one
// colour-modded RenderCopyExF per sprite.
void BM_BareSdl(benchmark::State& state) {
    Context* c = Ctx();
    if (!c->backend) return state.SkipWithError("no SDL renderer");
    SDL_Renderer* r = c->backend->Renderer();
    auto make = [&](const Image& img) {
        SDL_Texture* t =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.w, img.h);
        SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.w * 4);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t;
    };
    SDL_Texture* native[] = {make(c->art.circle), make(c->art.glow), make(c->art.ring),
                             make(c->art.eye)};
    // Maps the backend's texture ids in the shared frame to this case's own textures, in the order
    // of native; an id that matches none of the first three gets the eye.
    auto lookup = [&](TextureId id) {
        return id == c->circle ? native[0]
               : id == c->glow ? native[1]
               : id == c->ring ? native[2]
                               : native[3];
    };
    std::vector<SpriteDraw> frame = MatchFrame(*c, 1.0f);
    // Clamps before the cast, since converting an out-of-range float to Uint8 is undefined. Values
    // between are truncated: 0.5 * 255 = 127.5 becomes 127.
    auto to8 = [](float v) { return static_cast<Uint8>(v >= 1 ? 255 : v <= 0 ? 0 : v * 255); };
    for (auto _ : state) {
        // The backend case's clear colour in bytes, rounded: 0.05, 0.06 and 0.1 times 255 are
        // 12.75, 15.3 and 25.5.
        SDL_SetRenderDrawColor(r, 13, 15, 26, 255);
        SDL_RenderClear(r);
        for (const SpriteDraw& d : frame) {
            SDL_Texture* t = lookup(d.texture);
            // Colour, alpha and blend mode are state of the texture, which many sprites share, so
            // they are set again before each copy.
            SDL_SetTextureColorMod(t, to8(d.color.r), to8(d.color.g), to8(d.color.b));
            SDL_SetTextureAlphaMod(t, to8(d.color.a));
            SDL_SetTextureBlendMode(
                t, d.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            // The frame has y pointing up and centres; SDL wants y down and a top-left corner. A
            // centre at y 100 with size 40 gives 720 - 100 - 20 = 600. The flip also reverses the
            // sense of rotation, hence the negated angle below.
            SDL_FRect dst{d.center.x - d.size.x / 2, 720 - d.center.y - d.size.y / 2, d.size.x,
                          d.size.y};
            SDL_RenderCopyExF(r, t, nullptr, &dst, -d.angleDeg, nullptr, SDL_FLIP_NONE);
        }
        // The read comes before the present, because SDL leaves the back buffer's contents
        // undefined afterwards.
        WaitForGpu(r);
        SDL_RenderPresent(r);
    }
    for (SDL_Texture* t : native) SDL_DestroyTexture(t);
    state.counters["sprites"] = static_cast<double>(frame.size());
}

// The same frame as scene objects with sprite renderers, drawn the way the game draws:
// collected, culled and sorted by the scene's Graphics, then handed to the backend.
void BM_SceneRenderers(benchmark::State& state) {
    Context* c = Ctx();
    if (!c->backend) return state.SkipWithError("no SDL renderer");
    Time time;
    Graphics graphics(*c->backend);
    SceneServices services;
    services.time = &time;
    services.graphics = &graphics;
    // services points at time and graphics, which are declared earlier so that the scene is
    // destroyed before them.
    Scene scene(services);
    Vec2 screen = c->backend->OutputSize();
    SceneObject* camObj = scene.CreateObject("camera");
    // Centring the camera makes world coordinates match MatchFrame's: at 1280x720 it sits at (640,
    // 360) with half-height 360, so it sees y from 0 to 720.
    camObj->SetPosition({screen.x * 0.5f, screen.y * 0.5f, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetOrthographicSize(screen.y * 0.5f);  // one world unit per pixel
    graphics.SetMainCamera(cam);
    std::vector<SpritePtr> sprites;
    int order = 0;
    for (const SpriteDraw& d : MatchFrame(*c, 1.0f)) {
        auto sp = std::make_shared<Sprite>();
        sp->texture = d.texture;
        sp->size = d.size;
        SceneObject* o = scene.CreateObject("sprite");
        o->SetPosition({d.center.x, d.center.y, 0});
        o->SetRotation(d.angleDeg);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(sp);
        r->SetColor(d.color);
        // A rising order keeps MatchFrame's back-to-front sequence through the sort, since all
        // sprites share z 0.
        r->SetSortingOrder(order++);
        sprites.push_back(sp);
    }
    for (auto _ : state) {
        graphics.DrawFrame();
        WaitForGpu(c->backend->Renderer());
    }
    state.counters["sprites"] = static_cast<double>(graphics.LastSpriteCount());
}

// Whichever case runs first sets up the shared context, but before its timed loop.
BENCHMARK(BM_Backend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneRenderers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackendBrightened)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdl)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
