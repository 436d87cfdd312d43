/*
 * Fills the app's scene with a camera, a tiled floor, twelve coloured balls and a text overlay.
 * After the build nothing here drives the scene from outside: each ball carries a component that
 * moves it, and the label carries one that rewrites its own text, both from the scene's clock.
 */
#include "content/demo_scene.hpp"

#include <cmath>
#include <string>

#include "platform/app/app.hpp"
#include "platform/math/scalar.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/procedural.hpp"
#include "platform/render/scene_draw.hpp"
#include "platform/render/sprite_factory.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_text.hpp"

namespace wm {

namespace {

class Drifter final : public Cloneable<Drifter> {
public:
    float phase = 0, speed = 1, radius = 3;
    // The vertical swing runs 1.3 times as fast as the horizontal and is 0.6 as tall, so the path
    // is a weaving loop, not an ellipse. A radius of 3 reaches 3 sideways and 1.8 up or down.
    void OnUpdate() override {
        phase += scene().time().SmoothDeltaTime() * speed;
        object()->SetPosition({std::cos(phase) * radius, std::sin(phase * 1.3f) * radius * 0.6f, 0});
    }
};

class FpsReadout final : public Cloneable<FpsReadout> {
public:
    Ref<UIText> text;
    float tick = 0;
    // Writes about once a second, from the latest frame alone, not an average: a frame of 0.016 s
    // shows 62. The dt test avoids dividing by zero, and tick then keeps its value, so the next
    // frame with time in it writes.
    void OnUpdate() override {
        float dt = scene().time().DeltaTime();
        tick += dt;
        if (tick >= 1 && text && dt > 0) {
            tick = 0;
            text->SetText("FPS : " + std::to_string(static_cast<int>(1 / dt)));
        }
    }
};

}  // namespace

void BuildDemoScene(App& app) {
    Scene& scene = app.scene();
    RenderBackend& be = app.graphics().backend();

    SceneObject* cam = scene.CreateObject("Main Camera");
    cam->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetOrthographicSize(5);

    HexTileStyle hex;
    SpritePtr floor = MakeSprite(be, Repeat(HexTile(hex), 4, 3), {20, 20 * 0.75f}, "floor");
    SceneObject* bg = scene.CreateObject("Background");
    auto* bgr = bg->AddComponent<SpriteRenderer>();
    bgr->SetSprite(floor);
    // Keeps the sprite's 4:3 shape, 20 by 15 enlarged to 24 by 18.
    bgr->SetSize({24, 18});
    bgr->SetSortingLayer(-10);

    for (int i = 0; i < 12; ++i) {
        CircleStyle st;
        st.color = HsvToRgb(i / 12.0f, 0.65f, 1.0f);
        st.glowWidth = 0.6f;
        st.glowColor = st.color;
        SpritePtr ball = MakeSprite(be, ShadedCircle(128, st), {1.6f, 1.6f}, "ball");
        SceneObject* o = scene.CreateObject("Ball");
        o->AddComponent<SpriteRenderer>()->SetSprite(ball);
        auto* d = o->AddComponent<Drifter>();
        // Twelve steps of 0.52 spread the starts over nearly a full turn (the last is at 5.72 of
        // 6.28). Speeds run from 0.4 to 0.95 and radii from 1.5 to 4.25.
        d->phase = i * 0.52f;
        d->speed = 0.4f + 0.05f * i;
        d->radius = 1.5f + 0.25f * i;
    }

    SceneObject* canvasObj = scene.CreateObject("Canvas");
    canvasObj->AddComponent<Canvas>();
    SceneObject* label = scene.CreateObject("FPSText", canvasObj);
    auto* rect = label->AddComponent<UIRect>();
    rect->SetAnchor({0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta({240, 40});
    rect->SetAnchoredPosition({16, -12});
    auto* text = label->AddComponent<UIText>();
    // Stands until the readout's first write, about a second in.
    text->SetText("FPS : 60");
    text->SetFontSize(22);
    text->SetAlign(TextAlign::UpperLeft);
    text->SetShadow(true);
    label->AddComponent<FpsReadout>()->text = text;
}

}  // namespace wm
