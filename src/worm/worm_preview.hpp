#pragma once
// The worm the menus and the shop show: a flat worm of UI images lying on its side, face on
// the right, waving in place, and the edits the shop's colour editor and face list make to
// its skin. The preview owns its skin: editing it never touches the look it was given.
//
// Layout the preview expects of its object: child 0 holds the segment images (made here from
// TailPref, which carries a UIRect and a UIImage); Face is a UI element whose child 0 shows
// the eyes and child 1 the mouth, each with a UIImage.
#include <string_view>
#include <vector>

#include "platform/math/color.hpp"
#include "platform/render/sprite.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/scene_object.hpp"
#include "worm/worm_skin.hpp"

namespace wm {

class WormPreview final : public Cloneable<WormPreview> {
  public:
    // The colour a preview shows while its skin holds no colour of the player's choosing.
    static constexpr std::string_view kPlaceholderColor = "#EAEAEAFF";

    WormSkin Skin;
    int Length = 0;     // number of segment images
    float Density = 0;  // horizontal distance between segment images, UI units
    float WaveAmplitude = 10;
    float WaveSpeed = 1;
    Ref<SceneObject> TailPref;
    Ref<SceneObject> Face;
    float Tick = 2;        // wave phase: runs from 2 down toward 0, then starts again at 2
    bool NoColor = false;  // the skin holds only the placeholder colour
    bool Generated = false;
    std::vector<Ref<SceneObject>> Tails;  // index 0 next to the face
    int TailCount = 0;

    void OnCreate() override;
    void OnUpdate() override;

    // Shows a copy of `s` (colours and sizes exactly as they are, and both sprites).
    void SetSkin(const WormSkin& s);
    // The first real colour takes the placeholder's place; later ones are appended.
    void AddSkinColor(Color c);
    // Removes the last colour; the placeholder comes back when none is left.
    void RemoveSkinColor();
    void ClearSkinColor();
    // A whole face: it takes the eye slot and the mouth goes.
    void SetFace(SpritePtr Img);
    void SetEye(SpritePtr Img);
    void SetMouth(SpritePtr Img);
    // Rebuilds every image from the skin.
    void Generate();

    // The picture at `index` of a list of faces, eyes or mouths; none for -1 (the saved data's
    // "no such picture") or any other index outside the list.
    static SpritePtr PictureAt(const std::vector<SpritePtr>& pictures, int index);

  private:
    void ShowPlaceholder();
    void Wave();
};

}  // namespace wm
