#pragma once
// The values the scene sets, in one place, chosen so that the game looks and plays well.
// World units: the arena is 300 across; a new worm's body is about half a unit wide.
#include "platform/math/color.hpp"

namespace wm::tuning {

// --- worms ---
// Forward speed at normal power; a sprint doubles it. A new worm crosses its view (about 14
// units wide) in four to five seconds.
inline constexpr float kMoveSpeed = 3.2f;
// Spacing of tail positions at scale 1. Segments overlap about three and a half times, so
// the body reads as one smooth tube.
inline constexpr float kDefaultDensity = 0.16f;
// Drawn body of a segment and of the head at scale 1 (the glow halo comes on top). The tail
// collider's edge radius (0.25 at scale 1) matches the segment's half width.
inline constexpr float kSegmentDiameter = 0.56f;
inline constexpr float kHeadBodyDiameter = 0.64f;
// The head's trigger, radius at scale 1.
inline constexpr float kHeadTriggerRadius = 0.3f;
// Detector sweep radius at scale 1; the sweep's world radius is this times the length of the
// detector's scale, sqrt(3) x the worm's scale: 3.46 units for a new worm, about half its
// view's height. The magnet potion pulls in only what the sweep touches, up to the zoom size
// over 1.5 (2.67 units for a new worm, 6 for the longest); a radius of 1.54 or more lets it
// reach that far in every direction at every length, and the wider circle lets a rival see
// food beside it in a field as sparse as the game's, not only in the one direction the sweep
// runs. The collider's radius is twice this, which is what the detector would take from it.
inline constexpr float kDetectorRadius = 2.0f;
// Tints of the particle-style worm material: grey leaves the skin colour as it is, the glow
// colour nearly doubles its brightness.
inline constexpr Color kDefaultColor{0.5f, 0.5f, 0.5f, 0.5f};
inline constexpr Color kGlowColor{0.95f, 0.95f, 0.95f, 0.5f};
inline constexpr Color kDefaultTailTint{0.5f, 0.5f, 0.5f, 0.5f};

// --- food ---
// The scale of a food item's body on its template, the largest an item is drawn; the
// smallest is two thirds of it (measured by the field).
inline constexpr float kFoodScale = 0.36f;

// --- camera ---
inline constexpr float kMenuZoom = 6.0f;  // orthographic half-height in the menus
inline constexpr float kCameraZ = -10.0f;

// --- drawing order (sorting layers) ---
inline constexpr int kLayerBackground = -100;
inline constexpr int kLayerWalls = -90;
inline constexpr int kLayerFood = -50;
inline constexpr int kLayerWorms = 0;

// --- screen overlay ---
inline constexpr float kJoystickBaseWidth = 150;  // UI units at 1280x720

}  // namespace wm::tuning
