/*
 * Draws a worm as a row of UI images and moves them up and down each frame in a sine wave. Every
 * skin edit ends in Generate, which rebuilds the segment images from Skin and sets Generated and
 * TailCount for the per-frame update. While the skin has no real colour, a placeholder fills its
 * colour list and NoColor marks it.
 */
#include "worm/worm_preview.hpp"

#include <cmath>

#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/math/det_math.hpp"
#include "platform/math/scalar.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"
#include "platform/ui/ui_image.hpp"

namespace wm {

namespace {

constexpr float kTickStart = 2;  // one wave period, in units of pi

void SetY(SceneObject* o, float y) {
    Vec3 p = o->LocalPosition();
    o->SetLocalPosition({p.x, y, p.z});
}

// A null picture switches the image off; a missing face, child or image is skipped.
void ShowPicture(SceneObject* face, int child, const SpritePtr& picture) {
    if (!face || child >= face->ChildCount()) return;
    auto* image = face->GetChild(child)->GetComponent<UIImage>();
    if (!image) return;
    image->SetSprite(picture);
    image->SetEnabled(picture != nullptr);
}

}  // namespace

void WormPreview::OnCreate() {
    Generate();
    Tick = kTickStart;
}

void WormPreview::OnUpdate() {
    // After a failed build neither the wave nor the G key runs; another call to Generate, such as
    // a skin edit, is needed first.
    if (!Generated) return;
    Wave();
    if (scene().input().KeyDown(Key::G)) Generate();
}

void WormPreview::Wave() {
    Tick -= scene().time().DeltaTime() * WaveSpeed;
    if (Tick < 0) Tick = kTickStart;
    for (int k = 0; k < static_cast<int>(Tails.size()); ++k) {
        SceneObject* segment = Tails[k].get();
        if (!segment) continue;
        // Spreads one full wave over the body: with 20 segments, k = 5 gives 0.5, a quarter wave
        // from the face.
        float along = static_cast<float>(k) / static_cast<float>(TailCount) * 2;
        SetY(segment, SinDeg((along + Tick) * 180.0f) * WaveAmplitude);
    }
    if (SceneObject* face = Face.get()) SetY(face, SinDeg(Tick * 180.0f) * WaveAmplitude);
}

void WormPreview::SetSkin(const WormSkin& s) {
    // Field by field, since WormSkin's copy assignment would add a size of 1 to an empty size
    // list.
    Skin.Colors = s.Colors;
    Skin.Sizes = s.Sizes;
    Skin.EyeImage = s.EyeImage;
    Skin.MouthImage = s.MouthImage;
    // A new look holds the player's own colours: the next added colour goes after them. A
    // look without colours shows the placeholder, as an emptied skin does.
    NoColor = false;
    if (Skin.Colors.empty()) ShowPlaceholder();
    Generate();
}

void WormPreview::AddSkinColor(Color c) {
    // NoColor means the list holds just the placeholder, so front() exists and is the entry to
    // replace.
    if (NoColor) {
        Skin.Colors.front() = c;
        NoColor = false;
    } else {
        Skin.Colors.push_back(c);
    }
    Generate();
}

void WormPreview::RemoveSkinColor() {
    if (!Skin.Colors.empty()) Skin.Colors.pop_back();
    if (Skin.Colors.empty()) ShowPlaceholder();
    Generate();
}

void WormPreview::ClearSkinColor() {
    Skin.Colors.clear();
    ShowPlaceholder();
    Generate();
}

// Appends, so callers empty the list first; white stands in if the constant fails to parse.
void WormPreview::ShowPlaceholder() {
    Skin.Colors.push_back(ParseHtmlColor(kPlaceholderColor).value_or(Color::White()));
    NoColor = true;
}

void WormPreview::SetFace(SpritePtr Img) {
    Skin.EyeImage = std::move(Img);
    Skin.MouthImage = nullptr;
    Generate();
}

void WormPreview::SetEye(SpritePtr Img) {
    Skin.EyeImage = std::move(Img);
    Generate();
}

void WormPreview::SetMouth(SpritePtr Img) {
    Skin.MouthImage = std::move(Img);
    Generate();
}

void WormPreview::Generate() {
    Tails.clear();
    SceneObject* holder = object()->ChildCount() > 0 ? object()->GetChild(0) : nullptr;
    SceneObject* tailPref = TailPref.get();
    if (!holder || !tailPref) {
        WM_LOG_ERROR("worm preview %s has no %s; nothing drawn", object()->Name().c_str(),
                     holder ? "segment template" : "child to hold its segments");
        Generated = false;
        TailCount = 0;
        return;
    }
    for (SceneObject* old : holder->Children()) scene().Destroy(old);

    float y = SinDeg(Tick * 180.0f) * WaveAmplitude;
    // Centres the row on x = 0: Length 5 and Density 10 put segment 0 at 20 and the last at -20.
    float x0 = Density * static_cast<float>(Length - 1) / 2;
    SceneObject* face = Face.get();
    if (face) face->SetLocalPosition({x0, y, face->LocalPosition().z});

    // A lone size is ignored, and segments keep the scale they were instantiated with.
    bool sized = Skin.Sizes.size() > 1;
    for (int k = 0; k < Length; ++k) {
        SceneObject* segment = scene().Instantiate(*tailPref, holder);
        segment->SetLocalPosition({x0 - static_cast<float>(k) * Density, y, 0});
        // Newer segments go before older ones, so segment 0 ends up last among them.
        segment->SetAsFirstSibling();
        if (auto* image = segment->GetComponent<UIImage>())
            image->SetColor(Skin.GetColorByIndex(k));
        if (sized) segment->SetLocalScale(Skin.GetSizeByIndex(k));
        Tails.emplace_back(segment);
    }

    ShowPicture(face, 0, Skin.EyeImage);
    ShowPicture(face, 1, Skin.MouthImage);
    Generated = true;
    TailCount = static_cast<int>(Tails.size());
}

SpritePtr WormPreview::PictureAt(const std::vector<SpritePtr>& pictures, int index) {
    // Checked before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(pictures.size())) return nullptr;
    return pictures[static_cast<size_t>(index)];
}

}  // namespace wm
